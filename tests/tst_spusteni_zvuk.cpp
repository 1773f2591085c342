#include "common/Aplikace.h"
#include "forms/Hlavni_f.h"
#include "forms/Prehravac_f.h"
#include "tests/HlavniSeZvukem.h"
#include "tests/Nahravka.h"
#include "tests/Pomocnik.h"

#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

// The start of a song through the real sound server: what the sink gets first after the key is the song's
// first sample (its first 40 ms are a marker of 98 periods at 2450 Hz), whether the song was opened ahead
// of the key or not, for F5 in the main window, for a setlist's song cued after the one before it ended,
// and for F5 while the folder's songs are being measured for their loudness.
//
// The songs play into a null sink of their own that never rewinds: a sink that rewinds to mix a new
// stream in at once (the server's default) plays its start, but its monitor has already sent the silence
// it rewound over, and a recording lacks the first 10-20 ms of any player's sound (paplay's too).
class TestSpusteniZvuk : public QObject {
    Q_OBJECT

    QElapsedTimer m_hodiny;
    QString m_modul;
    static inline const QString Vystup = QStringLiteral("kalvora_bez_previjeni");

    static QString Pactl(const QStringList& argumenty) {
        QProcess pactl;
        pactl.start(QStringLiteral("pactl"), argumenty);
        if (!pactl.waitForFinished(5000) || pactl.exitCode() != 0)
            return {};
        return QString::fromUtf8(pactl.readAllStandardOutput()).trimmed();
    }

    struct TSlozky {
        QTemporaryDir Koren;
        QString Program() const { return Koren.filePath(QStringLiteral("program")) + u'/'; }
        QString Hudba() const { return Koren.filePath(QStringLiteral("mp3")) + u'/'; }
        TZavislosti Zavislosti() const {
            return {.PametHlasitosti = Koren.filePath(QStringLiteral("hlasitost.json")),
                    .SlozkaProgramu = Koren.filePath(QStringLiteral("Programy"))};
        }
        void Pridat(const char* fixtura, const QString& skladba) const {
            QDir().mkpath(Hudba());
            QVERIFY(QFile::copy(QStringLiteral(KALVORA_DATA "/") + QLatin1String(fixtura),
                                Hudba() + skladba + QStringLiteral(".mp3")));
        }
        void Nastavit(bool zavritNaKonci) const {
            ZapsatSoubor(Program() + QStringLiteral("Kalvora.ini"),
                         "[Nastaveni]\r\nZdrojMP3=" + Hudba().toUtf8() + "\r\nPoPrehraniZavritFRM=" +
                             (zavritNaKonci ? "1" : "0") + "\r\nZvukovyVystup=" + Vystup.toUtf8() + "\r\n");
        }
    };

    double Ted() const { return m_hodiny.nsecsElapsed() / 1e6; }

    // The marker's periods in the first 40 ms of the run.
    static int PeriodyZnacky(const TNahravka& nahravka, const TUsekZvuku& usek) {
        return nahravka.Periody({usek.od, std::min(usek.po, usek.od + 1764)});
    }

    // The run is the marked song, whole from its first sample, heard after the key.
    static void OveritZnacku(const TNahravka& nahravka, const TUsekZvuku& usek, double klavesaMs) {
        QVERIFY2(qAbs(usek.DelkaMs() - 500) <= 30, qPrintable(QString::number(usek.DelkaMs())));
        const int periody = PeriodyZnacky(nahravka, usek);
        QVERIFY2(periody >= 95 && periody <= 99, qPrintable(QStringLiteral("%1 periods").arg(periody)));
        // For information: the recording's clock is the sink's, whose blocks reach the monitor at once.
        qInfo("key to first sound: about %.1f ms", nahravka.CasMs(usek.od) - klavesaMs);
    }

    // F5 in the main window on its selected song, the player closing by itself at the song's end;
    // pred runs before the key.
    double PrehratF5(THlavni& okno, const std::function<void()>& pred = {}) {
        auto* prehrat = Prvek<QAction>(&okno, "Akce_Prehrat");
        [&] {
            QTRY_VERIFY_WITH_TIMEOUT(prehrat->isEnabled(), 5000);
        }();
        const TZachranaPrehravace zachrana(&okno);
        if (pred)
            pred();
        const double klavesaMs = Ted();
        prehrat->trigger();
        [&] {
            QVERIFY2(!zachrana.Zasahla(), "the player did not close by itself");
        }();
        return klavesaMs;
    }

private Q_SLOTS:
    void initTestCase() {
        KALVORA_POTREBUJE_ZVUK();
        NacistPreklady(*qApp);
        m_hodiny.start();
        m_modul = Pactl({QStringLiteral("load-module"), QStringLiteral("module-null-sink"),
                         QStringLiteral("sink_name=") + Vystup, QStringLiteral("rate=44100"),
                         QStringLiteral("channels=2"), QStringLiteral("norewinds=1")});
        QVERIFY(!m_modul.isEmpty());
    }
    void cleanupTestCase() {
        if (!m_modul.isEmpty())
            Pactl({QStringLiteral("unload-module"), m_modul});
    }
    void cleanup() { ZrusitCekajiciOdpovedi(); }

    void f5_data() {
        QTest::addColumn<bool>("predem");
        QTest::newRow("opened ahead") << true;
        QTest::newRow("opened by the key") << false;
    }
    void f5() {
        QFETCH(bool, predem);
        TSlozky slozky;
        slozky.Pridat("znacka.mp3", QStringLiteral("Značka"));
        slozky.Nastavit(true);
        TNahravka nahravka(m_hodiny, Vystup + QStringLiteral(".monitor"));
        nahravka.Spustit();
        THlavni okno(slozky.Program(), slozky.Zavislosti());
        okno.show();
        const TSkladba skladba = SkladbaZeSlozek(okno.Slozky(), QStringLiteral("Značka"));
        const double klavesaMs = PrehratF5(okno, [&] {
            if (predem)
                QTRY_VERIFY_WITH_TIMEOUT(okno.Priprava().JeHotovo(skladba), 5000);
            else
                okno.Priprava().Zahodit();
        });
        QTest::qWait(200);
        nahravka.Zastavit();
        const QList<TUsekZvuku> useky = nahravka.Useky();
        QVERIFY2(useky.size() == 1, qPrintable(Popis(useky)));
        OveritZnacku(nahravka, useky[0], klavesaMs);
    }

    // Two songs in a setlist: the first, opened ahead while the setlist has the focus, plays to its end,
    // the second is cued and opened ahead, Space starts it, and the recording has both whole, the second from
    // its first sample.
    void nachystanaSkladba() {
        TSlozky slozky;
        slozky.Pridat("ton-cbr.mp3", QStringLiteral("A"));
        slozky.Pridat("znacka.mp3", QStringLiteral("B"));
        slozky.Nastavit(false);
        ZapsatSoubor(slozky.Hudba() + QStringLiteral("Večer.m3u8"), "#EXTM3U\r\nA.mp3\r\nB.mp3\r\n");
        TNahravka nahravka(m_hodiny, Vystup + QStringLiteral(".monitor"));
        nahravka.Spustit();
        THlavni okno(slozky.Program(), slozky.Zavislosti(), slozky.Hudba() + QStringLiteral("Večer.m3u8"));
        okno.show();
        auto* seznam = Prvek<QListWidget>(&okno, "LB_Program");
        QCOMPARE(seznam->count(), 2);
        seznam->setFocus();
        // Focused at its first entry, the setlist has that song opened ahead of Enter.
        QTRY_VERIFY_WITH_TIMEOUT(
            okno.Priprava().JeHotovo(SkladbaZeSlozek(okno.Slozky(), QStringLiteral("A"))), 5000);
        double nachystanoMs = -1;
        double klavesaMs = -1;
        bool probehlo = false;
        QTimer::singleShot(0, &okno, [&] {
            const auto konec = qScopeGuard([&] {
                if (auto* prehravac = QApplication::activeModalWidget())
                    prehravac->close();
            });
            TPrehravac* prehravac = nullptr;
            QVERIFY(QTest::qWaitFor(
                [&] { return (prehravac = qobject_cast<TPrehravac*>(QApplication::activeModalWidget())); },
                5000));
            const TPrehravani& p = prehravac->Prehravani();
            QVERIFY(QTest::qWaitFor([&] { return p.Aktualni() == 1 && p.JeNachystano(); }, 10000));
            QVERIFY(QTest::qWaitFor([&] { return okno.Priprava().JeHotovo(p.Skladba()); }, 5000));
            // Cued and opened ahead, it stays silent until the key.
            nachystanoMs = Ted();
            QTest::qWait(300);
            klavesaMs = Ted();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
            QCOMPARE(p.Stav(), TPrehravani::TStav::Hraje);
            QVERIFY(QTest::qWaitFor([&] { return p.JeKonecProgramu(); }, 10000));
            probehlo = true;
        });
        QTest::keyClick(seznam, Qt::Key_Return);
        QVERIFY(probehlo);
        QTest::qWait(200);
        nahravka.Zastavit();
        const QList<TUsekZvuku> useky = nahravka.Useky();
        QVERIFY2(useky.size() == 2, qPrintable(Popis(useky)));
        QVERIFY2(qAbs(useky[0].DelkaMs() - 2000) <= 50, qPrintable(Popis(useky)));
        // Samples of the sink's own clock: the silence between the songs lasted at least from when the
        // second was cued and ready until the key.
        const double ticho = TUsekZvuku{useky[0].po, useky[1].od}.DelkaMs();
        QVERIFY2(ticho >= klavesaMs - nachystanoMs,
                 qPrintable(QStringLiteral("%1 ms of silence, %2 ms from the cue to the key")
                                .arg(ticho)
                                .arg(klavesaMs - nachystanoMs)));
        OveritZnacku(nahravka, useky[1], klavesaMs);
    }

    // F5 while the folder's songs are measured for even loudness, which decodes them one after another
    // beside it: the song plays at once, whole.
    void f5PriMereniSlozky() {
        TSlozky slozky;
        slozky.Pridat("znacka.mp3", QStringLiteral("A značka"));
        for (int i = 0; i < 300; ++i)
            slozky.Pridat("ton-4s.mp3", QStringLiteral("Píseň %1").arg(i, 3, 10, QLatin1Char('0')));
        slozky.Nastavit(true);
        TNahravka nahravka(m_hodiny, Vystup + QStringLiteral(".monitor"));
        nahravka.Spustit();
        THlavni okno(slozky.Program(), slozky.Zavislosti());
        okno.show();
        auto* postup = Prvek<QLabel>(&okno, "La_PostupMereni");
        bool meriSe = false;
        const double klavesaMs = PrehratF5(okno, [&] {
            QTRY_VERIFY_WITH_TIMEOUT(okno.statusBar()->isVisible(), 5000);
            QCOMPARE(okno.INI().ZdrojMP3, slozky.Hudba());
            meriSe = okno.statusBar()->isVisible();
            qInfo("%s", qPrintable(postup->text()));
        });
        QVERIFY(meriSe);
        QTest::qWait(200);
        nahravka.Zastavit();
        const QList<TUsekZvuku> useky = nahravka.Useky();
        QVERIFY2(useky.size() == 1, qPrintable(Popis(useky)));
        OveritZnacku(nahravka, useky[0], klavesaMs);
    }
};

KALVORA_TEST_SE_ZVUKEM(TestSpusteniZvuk)
#include "tst_spusteni_zvuk.moc"
