// A setlist on the controller alone, on the test clock: each end and each Stop cues the next song, a
// play key starts a cued one, after the last the setlist ends; played through, the next song starts by
// itself.

#include "prehravani/Prehravani.h"
#include "tests/OknoPrehravace.h"
#include "tests/Pomocnik.h"
#include "tests/podpora/TestovaciVystup.h"

#include <QSignalSpy>
#include <QTest>

using TStav = TPrehravani::TStav;

namespace {

// Three songs of the two-second tone, without lyrics.
QList<TSkladba> TriSkladby() {
    QList<TSkladba> skladby;
    for (const char* nazev : {"A", "B", "C"})
        skladby.append({QString::fromLatin1(nazev), Fixtura("ton-cbr.mp3"), QStringLiteral("/neni/x.txt")});
    return skladby;
}

} // namespace

class TestPrehravaniProgramu : public QObject {
    Q_OBJECT

    TTestovaciHodiny m_hodiny;

private Q_SLOTS:
    // Steps: "+N" the clock on N ms, "f5", "p", "mezera" (Stop on a cued song starts it, as the player's
    // Space does), "stop", "na:N" cue song N. Then which song is current, whether it is cued, its state,
    // and how many times the setlist ended.
    void program_data() {
        QTest::addColumn<bool>("zaSebou");
        QTest::addColumn<QStringList>("kroky");
        QTest::addColumn<int>("aktualni");
        QTest::addColumn<bool>("nachystano");
        QTest::addColumn<TStav>("stav");
        QTest::addColumn<int>("konce");
        QTest::newRow("první hraje") << false << QStringList{"+500"} << 0 << false << TStav::Hraje << 0;
        QTest::newRow("konec první: druhá nachystaná")
            << false << QStringList{"+2100"} << 1 << true << TStav::Zastaveno << 0;
        QTest::newRow("nachystaná nehraje sama")
            << false << QStringList{"+2100", "+3000"} << 1 << true << TStav::Zastaveno << 0;
        QTest::newRow("F5 spustí nachystanou")
            << false << QStringList{"+2100", "f5", "+300"} << 1 << false << TStav::Hraje << 0;
        QTest::newRow("P spustí nachystanou")
            << false << QStringList{"+2100", "p", "+300"} << 1 << false << TStav::Hraje << 0;
        QTest::newRow("Stop nachystá další")
            << false << QStringList{"+300", "stop"} << 1 << true << TStav::Zastaveno << 0;
        QTest::newRow("mezera spustí nachystanou")
            << false << QStringList{"stop", "mezera", "+300"} << 1 << false << TStav::Hraje << 0;
        QTest::newRow("konec poslední: konec programu")
            << false << QStringList{"+2100", "f5", "+2100", "f5", "+2100"} << 2 << false << TStav::Zastaveno
            << 1;
        QTest::newRow("stop poslední: konec programu, jednou")
            << false << QStringList{"na:2", "f5", "+200", "stop", "stop", "f5"} << 2 << false
            << TStav::Zastaveno << 1;
        QTest::newRow("přesun zpět") << false << QStringList{"+2100", "na:0"} << 0 << true << TStav::Zastaveno
                                     << 0;
        QTest::newRow("za sebou: druhá hraje hned")
            << true << QStringList{"+2100", "+300"} << 1 << false << TStav::Hraje << 0;
        QTest::newRow("za sebou: až do konce")
            << true << QStringList{"+2100", "+2100", "+2100"} << 2 << false << TStav::Zastaveno << 1;
    }

    void program() {
        QFETCH(bool, zaSebou);
        QFETCH(QStringList, kroky);
        QFETCH(int, aktualni);
        QFETCH(bool, nachystano);
        QFETCH(TStav, stav);
        QFETCH(int, konce);
        TPrehravani prehravani(m_hodiny.Tovarna(), true);
        prehravani.NastavitProgram(zaSebou);
        prehravani.NastavitSkladby(TriSkladby(), 0);
        QSignalSpy konec(&prehravani, &TPrehravani::Konec);
        QSignalSpy konecProgramu(&prehravani, &TPrehravani::KonecProgramu);
        const auto pockat = [&] {
            return QTest::qWaitFor(
                [&] { return prehravani.Stav() != TStav::Oteviram && !prehravani.NacitaText(); }, 5000);
        };
        prehravani.Spustit();
        QVERIFY(pockat());
        for (const QString& krok : kroky) {
            if (krok.startsWith(u'+')) {
                // In steps, so that the end is told and the next song cued (queued) before the clock
                // plays on.
                for (qint64 zbyva = krok.mid(1).toLongLong(); zbyva > 0; zbyva -= 100) {
                    m_hodiny.Posunout(std::min<qint64>(zbyva, 100));
                    QCoreApplication::processEvents();
                    QVERIFY(pockat());
                }
            } else if (krok == QLatin1String("f5")) {
                prehravani.Prehrat();
            } else if (krok == QLatin1String("p")) {
                prehravani.PrepnoutPauzu();
            } else if (krok == QLatin1String("mezera")) {
                QVERIFY(prehravani.JeNachystano());
                prehravani.Spustit();
            } else if (krok == QLatin1String("stop")) {
                prehravani.Zastavit();
            } else if (krok.startsWith(QLatin1String("na:"))) {
                QVERIFY(prehravani.PrejitNa(krok.mid(3).toInt()));
            } else {
                QFAIL(qPrintable(krok));
            }
            QCoreApplication::processEvents();
            QVERIFY(pockat());
        }
        QCOMPARE(prehravani.Aktualni(), aktualni);
        QCOMPARE(prehravani.JeNachystano(), nachystano);
        QCOMPARE(prehravani.Stav(), stav);
        QCOMPARE(konecProgramu.size(), konce);
        QCOMPARE(prehravani.JeKonecProgramu(), konce > 0);
        // The player closes only on its Esc: a setlist never ends the playing by itself.
        QCOMPARE(konec.size(), 0);
        if (nachystano)
            QCOMPARE(prehravani.Pozice(), 0);
    }

    // With "continue after N s" a cued song starts by itself after that long; a song the user moved to
    // meanwhile waits for its key.
    void pokracovatSamo_data() {
        QTest::addColumn<bool>("presunout");
        QTest::addColumn<TStav>("stav");
        QTest::newRow("sama") << false << TStav::Hraje;
        QTest::newRow("po přesunu čeká") << true << TStav::Zastaveno;
    }
    void pokracovatSamo() {
        QFETCH(bool, presunout);
        QFETCH(TStav, stav);
        TPrehravani prehravani(m_hodiny.Tovarna(), false);
        prehravani.NastavitProgram(false, 1);
        prehravani.NastavitSkladby(TriSkladby(), 0);
        prehravani.Spustit();
        QVERIFY(QTest::qWaitFor(
            [&] {
                m_hodiny.Posunout(100);
                return prehravani.JeNachystano();
            },
            5000));
        QCOMPARE(prehravani.Aktualni(), 1);
        if (presunout)
            QVERIFY(prehravani.PrejitNa(2));
        // A second of the clock of the room, then a while for the opening.
        QTest::qWait(1000);
        const bool hraje = QTest::qWaitFor([&] { return prehravani.Stav() == TStav::Hraje; }, 2000);
        QCOMPARE(hraje, stav == TStav::Hraje);
        QCOMPARE(prehravani.Stav(), stav);
        QCOMPARE(prehravani.Aktualni(), presunout ? 2 : 1);
    }
};

QTEST_GUILESS_MAIN(TestPrehravaniProgramu)
#include "tst_prehravaniprogramu.moc"
