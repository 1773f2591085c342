#include "forms/Konfig_f.h"
#include "media/MediaPrehravac.h"
#include "media/UzelLadeni.h"
#include "prehravani/Prehravani.h"
#include "tests/HlavniSeZvukem.h"
#include "tests/Nahravka.h"

#include <QComboBox>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString Fixtura(const char* jmeno) {
    return QStringLiteral(KALVORA_DATA "/") + QString::fromLatin1(jmeno);
}

const QString Usb = QStringLiteral("kalvora_usb");
const QString PopisUsb = QStringLiteral("USB-Interface");

QString Pactl(const QStringList& argumenty) {
    QProcess pactl;
    pactl.start(QStringLiteral("pactl"), argumenty);
    if (!pactl.waitForFinished(5000) || pactl.exitCode() != 0)
        return {};
    return QString::fromUtf8(pactl.readAllStandardOutput()).trimmed();
}

// A second null sink, as a USB interface plugged in; the number of its module.
QString PripojitUsb() {
    return Pactl({QStringLiteral("load-module"), QStringLiteral("module-null-sink"),
                  QStringLiteral("sink_name=") + Usb, QStringLiteral("rate=44100"),
                  QStringLiteral("channels=2"),
                  QStringLiteral("sink_properties=device.description=") + PopisUsb});
}

bool Odpojit(const QString& modul) {
    QProcess pactl;
    pactl.start(QStringLiteral("pactl"), {QStringLiteral("unload-module"), modul});
    return pactl.waitForFinished(5000) && pactl.exitCode() == 0;
}

QStringList Texty(const QSignalSpy& spy) {
    QStringList texty;
    for (const QList<QVariant>& argumenty : spy)
        texty.append(argumenty.at(0).toString());
    return texty;
}

// The song fixtura played on the USB interface, and the notes the playing gives.
struct THraniNaUsb {
    explicit THraniNaUsb(const char* fixtura) {
        Prehravani.NastavitVystup(Usb, PopisUsb);
        Prehravani.NastavitSkladby({{QStringLiteral("Tón"), Fixtura(fixtura), QString()}});
        Prehravani.Spustit();
    }
    TPrehravani Prehravani{{}, false};
    QSignalSpy Hlaseni{&Prehravani, &TPrehravani::Hlaseni};
};

bool Dohrano(const TPrehravani& prehravani) {
    return prehravani.Stav() == TPrehravani::TStav::Dohrano;
}

} // namespace

// The chosen output of the sound server: two null sinks of the private server, the default one
// (test_sink) and one the test plugs in and pulls out.
class TestVystupy : public QObject {
    Q_OBJECT

private:
    QElapsedTimer m_hodiny;
    QString m_modul;

private Q_SLOTS:
    void initTestCase() {
        KALVORA_POTREBUJE_ZVUK();
        m_hodiny.start();
    }
    void init() {
        m_modul = PripojitUsb();
        QVERIFY(!m_modul.isEmpty());
    }
    void cleanup() {
        if (!m_modul.isEmpty())
            Odpojit(m_modul);
        m_modul.clear();
    }

    // The settings dialog offers the server's outputs by their descriptions after the default, stores the
    // one chosen by its name, and keeps offering it while it is pulled out.
    void vyberVNastaveni() {
        const QList<TZvukoveZarizeni> vystupy = SeznamVystupu();
        QVERIFY(std::any_of(vystupy.begin(), vystupy.end(), [](const TZvukoveZarizeni& v) {
            return v.Nazev == QStringLiteral("test_sink");
        }));
        QVERIFY(vystupy.contains(TZvukoveZarizeni{Usb, PopisUsb}));
        QTemporaryDir slozka;
        const QString ini = slozka.filePath(QStringLiteral("Kalvora.ini"));
        TINI nastaveni;
        const auto otevrit = [&](const std::function<void(TKonfig&, QComboBox*)>& jednani) {
            TKonfig dialog(nastaveni, ini, {}, nullptr);
            jednani(dialog, dialog.findChild<QComboBox*>(QStringLiteral("Cb_ZvukovyVystup")));
        };
        otevrit([&](TKonfig& dialog, QComboBox* vyber) {
            QCOMPARE(vyber->count(), vystupy.size() + 1);
            QCOMPARE(vyber->itemText(0), QStringLiteral("Výchozí zařízení systému"));
            QCOMPARE(vyber->currentIndex(), 0);
            const int usb = vyber->findText(PopisUsb);
            QVERIFY(usb > 0);
            // As the keyboard chooses, an entry at a time.
            for (int i = 0; i < usb; ++i)
                QTest::keyClick(vyber, Qt::Key_Down);
            QCOMPARE(vyber->currentIndex(), usb);
            auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("Tl_Ok"));
            QVERIFY(ok->isEnabled());
            ok->click();
        });
        QCOMPARE(NacistVystupZvuku(TIniSoubor(ini)).Nazev, Usb);
        QCOMPARE(NacistVystupZvuku(TIniSoubor(ini)).Popis, PopisUsb);
        otevrit([&](TKonfig&, QComboBox* vyber) { QCOMPARE(vyber->currentText(), PopisUsb); });
        QVERIFY(Odpojit(std::exchange(m_modul, QString())));
        otevrit([&](TKonfig&, QComboBox* vyber) {
            QCOMPARE(vyber->currentText(), QStringLiteral("USB-Interface (nepřipojeno)"));
            QCOMPARE(vyber->currentData().toString(), Usb);
        });
    }

    // The song is heard whole on the chosen output, and nothing on the default.
    void vybranyVystup() {
        TNahravka usb(m_hodiny, Usb + QStringLiteral(".monitor"));
        TNahravka vychozi(m_hodiny);
        usb.Spustit();
        vychozi.Spustit();
        THraniNaUsb hrani("ton-cbr.mp3");
        TPrehravani& prehravani = hrani.Prehravani;
        QSignalSpy& hlaseni = hrani.Hlaseni;
        QTRY_VERIFY_WITH_TIMEOUT(Dohrano(prehravani), 6000);
        QTest::qWait(300);
        usb.Zastavit();
        vychozi.Zastavit();
        QVERIFY2(hlaseni.isEmpty(), qPrintable(Texty(hlaseni).join(u'\n')));
        const QList<TUsekZvuku> useky = usb.Useky();
        QVERIFY2(useky.size() == 1 && qAbs(useky[0].DelkaMs() - 2000) <= 50, qPrintable(Popis(useky)));
        QVERIFY2(vychozi.Useky().isEmpty(), qPrintable(Popis(vychozi.Useky())));
    }

    // Pulled out mid-song: the song pauses at once with the note, and nothing goes to the default.
    // Plugged in again: the note, and the play key goes on there from where it paused.
    void odpojeniBehemSkladby() {
        TNahravka vychozi(m_hodiny);
        vychozi.Spustit();
        // Read with a short latency, as a sound card plays.
        auto pred = std::make_unique<TNahravka>(m_hodiny, Usb + QStringLiteral(".monitor"));
        pred->Spustit();
        THraniNaUsb hrani("ton-4s.mp3");
        TPrehravani& prehravani = hrani.Prehravani;
        QSignalSpy& hlaseni = hrani.Hlaseni;
        QTRY_VERIFY_WITH_TIMEOUT(prehravani.Pozice() >= 1000, 5000);

        const qint64 odpojeno = prehravani.Pozice();
        QVERIFY(Odpojit(std::exchange(m_modul, QString())));
        // Unloading the module takes up to a second on a busy machine, and the song plays on until it is
        // gone: the pause is due from then.
        const qint64 odebrano = prehravani.Pozice();
        QTRY_VERIFY_WITH_TIMEOUT(prehravani.JePozastaveno(), 1000);
        qInfo("pulled out at %lld ms, paused at %lld ms", odpojeno, prehravani.Pozice());
        pred.reset();
        QCOMPARE(Texty(hlaseni),
                 QStringList{
                     QStringLiteral("Zvukové zařízení „USB-Interface“ bylo odpojeno – skladba pozastavena")});
        const qint64 pozastaveno = prehravani.Pozice();
        QVERIFY2(pozastaveno >= odpojeno && pozastaveno <= odebrano + 300,
                 qPrintable(
                     QStringLiteral("%1, gone at %2, then %3").arg(odpojeno).arg(odebrano).arg(pozastaveno)));
        QTest::qWait(700);
        QCOMPARE(prehravani.Pozice(), pozastaveno);
        QVERIFY(prehravani.JePozastaveno());

        m_modul = PripojitUsb();
        QVERIFY(!m_modul.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(hlaseni.size(), 2, 3000);
        QCOMPARE(hlaseni.at(1).at(0).toString(),
                 QStringLiteral("Zvukové zařízení „USB-Interface“ je znovu připojeno – klávesou F5 nebo P "
                                "přehrávání pokračuje"));
        QVERIFY(prehravani.JePozastaveno());
        TNahravka usb(m_hodiny, Usb + QStringLiteral(".monitor"));
        usb.Spustit();
        prehravani.PrepnoutPauzu();
        QVERIFY(prehravani.Hraje());
        QTRY_VERIFY_WITH_TIMEOUT(Dohrano(prehravani), 6000);
        QTest::qWait(300);
        usb.Zastavit();
        vychozi.Zastavit();
        const QList<TUsekZvuku> useky = usb.Useky();
        // The rest of the song, from about where it paused (what the server held when it went is lost).
        QVERIFY2(useky.size() == 1 && qAbs(useky[0].DelkaMs() - (4000 - pozastaveno)) <= 250,
                 qPrintable(Popis(useky) + QStringLiteral(" after %1 ms").arg(pozastaveno)));
        QVERIFY2(vychozi.Useky().isEmpty(), qPrintable(Popis(vychozi.Useky())));
        QCOMPARE(hlaseni.size(), 2);
    }

    // Missing as the song opens: the note, and nothing plays until the play key, which plays on the
    // default.
    void chybiPriStartu() {
        QVERIFY(Odpojit(std::exchange(m_modul, QString())));
        TNahravka vychozi(m_hodiny);
        vychozi.Spustit();
        THraniNaUsb hrani("ton-cbr.mp3");
        TPrehravani& prehravani = hrani.Prehravani;
        QSignalSpy& hlaseni = hrani.Hlaseni;
        QTRY_COMPARE_WITH_TIMEOUT(hlaseni.size(), 1, 5000);
        QCOMPARE(hlaseni.at(0).at(0).toString(),
                 QStringLiteral(
                     "Zvukové zařízení „USB-Interface“ není připojeno – klávesou F5 se skladba přehraje "
                     "na výchozím zařízení systému"));
        QTest::qWait(700);
        QVERIFY(!prehravani.Hraje());
        QCOMPARE(prehravani.Pozice(), 0);
        const qint64 predKlavesou = vychozi.Vzorku();
        prehravani.Prehrat();
        QTRY_VERIFY_WITH_TIMEOUT(Dohrano(prehravani), 6000);
        QTest::qWait(300);
        vychozi.Zastavit();
        const QList<TUsekZvuku> useky = vychozi.Useky();
        QVERIFY2(useky.size() == 1 && qAbs(useky[0].DelkaMs() - 2000) <= 50, qPrintable(Popis(useky)));
        // Every sample read before the key was silence.
        QVERIFY2(useky[0].od >= predKlavesou,
                 qPrintable(Popis(useky) + QStringLiteral(", the key at %1").arg(predKlavesou)));
    }

    // On an output that nobody records, a null sink takes a second of sound at a time, as a card with a
    // large buffer does: a song in another key and tempo still runs in its own time and ends when its
    // last sound is due, not seconds early.
    void ladenaSkladbaNaPomalemVystupu_data() {
        QTest::addColumn<int>("pultony");
        QTest::addColumn<int>("tempo");
        QTest::newRow("original") << 0 << 100;
        QTest::newRow("-2 semitones, 90 %") << -2 << 90;
        QTest::newRow("+3 semitones, 120 %") << 3 << 120;
    }
    void ladenaSkladbaNaPomalemVystupu() {
        QFETCH(int, pultony);
        QFETCH(int, tempo);
        auto nastaveni = std::make_shared<TNastaveniLadeni>();
        nastaveni->Nastavit({pultony, tempo});
        TMediaPrehravac prehravac;
        prehravac.NastavitRetezec(
            [nastaveni](TRetezec& retezec) { retezec.Pridat(std::make_unique<TUzelLadeni>(nastaveni)); });
        prehravac.NastavitZarizeni(Usb);
        prehravac.NastavitNazevSouboru(Fixtura("ton-4s.mp3"));
        prehravac.Otevrit();
        QSignalSpy konec(&prehravac, &TMediaPrehravac::Oznameni);
        prehravac.Prehrat();
        QTRY_VERIFY_WITH_TIMEOUT(prehravac.Pozice() > 0, 5000);
        QElapsedTimer hodiny;
        hodiny.start();
        const qint64 od = prehravac.Pozice();
        QTest::qWait(1500);
        const double rychlost = double(prehravac.Pozice() - od) / double(hodiny.elapsed());
        // Wide enough for a busy machine, where the stretcher may fall behind for a moment; a song that
        // runs on runs several times too fast.
        QVERIFY2(qAbs(rychlost - tempo / 100.0) < 0.25,
                 qPrintable(QStringLiteral("%1 ms of the song in %2 ms")
                                .arg(prehravac.Pozice() - od)
                                .arg(hodiny.elapsed())));
        QVERIFY(konec.wait(10000));
        QCOMPARE(konec.at(0).at(0).value<TDuvodOznameni>(), TDuvodOznameni::Dohrano);
        // From the first position on, the rest of the song in the song's time, and at most the sink's
        // second more.
        const double cekanoMs = (prehravac.Delka() - od) * 100.0 / tempo;
        QVERIFY2(hodiny.elapsed() >= cekanoMs - 150 && hodiny.elapsed() <= cekanoMs + 2500,
                 qPrintable(QStringLiteral("the end %1 ms after the start, due after %2 ms")
                                .arg(hodiny.elapsed())
                                .arg(cekanoMs)));
    }
};

KALVORA_TEST_SE_ZVUKEM(TestVystupy)
#include "tst_vystupy.moc"
