#include "common/Chyba.h"
#include "media/MediaPrehravac.h"
#include "tests/podpora/TestovaciVystup.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>

namespace {

QString Pripravek(const QString& jmeno) {
    return QStringLiteral(KALVORA_DATA "/") + jmeno;
}

using TDuvody = QList<TDuvodOznameni>;

// The reasons of every notification so far, once the queued ones have arrived.
TDuvody Oznameni(QSignalSpy& spy) {
    QCoreApplication::processEvents();
    TDuvody duvody;
    for (const QList<QVariant>& argumenty : std::as_const(spy))
        duvody.append(argumenty.at(0).value<TDuvodOznameni>());
    return duvody;
}

} // namespace

class TestMediaPrehravac : public QObject {
    Q_OBJECT

private:
    TTestovaciHodiny m_hodiny;

    std::unique_ptr<TMediaPrehravac> Otevreny(const QString& soubor = QStringLiteral("ton-cbr.mp3")) {
        auto prehravac = std::make_unique<TMediaPrehravac>(m_hodiny.Tovarna());
        prehravac->NastavitNazevSouboru(Pripravek(soubor));
        prehravac->Otevrit();
        return prehravac;
    }

private Q_SLOTS:
    void otevreni() {
        TMediaPrehravac prehravac(m_hodiny.Tovarna());
        QVERIFY(!prehravac.JeOtevreno());
        prehravac.NastavitNazevSouboru(Pripravek("vbr-bez-xingu.mp3"));
        QCOMPARE(prehravac.NazevSouboru(), Pripravek("vbr-bez-xingu.mp3"));
        prehravac.Otevrit();
        QVERIFY(prehravac.JeOtevreno());
        QCOMPARE(prehravac.Delka(), 2038);
        QCOMPARE(prehravac.Pozice(), 0);
    }

    void chybnySouborNeotevre() {
        auto prehravac = Otevreny();
        QSignalSpy spy(prehravac.get(), &TMediaPrehravac::Oznameni);
        prehravac->Prehrat();
        prehravac->NastavitNazevSouboru(Pripravek("wav-prejmenovany.mp3"));
        QVERIFY_THROWS_EXCEPTION(TChyba, prehravac->Otevrit());
        // The file that was open is closed, and its play request aborted.
        QVERIFY(!prehravac->JeOtevreno());
        QCOMPARE(Oznameni(spy), TDuvody{TDuvodOznameni::Preruseno});
    }

    void poziceJdeSHodinami() {
        auto prehravac = Otevreny();
        m_hodiny.Posunout(300);
        QCOMPARE(prehravac->Pozice(), 0); // not playing yet
        prehravac->Prehrat();
        m_hodiny.Posunout(500);
        QCOMPARE(prehravac->Pozice(), 500);
        for (int i = 0; i < 250; ++i)
            m_hodiny.Posunout(1);
        QCOMPARE(prehravac->Pozice(), 750);
        prehravac->Zastavit();
        m_hodiny.Posunout(400);
        QCOMPARE(prehravac->Pozice(), 750);
        prehravac->Prehrat(); // goes on from where it stopped
        m_hodiny.Posunout(250);
        QCOMPARE(prehravac->Pozice(), 1000);
    }

    void konecPoPoslednimVzorku_data() {
        QTest::addColumn<QString>("soubor");
        QTest::addColumn<qint64>("delka");
        QTest::newRow("CBR") << "ton-cbr.mp3" << qint64(2000);
        QTest::newRow("VBR without a Xing tag") << "vbr-bez-xingu.mp3" << qint64(2038);
        QTest::newRow("48 kHz") << "stereo-48000.mp3" << qint64(2000);
        QTest::newRow("cut off") << "zkraceny.mp3" << qint64(1202);
    }
    void konecPoPoslednimVzorku() {
        QFETCH(QString, soubor);
        QFETCH(qint64, delka);
        auto prehravac = Otevreny(soubor);
        QSignalSpy spy(prehravac.get(), &TMediaPrehravac::Oznameni);
        prehravac->Prehrat();
        m_hodiny.Posunout(delka - 1);
        QCOMPARE(Oznameni(spy), TDuvody{});
        QCOMPARE(prehravac->Pozice(), delka - 1);
        m_hodiny.Posunout(1);
        QCOMPARE(Oznameni(spy), TDuvody{TDuvodOznameni::Dohrano});
        QCOMPARE(prehravac->Pozice(), delka);
        m_hodiny.Posunout(5000);
        QCOMPARE(Oznameni(spy), TDuvody{TDuvodOznameni::Dohrano});
        QCOMPARE(prehravac->Pozice(), delka);
    }

    void oznameniPrichaziVeFronte() {
        auto prehravac = Otevreny();
        QSignalSpy spy(prehravac.get(), &TMediaPrehravac::Oznameni);
        prehravac->Prehrat();
        m_hodiny.Posunout(2000);
        prehravac->Prehrat();
        prehravac->Zastavit();
        QCOMPARE(spy.count(), 0);
        QCOMPARE(Oznameni(spy), (TDuvody{TDuvodOznameni::Dohrano, TDuvodOznameni::Preruseno}));
    }

    void prehratPoKonciZacinaOdZacatku() {
        auto prehravac = Otevreny();
        QSignalSpy spy(prehravac.get(), &TMediaPrehravac::Oznameni);
        prehravac->Prehrat();
        m_hodiny.Posunout(2500);
        QCOMPARE(Oznameni(spy), TDuvody{TDuvodOznameni::Dohrano});
        prehravac->Prehrat();
        QCOMPARE(prehravac->Pozice(), 0);
        m_hodiny.Posunout(1999);
        QCOMPARE(prehravac->Pozice(), 1999);
        QCOMPARE(Oznameni(spy), TDuvody{TDuvodOznameni::Dohrano});
        m_hodiny.Posunout(1);
        QCOMPARE(Oznameni(spy), (TDuvody{TDuvodOznameni::Dohrano, TDuvodOznameni::Dohrano}));
    }

    void prehratBehemPrehravaniNahradiPozadavek() {
        auto prehravac = Otevreny();
        QSignalSpy spy(prehravac.get(), &TMediaPrehravac::Oznameni);
        prehravac->Prehrat();
        m_hodiny.Posunout(500);
        prehravac->Prehrat();
        QCOMPARE(Oznameni(spy), TDuvody{TDuvodOznameni::Nahrazeno});
        // The song goes on from where it was, without a gap.
        QCOMPARE(prehravac->Pozice(), 500);
        m_hodiny.Posunout(1499);
        QCOMPARE(prehravac->Pozice(), 1999);
        m_hodiny.Posunout(1);
        QCOMPARE(Oznameni(spy), (TDuvody{TDuvodOznameni::Nahrazeno, TDuvodOznameni::Dohrano}));
    }

    void prerusenyPozadavek_data() {
        QTest::addColumn<std::function<void(TMediaPrehravac&)>>("prikaz");
        QTest::addColumn<qint64>("pozice");
        QTest::addColumn<bool>("otevreno");
        QTest::newRow("stop") << std::function<void(TMediaPrehravac&)>(&TMediaPrehravac::Zastavit)
                              << qint64(600) << true;
        QTest::newRow("rewind") << std::function<void(TMediaPrehravac&)>(&TMediaPrehravac::Pretocit)
                                << qint64(0) << true;
        QTest::newRow("close") << std::function<void(TMediaPrehravac&)>(&TMediaPrehravac::Zavrit) << qint64(0)
                               << false;
    }
    void prerusenyPozadavek() {
        QFETCH(std::function<void(TMediaPrehravac&)>, prikaz);
        QFETCH(qint64, pozice);
        QFETCH(bool, otevreno);
        auto prehravac = Otevreny();
        QSignalSpy spy(prehravac.get(), &TMediaPrehravac::Oznameni);
        prehravac->Prehrat();
        m_hodiny.Posunout(600);
        prikaz(*prehravac);
        QCOMPARE(prehravac->JeOtevreno(), otevreno);
        QCOMPARE(prehravac->Pozice(), pozice);
        m_hodiny.Posunout(3000);
        QCOMPARE(prehravac->Pozice(), pozice); // done: nothing plays any more
        QCOMPARE(Oznameni(spy), TDuvody{TDuvodOznameni::Preruseno});
        // With no request running, the same command owes no notification.
        if (otevreno)
            prikaz(*prehravac);
        prehravac->Zavrit();
        QCOMPARE(Oznameni(spy), TDuvody{TDuvodOznameni::Preruseno});
    }

    void pretocitAHrat() {
        auto prehravac = Otevreny();
        QSignalSpy spy(prehravac.get(), &TMediaPrehravac::Oznameni);
        prehravac->Prehrat();
        m_hodiny.Posunout(1500);
        prehravac->Zastavit();
        prehravac->Pretocit();
        QCOMPARE(prehravac->Pozice(), 0);
        prehravac->Prehrat();
        m_hodiny.Posunout(1999);
        QCOMPARE(Oznameni(spy), TDuvody{TDuvodOznameni::Preruseno});
        m_hodiny.Posunout(1);
        QCOMPARE(Oznameni(spy), (TDuvody{TDuvodOznameni::Preruseno, TDuvodOznameni::Dohrano}));
    }

    void bezOtevrenehoZarizeni_data() {
        QTest::addColumn<std::function<void(TMediaPrehravac&)>>("prikaz");
        QTest::addColumn<bool>("otevrit");
        const std::function<void(TMediaPrehravac&)> prehrat = &TMediaPrehravac::Prehrat;
        const std::function<void(TMediaPrehravac&)> zastavit = &TMediaPrehravac::Zastavit;
        const std::function<void(TMediaPrehravac&)> pretocit = &TMediaPrehravac::Pretocit;
        const std::function<void(TMediaPrehravac&)> delka = [](TMediaPrehravac& p) {
            p.Delka();
        };
        QTest::newRow("play, never opened") << prehrat << false;
        QTest::newRow("stop, never opened") << zastavit << false;
        QTest::newRow("rewind, never opened") << pretocit << false;
        QTest::newRow("length, never opened") << delka << false;
        QTest::newRow("play after close") << prehrat << true;
        QTest::newRow("stop after close") << zastavit << true;
        QTest::newRow("rewind after close") << pretocit << true;
        QTest::newRow("length after close") << delka << true;
    }
    void bezOtevrenehoZarizeni() {
        QFETCH(std::function<void(TMediaPrehravac&)>, prikaz);
        QFETCH(bool, otevrit);
        auto prehravac = otevrit ? Otevreny() : std::make_unique<TMediaPrehravac>(m_hodiny.Tovarna());
        prehravac->Zavrit();
        prehravac->Zavrit(); // nothing when none is open
        try {
            prikaz(*prehravac);
            QFAIL("no error");
        } catch (const TChybaProgramu& chyba) {
            QCOMPARE(chyba.what(), "No MCI device open");
        }
        QCOMPARE(prehravac->Pozice(), 0);
    }

    // A pause keeps the position and the play request; resuming goes on from there.
    void pozastaveni_data() {
        QTest::addColumn<bool>("prehratZnovu"); // resumed by Prehrat, as a new request, or by Pokracovat
        QTest::newRow("resumed") << false;
        QTest::newRow("played again") << true;
    }
    void pozastaveni() {
        QFETCH(bool, prehratZnovu);
        auto prehravac = Otevreny();
        QSignalSpy spy(prehravac.get(), &TMediaPrehravac::Oznameni);
        prehravac->Pozastavit(); // nothing plays: nothing to pause
        QVERIFY(!prehravac->JePozastaveno());
        QVERIFY(!prehravac->Hraje());
        prehravac->Prehrat();
        QVERIFY(prehravac->Hraje());
        m_hodiny.Posunout(700);
        prehravac->Pozastavit();
        QVERIFY(prehravac->JePozastaveno());
        QVERIFY(!prehravac->Hraje());
        m_hodiny.Posunout(5000);
        QCOMPARE(prehravac->Pozice(), 700);
        QCOMPARE(Oznameni(spy), TDuvody{});
        prehravac->Pokracovat();
        QVERIFY(!prehravac->JePozastaveno());
        QVERIFY(prehravac->Hraje());
        m_hodiny.Posunout(300);
        QCOMPARE(prehravac->Pozice(), 1000);
        prehravac->Pozastavit();
        if (prehratZnovu)
            prehravac->Prehrat();
        else
            prehravac->Pokracovat();
        QVERIFY(!prehravac->JePozastaveno());
        m_hodiny.Posunout(999);
        QCOMPARE(prehravac->Pozice(), 1999);
        const TDuvody nahrazeno = prehratZnovu ? TDuvody{TDuvodOznameni::Nahrazeno} : TDuvody{};
        QCOMPARE(Oznameni(spy), nahrazeno);
        m_hodiny.Posunout(1);
        QCOMPARE(Oznameni(spy), nahrazeno + TDuvody{TDuvodOznameni::Dohrano});
        QVERIFY(!prehravac->Hraje());
    }

    void posun_data() {
        QTest::addColumn<QString>("stav"); // what the device does when it seeks
        QTest::addColumn<qint64>("kam");
        QTest::addColumn<qint64>("pozice");
        QTest::newRow("playing, forward") << "playing" << qint64(1500) << qint64(1500);
        QTest::newRow("playing, back") << "playing" << qint64(100) << qint64(100);
        QTest::newRow("playing, before the start") << "playing" << qint64(-300) << qint64(0);
        QTest::newRow("paused, forward") << "paused" << qint64(1234) << qint64(1234);
        QTest::newRow("paused, past the end") << "paused" << qint64(9000) << qint64(2000);
        QTest::newRow("stopped, back") << "stopped" << qint64(250) << qint64(250);
    }
    void posun() {
        QFETCH(QString, stav);
        QFETCH(qint64, kam);
        QFETCH(qint64, pozice);
        auto prehravac = Otevreny();
        QSignalSpy spy(prehravac.get(), &TMediaPrehravac::Oznameni);
        prehravac->Prehrat();
        m_hodiny.Posunout(500);
        if (stav == "paused")
            prehravac->Pozastavit();
        if (stav == "stopped")
            prehravac->Zastavit();
        prehravac->PosunoutNa(kam);
        QCOMPARE(prehravac->Pozice(), pozice);
        QCOMPARE(prehravac->JePozastaveno(), stav == "paused");
        m_hodiny.Posunout(200);
        // Playing goes on from the new place; paused or stopped, it stays there.
        QCOMPARE(prehravac->Pozice(), stav == "playing" ? pozice + 200 : pozice);
        QCOMPARE(Oznameni(spy), stav == "stopped" ? TDuvody{TDuvodOznameni::Preruseno} : TDuvody{});
    }

    // A pause and a seek are neither an end nor a stop: the request that then plays to its end is told once.
    void pozastavitPosunoutDohrat() {
        auto prehravac = Otevreny();
        QSignalSpy spy(prehravac.get(), &TMediaPrehravac::Oznameni);
        prehravac->Prehrat();
        m_hodiny.Posunout(400);
        prehravac->Pozastavit();
        prehravac->PosunoutNa(1800);
        m_hodiny.Posunout(1000);
        prehravac->PosunoutNa(1500);
        prehravac->Pokracovat();
        m_hodiny.Posunout(300);
        prehravac->PosunoutNa(1900);
        m_hodiny.Posunout(99);
        QCOMPARE(Oznameni(spy), TDuvody{});
        m_hodiny.Posunout(1);
        QCOMPARE(Oznameni(spy), TDuvody{TDuvodOznameni::Dohrano});
        m_hodiny.Posunout(3000);
        QCOMPARE(Oznameni(spy), TDuvody{TDuvodOznameni::Dohrano});
        QVERIFY(!prehravac->JePozastaveno());
    }

    // A damaged song ends where its sound ends, and its length is told then, before the end.
    void poskozenaPisenKonci() {
        auto prehravac = Otevreny("decodes-shorter-than-length.mp3");
        QSignalSpy delka(prehravac.get(), &TMediaPrehravac::DelkaZmenena);
        QSignalSpy spy(prehravac.get(), &TMediaPrehravac::Oznameni);
        QObject::connect(prehravac.get(), &TMediaPrehravac::Oznameni, prehravac.get(),
                         [&delka] { QCOMPARE(delka.count(), 1); });
        QCOMPARE(prehravac->Delka(), 2717);
        prehravac->Prehrat();
        // Its last sample sounds at 2099.4 ms.
        m_hodiny.Posunout(2099);
        QCOMPARE(Oznameni(spy), TDuvody{});
        m_hodiny.Posunout(1);
        QCOMPARE(Oznameni(spy), TDuvody{TDuvodOznameni::Dohrano});
        QCOMPARE(delka.count(), 1);
        QCOMPARE(delka.at(0).at(0).toLongLong(), 2099);
        QCOMPARE(prehravac->Delka(), 2099);
        QCOMPARE(prehravac->Pozice(), 2099);
    }

    // A device that the test cannot reach (say, one that a window makes) still runs on the test's clock.
    void zarizeniUvnitrJinehoObjektu() {
        QObject okno;
        auto* prehravac = new TMediaPrehravac(m_hodiny.Tovarna(), &okno);
        prehravac->NastavitNazevSouboru(Pripravek("mono-22050.mp3"));
        prehravac->Otevrit();
        prehravac->Prehrat();
        QSignalSpy spy(prehravac, &TMediaPrehravac::Oznameni);
        m_hodiny.Posunout(2000);
        QCOMPARE(okno.findChild<TMediaPrehravac*>()->Pozice(), 2000);
        QCOMPARE(Oznameni(spy), TDuvody{TDuvodOznameni::Dohrano});
    }
};

QTEST_MAIN(TestMediaPrehravac)
#include "tst_mediaprehravac.moc"
