#include "media/MediaPrehravac.h"
#include "media/UzelLadeni.h"
#include "tests/HlavniSeZvukem.h"
#include "tests/Nahravka.h"
#include "tests/podpora/Zdrzeni.h"

#include <QSignalSpy>
#include <QTest>

namespace {

QString Pripravek(const QString& jmeno) {
    return QStringLiteral(KALVORA_DATA "/") + jmeno;
}

qint64 Vzorek(qint64 ms) {
    return ms * TZdrojZvuku::Vzorkovani / 1000;
}

} // namespace

// Real sound: the device plays into the null sink of the private sound server that the test command
// starts, and parec records what arrived there.
class TestZvuk : public QObject {
    Q_OBJECT

private:
    QElapsedTimer m_hodiny;

private Q_SLOTS:
    void initTestCase() {
        KALVORA_POTREBUJE_ZVUK();
        m_hodiny.start();
    }

    void celyTon_data() {
        QTest::addColumn<QString>("soubor");
        QTest::newRow("44.1 kHz stereo") << "ton-cbr.mp3";
        QTest::newRow("22.05 kHz mono") << "mono-22050.mp3";
        QTest::newRow("48 kHz stereo") << "stereo-48000.mp3";
    }
    void celyTon() {
        QFETCH(QString, soubor);
        TNahravka nahravka(m_hodiny);
        nahravka.Spustit();
        TMediaPrehravac prehravac;
        prehravac.NastavitNazevSouboru(Pripravek(soubor));
        prehravac.Otevrit();
        QSignalSpy spy(&prehravac, &TMediaPrehravac::Oznameni);
        prehravac.Prehrat();
        QVERIFY(spy.wait(prehravac.Delka() + 3000));
        const double konecMs = m_hodiny.nsecsElapsed() / 1e6;
        QCOMPARE(spy.at(0).at(0).value<TDuvodOznameni>(), TDuvodOznameni::Dohrano);
        QCOMPARE(prehravac.Pozice(), prehravac.Delka());
        QTest::qWait(300);
        nahravka.Zastavit();
        QCOMPARE(spy.count(), 1);

        const QList<TUsekZvuku> useky = nahravka.Useky();
        QVERIFY2(useky.size() == 1, qPrintable(Popis(useky)));
        // The whole tone, in one piece and at its pitch.
        QVERIFY2(qAbs(useky[0].DelkaMs() - prehravac.Delka()) <= 50, qPrintable(Popis(useky)));
        QVERIFY(qAbs(nahravka.Periody(useky[0]) - 440 * useky[0].DelkaMs() / 1000) <= 10);
        // The end was told only after the last sound had reached the sink.
        OVERIT_KONEC_PO_ZVUKU(konecMs, nahravka, useky[0]);
    }

    // Played again after its end, the song starts again from the beginning and is heard whole again.
    void znovuPoKonci() {
        TNahravka nahravka(m_hodiny);
        nahravka.Spustit();
        TMediaPrehravac prehravac;
        prehravac.NastavitNazevSouboru(Pripravek("ton-cbr.mp3"));
        prehravac.Otevrit();
        QSignalSpy spy(&prehravac, &TMediaPrehravac::Oznameni);
        prehravac.Prehrat();
        QVERIFY(spy.wait(5000));
        QTest::qWait(300);
        prehravac.Prehrat();
        QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 2, 5000);
        QCOMPARE(spy.at(1).at(0).value<TDuvodOznameni>(), TDuvodOznameni::Dohrano);
        QTest::qWait(300);
        nahravka.Zastavit();
        const QList<TUsekZvuku> useky = nahravka.Useky();
        QVERIFY2(useky.size() == 2, qPrintable(Popis(useky)));
        for (const TUsekZvuku& usek : useky)
            QVERIFY2(qAbs(usek.DelkaMs() - 2000) <= 50, qPrintable(Popis(useky)));
    }

    // A seek while playing, across the tone's change from 440 Hz to 880 Hz at 1.5 s: what was heard before
    // the seek is not heard again, and everything after the seek point is.
    void posunBehemPrehravani() {
        TNahravka nahravka(m_hodiny);
        nahravka.Spustit();
        TMediaPrehravac prehravac;
        prehravac.NastavitNazevSouboru(Pripravek("ton-zmena.mp3"));
        prehravac.Otevrit();
        QSignalSpy spy(&prehravac, &TMediaPrehravac::Oznameni);
        prehravac.Prehrat();
        QTRY_VERIFY_WITH_TIMEOUT(prehravac.Pozice() >= 600, 5000);
        const qint64 pred = prehravac.Pozice();
        const double volaniMs = m_hodiny.nsecsElapsed() / 1e6;
        prehravac.PosunoutNa(2000);
        const double trvaloMs = m_hodiny.nsecsElapsed() / 1e6 - volaniMs;
        QCOMPARE(prehravac.Pozice(), 2000);
        QVERIFY(spy.wait(5000));
        QCOMPARE(spy.at(0).at(0).value<TDuvodOznameni>(), TDuvodOznameni::Dohrano);
        QCOMPARE(prehravac.Pozice(), prehravac.Delka());
        QTest::qWait(300);
        nahravka.Zastavit();
        QCOMPARE(spy.count(), 1);

        // The pitch of every 10 ms of sound: 4 or 5 periods for 440 Hz, 8 or 9 for 880 Hz.
        qint64 okenNizko = 0;
        qint64 okenVysoko = 0;
        qint64 posledniNizko = -1;
        qint64 prvniVysoko = -1;
        for (const TUsekZvuku& usek : nahravka.Useky()) {
            for (qint64 od = usek.od; od + 441 <= usek.po; od += 441) {
                const int periody = nahravka.Periody({od, od + 441});
                QVERIFY2(periody >= 3 && periody <= 10, qPrintable(QString::number(periody)));
                if (periody <= 6) {
                    ++okenNizko;
                    posledniNizko = od;
                } else {
                    ++okenVysoko;
                    prvniVysoko = prvniVysoko < 0 ? od : prvniVysoko;
                }
            }
        }
        const double mezeraMs = (prvniVysoko - posledniNizko - 441) * 1000.0 / 44100;
        qInfo("seek at %lld ms: %.2f ms in the call; 440 Hz heard for %lld0 ms, 880 Hz for %lld0 ms, %.0f ms "
              "between them; the new sound reached the sink %.0f ms after the call",
              pred, trvaloMs, okenNizko, okenVysoko, mezeraMs, nahravka.CasMs(prvniVysoko) - volaniMs);
        QVERIFY(prvniVysoko > posledniNizko);
        // Whole windows only: each run loses up to one window at either end.
        QVERIFY2(qAbs(okenNizko * 10 - pred) <= 40, qPrintable(QString::number(okenNizko)));
        QVERIFY2(qAbs(okenVysoko * 10 - 1000) <= 40, qPrintable(QString::number(okenVysoko)));
    }

    // The rest of a song is heard once and whole before its end is told, however the sound reaches the
    // server: a writer held back for longer than the server holds (as on a busy machine), the same right
    // after a seek near the end, a pause near the end. The end comes from the position heard, not from
    // the server running dry.
    void zbytekSlysetJednou_data() {
        QTest::addColumn<QString>("pripad");
        QTest::newRow("a writer held back before the last block") << "starved";
        QTest::newRow("a seek near the end, the writer held back after its first block") << "seek";
        QTest::newRow("a pause near the end") << "pause";
    }
    void zbytekSlysetJednou() {
        QFETCH(QString, pripad);
#ifdef KALVORA_ZVUK_QT
        if (pripad == QLatin1String("starved"))
            QSKIP("Qt Multimedia's sound output gives the time of libpulse's interpolation, which runs on "
                  "while "
                  "the writer is held back: after a starved writer it tells the end too early.");
#endif
        TNahravka nahravka(m_hodiny);
        nahravka.Spustit();
        TMediaPrehravac prehravac;
        const bool posun = pripad == QLatin1String("seek");
        prehravac.NastavitNazevSouboru(Pripravek(posun ? "ton-zmena.mp3" : "ton-cbr.mp3"));
        if (pripad == QLatin1String("starved"))
            prehravac.NastavitRetezec(
                [](TRetezec& retezec) { retezec.Pridat(std::make_unique<TZdrzeni>(Vzorek(1900), 2500)); });
        if (posun)
            prehravac.NastavitRetezec([](TRetezec& retezec) {
                retezec.Pridat(std::make_unique<TZdrzeni>(Vzorek(2100), 600, Vzorek(2000)));
            });
        prehravac.Otevrit();
        QSignalSpy spy(&prehravac, &TMediaPrehravac::Oznameni);
        prehravac.Prehrat();
        qint64 ocekavano = prehravac.Delka();
        if (posun) {
            QTRY_VERIFY_WITH_TIMEOUT(prehravac.Pozice() >= 600, 5000);
            ocekavano = prehravac.Pozice() + prehravac.Delka() - 2000;
            prehravac.PosunoutNa(2000);
        } else if (pripad == QLatin1String("pause")) {
            // Everything has been written by then: the rest is in the server when it pauses.
            QTRY_VERIFY_WITH_TIMEOUT(prehravac.Pozice() >= 1000, 5000);
            prehravac.Pozastavit();
            QVERIFY(prehravac.JePozastaveno());
            QVERIFY(prehravac.Pozice() < prehravac.Delka());
            QTest::qWait(300);
            prehravac.Pokracovat();
        }
        QVERIFY(spy.count() > 0 || spy.wait(8000));
        const double konecMs = m_hodiny.nsecsElapsed() / 1e6;
        QCOMPARE(spy.at(0).at(0).value<TDuvodOznameni>(), TDuvodOznameni::Dohrano);
        QCOMPARE(prehravac.Pozice(), prehravac.Delka());
        QTest::qWait(300);
        nahravka.Zastavit();
        QCOMPARE(spy.count(), 1);

        const QList<TUsekZvuku> useky = nahravka.Useky();
        QVERIFY2(!useky.isEmpty(), "nothing heard");
        double slyseno = 0;
        for (const TUsekZvuku& usek : useky)
            slyseno += usek.DelkaMs();
        qInfo("heard %s; the end told %.0f ms after the last sound reached the sink",
              qPrintable(Popis(useky)), konecMs - nahravka.CasMs(useky.last().po));
        QVERIFY2(qAbs(slyseno - ocekavano) <= 60,
                 qPrintable(
                     QStringLiteral("%1 ms heard of %2: %3").arg(slyseno).arg(ocekavano).arg(Popis(useky))));
        OVERIT_KONEC_PO_ZVUKU(konecMs, nahravka, useky.last());
    }

    // The tone in another key and at another tempo, as the sink heard it: at its new pitch, as long as
    // the tempo makes it, told once after its last sound.
    void ladeni_data() {
        QTest::addColumn<QString>("soubor");
        QTest::addColumn<int>("pultony");
        QTest::addColumn<int>("tempo");
        QTest::addColumn<double>("kmitocet");
        QTest::addColumn<double>("delkaMs");
        QTest::addColumn<double>("odchylkaMs");
        // The lengths are those of the files' sound as decoded (the encoder's fade-in leaves the first
        // 4 ms near silence). The null sink's monitor loses up to 16 ms of a new stream's first sound
        // (a plain pacat shows the same), hence the tolerance.
        QTest::newRow("original") << "ton-cbr.mp3" << 0 << 100 << 440.0 << 1992.0 << 20.0;
        QTest::newRow("+3 semitones") << "ton-cbr.mp3" << 3 << 100 << 523.25 << 1992.0 << 20.0;
        QTest::newRow("-2 semitones") << "ton-cbr.mp3" << -2 << 100 << 392.0 << 1992.0 << 20.0;
        QTest::newRow("80 %") << "ton-4s.mp3" << 0 << 80 << 440.0 << 3992.0 * 100 / 80 << 40.0;
        QTest::newRow("-2 semitones, 90 %") << "ton-4s.mp3" << -2 << 90 << 392.0 << 3992.0 * 100 / 90 << 40.0;
        // Songs at other rates are resampled to the chain's before the stretch.
        QTest::newRow("48 kHz, -2 semitones, 90 %")
            << "stereo-48000.mp3" << -2 << 90 << 392.0 << 1992.0 * 100 / 90 << 40.0;
        QTest::newRow("22.05 kHz mono, +3 semitones, 80 %")
            << "mono-22050.mp3" << 3 << 80 << 523.25 << 1992.0 * 100 / 80 << 40.0;
    }
    void ladeni() {
        QFETCH(QString, soubor);
        QFETCH(int, pultony);
        QFETCH(int, tempo);
        QFETCH(double, kmitocet);
        QFETCH(double, delkaMs);
        QFETCH(double, odchylkaMs);
        TNahravka nahravka(m_hodiny);
        nahravka.Spustit();
        auto nastaveni = std::make_shared<TNastaveniLadeni>();
        nastaveni->Nastavit({pultony, tempo});
        TMediaPrehravac prehravac;
        prehravac.NastavitRetezec(
            [nastaveni](TRetezec& retezec) { retezec.Pridat(std::make_unique<TUzelLadeni>(nastaveni)); });
        prehravac.NastavitNazevSouboru(Pripravek(soubor));
        prehravac.Otevrit();
        QSignalSpy spy(&prehravac, &TMediaPrehravac::Oznameni);
        prehravac.Prehrat();
        // The position runs in the song's time, slower at a slower tempo.
        QTRY_VERIFY_WITH_TIMEOUT(prehravac.Pozice() >= 500, 5000);
        const qint64 pozice = prehravac.Pozice();
        const double odMs = m_hodiny.nsecsElapsed() / 1e6;
        QTest::qWait(1000);
        const double ubehlo = prehravac.Pozice() - pozice;
        const double skutecne = m_hodiny.nsecsElapsed() / 1e6 - odMs;
        QVERIFY2(qAbs(ubehlo / skutecne - tempo / 100.0) < 0.05,
                 qPrintable(QStringLiteral("%1 ms of the song in %2 ms").arg(ubehlo).arg(skutecne)));
        QVERIFY(spy.wait(int(delkaMs) + 3000));
        const double konecMs = m_hodiny.nsecsElapsed() / 1e6;
        QCOMPARE(spy.at(0).at(0).value<TDuvodOznameni>(), TDuvodOznameni::Dohrano);
        QCOMPARE(prehravac.Pozice(), prehravac.Delka());
        QTest::qWait(300);
        nahravka.Zastavit();
        QCOMPARE(spy.count(), 1);

        const QList<TUsekZvuku> useky = nahravka.Useky();
        QVERIFY2(useky.size() == 1, qPrintable(Popis(useky)));
        const TUsekZvuku& usek = useky[0];
        const double namereno = nahravka.Periody(usek) * 1000.0 / usek.DelkaMs();
        qInfo("heard %.1f ms at %.2f Hz", usek.DelkaMs(), namereno);
        QVERIFY2(qAbs(usek.DelkaMs() - delkaMs) <= odchylkaMs, qPrintable(Popis(useky)));
        QVERIFY2(qAbs(namereno - kmitocet) <= kmitocet / 100, qPrintable(QString::number(namereno)));
        OVERIT_KONEC_PO_ZVUKU(konecMs, nahravka, usek);
    }

    // The key (and the tempo) changed while the tone plays: one run of sound with no gap, no step
    // between two samples larger than the higher tone's own, the new pitch heard soon after the call,
    // no sound lost or played twice, the end told once after the last sound.
    void zmenaToninyBehemPrehravani_data() {
        QTest::addColumn<int>("tempo");
        QTest::newRow("+3 semitones") << 100;
        QTest::newRow("+3 semitones, 80 %") << 80;
    }
    void zmenaToninyBehemPrehravani() {
        QFETCH(int, tempo);
#ifdef KALVORA_ZVUK_QT
        QSKIP("QAudioSink cannot rewrite what it holds: the Qt output changes the key by a restart, with "
              "a seek's gap.");
#endif
        TNahravka nahravka(m_hodiny);
        nahravka.Spustit();
        auto nastaveni = std::make_shared<TNastaveniLadeni>();
        TMediaPrehravac prehravac;
        prehravac.NastavitRetezec(
            [nastaveni](TRetezec& retezec) { retezec.Pridat(std::make_unique<TUzelLadeni>(nastaveni)); });
        prehravac.NastavitNazevSouboru(Pripravek("ton-4s.mp3"));
        prehravac.Otevrit();
        QSignalSpy spy(&prehravac, &TMediaPrehravac::Oznameni);
        prehravac.Prehrat();
        QTRY_VERIFY_WITH_TIMEOUT(prehravac.Pozice() >= 1500, 5000);
        const qint64 pred = prehravac.Pozice();
        const double volaniMs = m_hodiny.nsecsElapsed() / 1e6;
        nastaveni->Nastavit({3, tempo});
        prehravac.Prepnout();
        const qint64 po = prehravac.Pozice();
        QVERIFY2(po >= pred && po - pred <= 20, qPrintable(QStringLiteral("%1 then %2").arg(pred).arg(po)));
        QVERIFY(spy.wait(5000));
        const double konecMs = m_hodiny.nsecsElapsed() / 1e6;
        QCOMPARE(spy.at(0).at(0).value<TDuvodOznameni>(), TDuvodOznameni::Dohrano);
        QTest::qWait(300);
        nahravka.Zastavit();
        QCOMPARE(spy.count(), 1);

        const QList<TUsekZvuku> useky = nahravka.Useky();
        QVERIFY2(useky.size() == 1, qPrintable(Popis(useky)));
        const TUsekZvuku& usek = useky[0];
        // The pitch of every 50 ms: 22 periods at 440 Hz, 26 at 523 Hz.
        constexpr qint64 Okno = 2205;
        qint64 posledniNizko = -1;
        qint64 prvniVysoko = -1;
        for (qint64 od = usek.od; od + Okno <= usek.po; od += Okno) {
            const int periody = nahravka.Periody({od, od + Okno});
            if (periody <= 24 && prvniVysoko < 0)
                posledniNizko = od;
            if (periody > 24 && prvniVysoko < 0)
                prvniVysoko = od;
        }
        QVERIFY(posledniNizko > 0 && prvniVysoko > posledniNizko);
        const double slysetMs = nahravka.CasMs(prvniVysoko) - volaniMs;
        qInfo("the change at %lld ms reached the sink %.0f ms after the call", pred, slysetMs);
        QVERIFY2(slysetMs <= 200, qPrintable(QString::number(slysetMs)));
        // The song's sound up to the change at its own tempo, the rest at the new one (3992 ms of
        // sound in the file, as decoded).
        const double predZmenou = (prvniVysoko - usek.od) * 1000.0 / 44100;
        const double ocekavano = predZmenou + (3992 - predZmenou) * 100 / tempo;
        QVERIFY2(qAbs(usek.DelkaMs() - ocekavano) <= 50,
                 qPrintable(QStringLiteral("%1 expected: %2").arg(ocekavano).arg(Popis(useky))));
        // Away from the ends' fades, every step is within the higher tone's own, measured at its end.
        const int vlastni = NejvetsiKrok(nahravka.Data(), usek.po - 2 * Okno, usek.po - Okno);
        const int nejvetsi = NejvetsiKrok(nahravka.Data(), usek.od + Okno, usek.po - Okno);
        QVERIFY2(nejvetsi <= vlastni * 105 / 100,
                 qPrintable(QStringLiteral("a step of %1, the tone's own %2").arg(nejvetsi).arg(vlastni)));
        OVERIT_KONEC_PO_ZVUKU(konecMs, nahravka, usek);
    }

    void zastaveniAPokracovani() {
        TNahravka nahravka(m_hodiny);
        nahravka.Spustit();
        TMediaPrehravac prehravac;
        prehravac.NastavitNazevSouboru(Pripravek("ton-cbr.mp3"));
        prehravac.Otevrit();
        QSignalSpy spy(&prehravac, &TMediaPrehravac::Oznameni);
        prehravac.Prehrat();
        QTest::qWait(800);
        prehravac.Zastavit();
        const qint64 zastaveno = prehravac.Pozice();
        QVERIFY2(zastaveno > 300 && zastaveno < 1000, qPrintable(QString::number(zastaveno)));
        QTest::qWait(400);
        QCOMPARE(prehravac.Pozice(), zastaveno);
        prehravac.Prehrat();
        QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 2, 5000);
        QCOMPARE(spy.at(0).at(0).value<TDuvodOznameni>(), TDuvodOznameni::Preruseno);
        QCOMPARE(spy.at(1).at(0).value<TDuvodOznameni>(), TDuvodOznameni::Dohrano);
        QTest::qWait(300);
        nahravka.Zastavit();

        // The position is what was heard; after the pause the rest follows, nothing lost or played twice.
        const QList<TUsekZvuku> useky = nahravka.Useky();
        QVERIFY2(useky.size() == 2, qPrintable(Popis(useky)));
        QVERIFY2(qAbs(useky[0].DelkaMs() - zastaveno) <= 50, qPrintable(Popis(useky)));
        QVERIFY2(qAbs(useky[0].DelkaMs() + useky[1].DelkaMs() - 2000) <= 50, qPrintable(Popis(useky)));
        QVERIFY(useky[1].od - useky[0].po > 44100 * 3 / 10);
    }
};

KALVORA_TEST_SE_ZVUKEM(TestZvuk)
#include "tst_zvuk.moc"
