#include "plocha/Mpris.h"
#include "plocha/OvladaniPlochy.h"
#include "prehravani/PametLadeni.h"
#include "prehravani/Prehravani.h"
#include "prehravani/Skladba.h"
#include "tests/OknoPrehravace.h"
#include "tests/Pomocnik.h"
#include "tests/podpora/TestovaciVystup.h"

#include <QPointer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using TStav = TPrehravani::TStav;

// Waits for the song's file to be opened and its lyrics to be read, off this thread.
bool PockatNaOtevreni(const TPrehravani& prehravani) {
    return QTest::qWaitFor([&] { return prehravani.Stav() != TStav::Oteviram && !prehravani.NacitaText(); },
                           5000);
}

// Makes outputs as zaklad does and keeps a pointer to each, so that a test sees when one is gone: an
// opening whose result was dropped deletes its output.
TTovarnaVystupu Sledovana(TTovarnaVystupu zaklad, QList<QPointer<TZvukovyVystup>>& vystupy) {
    return [zaklad = std::move(zaklad), &vystupy] {
        std::unique_ptr<TZvukovyVystup> vystup = zaklad ? zaklad() : VytvoritZvukovyVystup();
        vystupy.append(vystup.get());
        return vystup;
    };
}

bool VseZruseno(const QList<QPointer<TZvukovyVystup>>& vystupy) {
    return std::all_of(vystupy.begin(), vystupy.end(), [](const auto& v) { return v.isNull(); });
}

} // namespace

// The rules of playing on the controller alone: the test clock plays, no window is made.
class TestPrehravani : public QObject {
    Q_OBJECT

private:
    TTestovaciHodiny m_hodiny;
    QTemporaryDir m_slozka;

    TSkladba Skladba(const QString& mp3, const QString& nazev = QStringLiteral("Tón")) const {
        return {nazev, mp3, m_slozka.filePath(nazev + QStringLiteral(".txt"))};
    }
    std::unique_ptr<TPrehravani> Spustene(bool zavritNaKonci, const QString& mp3 = Fixtura("ton-cbr.mp3")) {
        auto prehravani = std::make_unique<TPrehravani>(m_hodiny.Tovarna(), zavritNaKonci);
        prehravani->NastavitSkladby({Skladba(mp3)});
        prehravani->Spustit();
        if (!PockatNaOtevreni(*prehravani))
            qWarning("the song did not open");
        return prehravani;
    }

private Q_SLOTS:
    void cleanup() {
        QDir(m_slozka.path()).removeRecursively();
        QDir().mkpath(m_slozka.path());
    }

    // The transport rules, one play of the two-second tone each: steps and the clock, then where it
    // stands. Steps: "+N" the clock N ms on, "f5", "p" (P), "pauza" (the pause key), "dal" (the desktop's
    // Play), "na:N" a seek to N ms, "o:N" a seek by N ms, "stop".
    void pravidla_data() {
        QTest::addColumn<bool>("zavritNaKonci");
        QTest::addColumn<QStringList>("kroky");
        QTest::addColumn<TStav>("stav");
        QTest::addColumn<qint64>("pozice");
        QTest::addColumn<int>("konce"); // how often the playing was over (Konec)
        QTest::newRow("it plays at once") << false << QStringList{"+700"} << TStav::Hraje << qint64(700) << 0;
        QTest::newRow("F5 while playing goes on")
            << false << QStringList{"+700", "f5", "+300"} << TStav::Hraje << qint64(1000) << 0;
        QTest::newRow("to its end, the close option off")
            << false << QStringList{"+2000"} << TStav::Dohrano << qint64(2000) << 0;
        QTest::newRow("to its end, the close option on")
            << true << QStringList{"+2000"} << TStav::Zastaveno << qint64(2000) << 1;
        QTest::newRow("F5 after the end plays from the start")
            << false << QStringList{"+2500", "f5", "+400"} << TStav::Hraje << qint64(400) << 0;
        QTest::newRow("F5 while playing does not end it, the close option on")
            << true << QStringList{"+700", "f5", "+100"} << TStav::Hraje << qint64(800) << 0;
        QTest::newRow("the close option on: F5, then the end")
            << true << QStringList{"+700", "f5", "+1300"} << TStav::Zastaveno << qint64(2000) << 1;
        QTest::newRow("a pause holds the place")
            << false << QStringList{"+700", "pauza", "+5000"} << TStav::Pozastaveno << qint64(700) << 0;
        QTest::newRow("P pauses, P goes on")
            << false << QStringList{"+700", "p", "+1000", "p", "+300"} << TStav::Hraje << qint64(1000) << 0;
        QTest::newRow("F5 goes on after a pause")
            << false << QStringList{"+700", "p", "+1000", "f5", "+300"} << TStav::Hraje << qint64(1000) << 0;
        QTest::newRow("the desktop's Play after the end plays from the start")
            << false << QStringList{"+2500", "dal", "+400"} << TStav::Hraje << qint64(400) << 0;
        QTest::newRow("P after the end plays from the start")
            << false << QStringList{"+2500", "p", "+400"} << TStav::Hraje << qint64(400) << 0;
        QTest::newRow("a seek while playing goes on playing")
            << false << QStringList{"+500", "na:1500", "+200"} << TStav::Hraje << qint64(1700) << 0;
        QTest::newRow("a seek while paused stays paused")
            << false << QStringList{"+500", "pauza", "na:1500", "+1000"} << TStav::Pozastaveno << qint64(1500)
            << 0;
        QTest::newRow("5 s back, past the start")
            << false << QStringList{"+1200", "o:-5000", "+100"} << TStav::Hraje << qint64(100) << 0;
        QTest::newRow("5 s on while paused, past the end")
            << false << QStringList{"+500", "pauza", "o:5000"} << TStav::Pozastaveno << qint64(2000) << 0;
        QTest::newRow("paused, sought, resumed: not over before its end")
            << true
            << QStringList{"+400", "pauza", "na:1800", "+1000", "na:1500", "dal", "+300", "na:1900", "+99"}
            << TStav::Hraje << qint64(1999) << 0;
        QTest::newRow("paused, sought, resumed: over once at its end")
            << true << QStringList{"+400", "pauza", "na:1800", "+1000", "na:1500",
                                   "dal",  "+300",  "na:1900", "+100",  "+3000"}
            << TStav::Zastaveno << qint64(2000) << 1;
        QTest::newRow("stop: over, the lyrics stay where the song was")
            << false << QStringList{"+700", "stop"} << TStav::Zastaveno << qint64(700) << 1;
        QTest::newRow("after stop nothing plays")
            << false << QStringList{"+700", "stop", "f5", "p", "na:100", "+500"} << TStav::Zastaveno
            << qint64(700) << 1;
    }
    void pravidla() {
        QFETCH(bool, zavritNaKonci);
        QFETCH(QStringList, kroky);
        QFETCH(TStav, stav);
        QFETCH(qint64, pozice);
        QFETCH(int, konce);
        const auto prehravani = Spustene(zavritNaKonci);
        QCOMPARE(prehravani->Stav(), TStav::Hraje);
        QSignalSpy konec(prehravani.get(), &TPrehravani::Konec);
        for (const QString& krok : kroky) {
            if (krok.startsWith(u'+'))
                m_hodiny.Posunout(krok.mid(1).toLongLong());
            else if (krok == QLatin1String("f5"))
                prehravani->Prehrat();
            else if (krok == QLatin1String("p"))
                prehravani->PrepnoutPauzu();
            else if (krok == QLatin1String("pauza"))
                prehravani->Pozastavit();
            else if (krok == QLatin1String("dal"))
                prehravani->PrehratNeboPokracovat();
            else if (krok.startsWith(QLatin1String("na:")))
                prehravani->PosunoutNa(krok.mid(3).toLongLong());
            else if (krok.startsWith(QLatin1String("o:")))
                prehravani->PosunoutO(krok.mid(2).toLongLong());
            else if (krok == QLatin1String("stop"))
                prehravani->Zastavit();
            else
                QFAIL(qPrintable(krok));
            // Notifications come queued, as they do in the event loop.
            QCoreApplication::processEvents();
        }
        QCOMPARE(prehravani->Stav(), stav);
        QCOMPARE(prehravani->Pozice(), pozice);
        QCOMPARE(konec.size(), konce);
    }

    // Opening runs off the calling thread: until it is done nothing is open, nothing plays, and the
    // clock plays nothing; then the song plays from its start.
    void otevreniMimoVlakno() {
        TPrehravani prehravani(m_hodiny.Tovarna(), false);
        prehravani.NastavitSkladby({Skladba(Fixtura("ton-cbr.mp3"))});
        QSignalSpy otevreno(&prehravani, &TPrehravani::Otevreno);
        QSignalSpy stavy(&prehravani, &TPrehravani::StavZmenen);
        prehravani.Spustit();
        QCOMPARE(prehravani.Stav(), TStav::Oteviram);
        QVERIFY(!prehravani.JeOtevreno());
        QCOMPARE(prehravani.Delka(), 0);
        m_hodiny.Posunout(300);
        QCOMPARE(prehravani.Pozice(), 0);
        QVERIFY(otevreno.wait(5000));
        QCOMPARE(otevreno.at(0).at(0).toLongLong(), 2000);
        QCOMPARE(prehravani.Stav(), TStav::Hraje);
        QCOMPARE(stavy.size(), 2);
        m_hodiny.Posunout(300);
        QCOMPARE(prehravani.Pozice(), 300);
    }

    // What the keys ask for while the song's file is being opened is done once it is open, as if the
    // file had opened at once.
    void klavesyBehemOtevirani_data() {
        QTest::addColumn<QStringList>("kroky");
        QTest::addColumn<TStav>("stav");
        QTest::addColumn<qint64>("pozice");
        QTest::newRow("P") << QStringList{"p"} << TStav::Pozastaveno << qint64(0);
        QTest::newRow("P, P") << QStringList{"p", "p"} << TStav::Hraje << qint64(0);
        QTest::newRow("the pause key, F5") << QStringList{"pauza", "f5"} << TStav::Hraje << qint64(0);
        QTest::newRow("a seek") << QStringList{"na:1500"} << TStav::Hraje << qint64(1500);
        QTest::newRow("5 s on twice, paused")
            << QStringList{"o:500", "o:500", "pauza"} << TStav::Pozastaveno << qint64(1000);
    }
    void klavesyBehemOtevirani() {
        QFETCH(QStringList, kroky);
        QFETCH(TStav, stav);
        QFETCH(qint64, pozice);
        TPrehravani prehravani(m_hodiny.Tovarna(), false);
        prehravani.NastavitSkladby({Skladba(Fixtura("ton-cbr.mp3"))});
        prehravani.Spustit();
        QCOMPARE(prehravani.Stav(), TStav::Oteviram);
        for (const QString& krok : kroky) {
            if (krok == QLatin1String("p"))
                prehravani.PrepnoutPauzu();
            else if (krok == QLatin1String("pauza"))
                prehravani.Pozastavit();
            else if (krok == QLatin1String("f5"))
                prehravani.Prehrat();
            else if (krok.startsWith(QLatin1String("na:")))
                prehravani.PosunoutNa(krok.mid(3).toLongLong());
            else if (krok.startsWith(QLatin1String("o:")))
                prehravani.PosunoutO(krok.mid(2).toLongLong());
        }
        QCOMPARE(prehravani.Stav(), TStav::Oteviram);
        QVERIFY(PockatNaOtevreni(prehravani));
        QCOMPARE(prehravani.Stav(), stav);
        QCOMPARE(prehravani.Pozice(), pozice);
        m_hodiny.Posunout(200);
        QCOMPARE(prehravani.Pozice(), stav == TStav::Hraje ? pozice + 200 : pozice);
    }

    // The key and the tempo: the song's time runs at the tempo, the rules of playing hold at any key and
    // tempo, and a change while the song plays goes on from where it is.
    void ladeni_data() {
        QTest::addColumn<int>("pultony");
        QTest::addColumn<int>("tempo");
        QTest::addColumn<QStringList>("kroky");
        QTest::addColumn<TStav>("stav");
        QTest::addColumn<qint64>("pozice");
        QTest::newRow("80 %: the song's time runs slower")
            << 0 << 80 << QStringList{"+1000"} << TStav::Hraje << qint64(800);
        QTest::newRow("120 %: faster") << 0 << 120 << QStringList{"+1000"} << TStav::Hraje << qint64(1200);
        QTest::newRow("2 semitones up: the time as at the original")
            << 2 << 100 << QStringList{"+1000"} << TStav::Hraje << qint64(1000);
        QTest::newRow("a seek at 80 %")
            << 0 << 80 << QStringList{"+500", "na:1500", "+250"} << TStav::Hraje << qint64(1700);
        QTest::newRow("a pause under a shifted key")
            << -3 << 100 << QStringList{"+700", "pauza", "+5000"} << TStav::Pozastaveno << qint64(700);
        QTest::newRow("5 s back at 120 %")
            << 0 << 120 << QStringList{"+1000", "o:-5000", "+500"} << TStav::Hraje << qint64(600);
        QTest::newRow("to its end at 80 %")
            << 0 << 80 << QStringList{"+2499"} << TStav::Hraje << qint64(1999);
        QTest::newRow("ended at 80 %") << 0 << 80 << QStringList{"+2500"} << TStav::Dohrano << qint64(2000);
        QTest::newRow("F5 after the end at 80 %")
            << 0 << 80 << QStringList{"+3000", "f5", "+500"} << TStav::Hraje << qint64(400);
        QTest::newRow("slower while playing: no jump")
            << 0 << 100 << QStringList{"+700", "tempo:-4", "+1000"} << TStav::Hraje << qint64(1500);
        QTest::newRow("higher while playing: no jump")
            << 0 << 100 << QStringList{"+700", "ton:3", "+300"} << TStav::Hraje << qint64(1000);
        QTest::newRow("back to the original while playing")
            << 2 << 80 << QStringList{"+1000", "puvodni", "+300"} << TStav::Hraje << qint64(1100);
        QTest::newRow("a change while paused stays paused")
            << 0 << 100 << QStringList{"+700", "pauza", "ton:-1", "+500"} << TStav::Pozastaveno
            << qint64(700);
    }
    void ladeni() {
        QFETCH(int, pultony);
        QFETCH(int, tempo);
        QFETCH(QStringList, kroky);
        QFETCH(TStav, stav);
        QFETCH(qint64, pozice);
        TPrehravani prehravani(m_hodiny.Tovarna(), false);
        prehravani.NastavitSkladby({Skladba(Fixtura("ton-cbr.mp3"))});
        prehravani.NastavitLadeni({pultony, tempo});
        QCOMPARE(prehravani.Ladeni(), (TLadeni{pultony, tempo}));
        QSignalSpy oznameni(&prehravani.Zarizeni(), &TMediaPrehravac::Oznameni);
        prehravani.Spustit();
        QVERIFY(PockatNaOtevreni(prehravani));
        for (const QString& krok : kroky) {
            if (krok.startsWith(u'+'))
                m_hodiny.Posunout(krok.mid(1).toLongLong());
            else if (krok == QLatin1String("f5"))
                prehravani.Prehrat();
            else if (krok == QLatin1String("pauza"))
                prehravani.Pozastavit();
            else if (krok.startsWith(QLatin1String("na:")))
                prehravani.PosunoutNa(krok.mid(3).toLongLong());
            else if (krok.startsWith(QLatin1String("o:")))
                prehravani.PosunoutO(krok.mid(2).toLongLong());
            else if (krok.startsWith(QLatin1String("tempo:")))
                prehravani.ZmenitTempo(krok.mid(6).toInt());
            else if (krok.startsWith(QLatin1String("ton:")))
                prehravani.ZmenitToninu(krok.mid(4).toInt());
            else if (krok == QLatin1String("puvodni"))
                prehravani.PuvodniLadeni();
            else
                QFAIL(qPrintable(krok));
            QCoreApplication::processEvents();
        }
        QCOMPARE(prehravani.Stav(), stav);
        QCOMPARE(prehravani.Pozice(), pozice);
        // The end is told once, at the end only.
        int dohrano = 0;
        for (const QList<QVariant>& argumenty : std::as_const(oznameni))
            dohrano += argumenty.at(0).value<TDuvodOznameni>() == TDuvodOznameni::Dohrano;
        QCOMPARE(dohrano, stav == TStav::Dohrano || kroky.contains(QStringLiteral("f5")) ? 1 : 0);
    }

    // The keys' steps and their bounds.
    void ladeniMeze() {
        TPrehravani prehravani(m_hodiny.Tovarna(), false);
        prehravani.NastavitSkladby({Skladba(Fixtura("ton-cbr.mp3"))});
        QSignalSpy zmeny(&prehravani, &TPrehravani::LadeniZmeneno);
        for (int i = 0; i < 10; ++i)
            prehravani.ZmenitToninu(1);
        for (int i = 0; i < 30; ++i)
            prehravani.ZmenitTempo(-1);
        QCOMPARE(prehravani.Ladeni(), (TLadeni{6, 50}));
        QCOMPARE(zmeny.size(), 6 + 10);
        for (int i = 0; i < 30; ++i)
            prehravani.ZmenitTempo(1);
        QCOMPARE(prehravani.Ladeni().Tempo, 150);
        prehravani.PuvodniLadeni();
        QVERIFY(prehravani.Ladeni().JePuvodni());
        QCOMPARE(PopisLadeni({-2, 90}), QStringLiteral("Tónina \u22122 · Tempo 90 %"));
        QCOMPARE(PopisLadeni({3, 100}), QStringLiteral("Tónina +3"));
        QCOMPARE(PopisLadeni({0, 115}, true), QStringLiteral("115 %"));
        QCOMPARE(PopisLadeni({}), QString());
    }

    // Tapping at another tempo stamps the song's own time, so the file is right at any tempo.
    void klepaniPriTempu() {
        ZapsatSoubor(m_slozka.filePath(QStringLiteral("Tón.txt")), "Tón\n===\n\nPrvní\nDruhá\n");
        TPrehravani prehravani(m_hodiny.Tovarna(), false);
        prehravani.NastavitSkladby({Skladba(Fixtura("ton-cbr.mp3"))});
        prehravani.NastavitLadeni({0, 80});
        prehravani.Spustit();
        QVERIFY(PockatNaOtevreni(prehravani));
        m_hodiny.Posunout(1000);
        prehravani.Oznacit();
        QCOMPARE(prehravani.Casovani()->Text().Radky[3].Casy, QList<qint64>{800});
    }

    // Each song comes back at the key and tempo it was last played at, also after a restart.
    void pametLadeni() {
        const QString soubor = m_slozka.filePath(QStringLiteral("Kalvora-ladeni.json"));
        {
            TPametLadeni pamet(soubor);
            TPrehravani prvni(m_hodiny.Tovarna(), false, &pamet);
            prvni.NastavitSkladby({Skladba(Fixtura("ton-cbr.mp3")), Skladba(Fixtura("ton-cbr.mp3"), "Jiná")});
            prvni.ZmenitToninu(-2);
            prvni.ZmenitTempo(-2);
            TPrehravani druhy(m_hodiny.Tovarna(), false, &pamet);
            druhy.NastavitSkladby({Skladba(Fixtura("ton-cbr.mp3"))});
            QCOMPARE(druhy.Ladeni(), (TLadeni{-2, 90}));
            druhy.NastavitSkladby({Skladba(Fixtura("ton-cbr.mp3"), "Jiná")});
            QVERIFY(druhy.Ladeni().JePuvodni());
        }
        TPametLadeni poRestartu(soubor);
        QCOMPARE(poRestartu.Ladeni(QStringLiteral("Tón")), (TLadeni{-2, 90}));
        TPrehravani treti(m_hodiny.Tovarna(), false, &poRestartu);
        treti.NastavitSkladby({Skladba(Fixtura("ton-cbr.mp3"))});
        QCOMPARE(treti.Ladeni(), (TLadeni{-2, 90}));
        // Back at the original, the song is forgotten.
        treti.PuvodniLadeni();
        poRestartu.Pockat();
        QVERIFY(!PrecistSoubor(soubor).contains("Tón"));
    }

    // The file of the keys and tempos: any name, values within their ranges, what is not of its form
    // skipped, a damaged file read as empty.
    void souborLadeni_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QStringList>("skladby");
        QTest::addColumn<QList<int>>("hodnoty"); // semitones and tempo of each song, in order
        QTest::addColumn<bool>("poskozeny");
        QTest::newRow("as written")
            << QByteArray("{\"ladeni\":[{\"skladba\":\"Šumava\",\"pultony\":-2,\"tempo\":90}]}")
            << QStringList{"Šumava"} << QList<int>{-2, 90} << false;
        QTest::newRow("odd names")
            << QByteArray("{\"ladeni\":[{\"skladba\":\"a \\\"b\\\", c\\nd\",\"pultony\":1,\"tempo\":100},"
                          "{\"skladba\":\"[Nastaveni]=x;\",\"pultony\":0,\"tempo\":105}]}")
            << QStringList{"[Nastaveni]=x;", "a \"b\", c\nd"} << QList<int>{0, 105, 1, 100} << false;
        QTest::newRow("out of range, off the steps")
            << QByteArray("{\"ladeni\":[{\"skladba\":\"x\",\"pultony\":40,\"tempo\":7}, "
                          "{\"skladba\":\"y\",\"pultony\":0,\"tempo\":93}]}")
            << QStringList{"x", "y"} << QList<int>{6, 50, 0, 95} << false;
        QTest::newRow("the original is left out")
            << QByteArray("{\"ladeni\":[{\"skladba\":\"x\",\"pultony\":0,\"tempo\":100}]}") << QStringList{}
            << QList<int>{} << false;
        QTest::newRow("entries not of the form")
            << QByteArray("{\"ladeni\":[3, {\"skladba\":1,\"pultony\":1,\"tempo\":100}, "
                          "{\"skladba\":\"z\",\"pultony\":\"1\"}]}")
            << QStringList{} << QList<int>{} << false;
        QTest::newRow("damaged") << QByteArray("{\"ladeni\":[{\"skladba\":\"x\",") << QStringList{}
                                 << QList<int>{} << true;
        QTest::newRow("another file")
            << QByteArray("[Nastaveni]\r\nZdrojMP3=x\r\n") << QStringList{} << QList<int>{} << true;
    }
    void souborLadeni() {
        QFETCH(QByteArray, data);
        QFETCH(QStringList, skladby);
        QFETCH(QList<int>, hodnoty);
        QFETCH(bool, poskozeny);
        bool poskozeno = !poskozeny;
        const QMap<QString, TLadeni> ladeni = RozebratPametLadeni(data, &poskozeno);
        QCOMPARE(poskozeno, poskozeny);
        QCOMPARE(ladeni.keys(), skladby);
        QList<int> namereno;
        for (const TLadeni& l : ladeni)
            namereno << l.Pultony << l.Tempo;
        QCOMPARE(namereno, hodnoty);
        QCOMPARE(RozebratPametLadeni(ZapsatPametLadeni(ladeni)), ladeni);
    }

    // A damaged file is read as empty and kept aside when the first change replaces it; a missing one
    // is empty.
    void poskozenySoubor() {
        const QString soubor = m_slozka.filePath(QStringLiteral("Kalvora-ladeni.json"));
        QVERIFY(TPametLadeni(soubor).Ladeni(QStringLiteral("x")).JePuvodni());
        QVERIFY(!QFileInfo::exists(soubor));
        ZapsatSoubor(soubor, "{\"ladeni\":[{\"skladba\":");
        {
            TPametLadeni pamet(soubor);
            QVERIFY(pamet.Ladeni(QStringLiteral("x")).JePuvodni());
            pamet.Nastavit(QStringLiteral("Píseň"), {1, 100});
        }
        QCOMPARE(PrecistSoubor(soubor + QStringLiteral(".poskozeny")),
                 QByteArray("{\"ladeni\":[{\"skladba\":"));
        QCOMPARE(TPametLadeni(soubor).Ladeni(QStringLiteral("Píseň")), (TLadeni{1, 100}));
    }

    // What cannot be played says so once, in the player's words, and leaves nothing open; a file that
    // does not open says why on a second line.
    void chybySkladby_data() {
        QTest::addColumn<QString>("fixtura");
        QTest::addColumn<int>("bajtu");       // of the fixture's start; -1 for the whole of it
        QTest::addColumn<QString>("hlaseni"); // %1: the MP3 file's path
        QTest::newRow("no MP3 file") << "" << -1 << "Soubor MP3 není nalezen!!!";
        QTest::newRow("a file that holds no MPEG audio")
            << "wav-prejmenovany.mp3" << -1 << "Error    %1\nSoubor neobsahuje zvuk MP3.";
        QTest::newRow("an MP3 file cut inside its first frame")
            << "ton-cbr.mp3" << 200 << "Error    %1\nSoubor je poškozený.";
        QTest::newRow("a folder of the song's name") << "/" << -1 << "Soubor MP3 není nalezen!!!";
    }
    void chybySkladby() {
        QFETCH(QString, fixtura);
        QFETCH(int, bajtu);
        QFETCH(QString, hlaseni);
        const QString mp3 = m_slozka.filePath(QStringLiteral("Vadná.mp3"));
        if (fixtura == QLatin1String("/"))
            QVERIFY(QDir().mkpath(mp3));
        else if (!fixtura.isEmpty()) {
            // Qt 6's left(-1) is empty, not the whole.
            const QByteArray obsah = PrecistSoubor(Fixtura(fixtura.toLatin1()));
            QVERIFY(!obsah.isEmpty());
            ZapsatSoubor(mp3, bajtu < 0 ? obsah : obsah.left(bajtu));
            QCOMPARE(QFileInfo(mp3).size(), bajtu < 0 ? obsah.size() : bajtu);
        }
        TPrehravani prehravani(m_hodiny.Tovarna(), true);
        prehravani.NastavitSkladby({Skladba(mp3, QStringLiteral("Vadná"))});
        QSignalSpy zpravy(&prehravani, &TPrehravani::Hlaseni);
        QSignalSpy otevreno(&prehravani, &TPrehravani::Otevreno);
        prehravani.Spustit();
        QVERIFY(zpravy.wait(5000));
        QCOMPARE(zpravy.at(0).at(0).toString(), hlaseni.contains(u'%') ? hlaseni.arg(mp3) : hlaseni);
        QCOMPARE(prehravani.Stav(), TStav::Zastaveno);
        QVERIFY(!prehravani.JeOtevreno());
        prehravani.Prehrat();
        prehravani.PrepnoutPauzu();
        prehravani.PosunoutNa(500);
        QTest::qWait(50);
        QCOMPARE(zpravy.size(), 1);
        QCOMPARE(otevreno.size(), 0);
    }

    // A song of another format ("Tón.flac", as the song list names it) plays from its file at its length,
    // with the lyrics of its name without the extension; a damaged one says so as an MP3 does.
    void jinyFormat_data() {
        QTest::addColumn<int>("bajtu"); // of the fixture's start; -1 for the whole of it
        QTest::addColumn<QString>("hlaseni");
        QTest::newRow("FLAC") << -1 << "";
        QTest::newRow("FLAC cut inside its header") << 30 << "Error    %1\nSoubor je poškozený.";
    }
    void jinyFormat() {
        QFETCH(int, bajtu);
        QFETCH(QString, hlaseni);
        const TINI ini{m_slozka.filePath(QStringLiteral("hudba")), m_slozka.filePath(QStringLiteral("texty")),
                       false};
        const QString flac = m_slozka.filePath(QStringLiteral("hudba/Tón.flac"));
        const QByteArray data = PrecistSoubor(QStringLiteral(KALVORA_DATA "/formaty/ton.flac"));
        ZapsatSoubor(flac, bajtu < 0 ? data : data.left(bajtu));
        ZapsatSoubor(m_slozka.filePath(QStringLiteral("texty/Tón.txt")), "Slova tónu\n");
        const TSkladba skladba = SkladbaZeSlozek(ini, QStringLiteral("Tón.flac"));
        QCOMPARE(skladba.Mp3, flac);
        TPrehravani prehravani(m_hodiny.Tovarna(), true);
        prehravani.NastavitSkladby({skladba});
        QSignalSpy zpravy(&prehravani, &TPrehravani::Hlaseni);
        prehravani.Spustit();
        QVERIFY(PockatNaOtevreni(prehravani));
        if (!hlaseni.isEmpty()) {
            QTRY_COMPARE_WITH_TIMEOUT(zpravy.size(), 1, 5000);
            QCOMPARE(zpravy.at(0).at(0).toString(), hlaseni.arg(flac));
            QVERIFY(!prehravani.JeOtevreno());
            return;
        }
        QVERIFY2(prehravani.JeOtevreno(),
                 qPrintable(zpravy.isEmpty() ? QString() : zpravy.at(0).at(0).toString()));
        QCOMPARE(prehravani.Delka(), 1200);
        QVERIFY2(prehravani.ZobrazeniTextu().contains(QStringLiteral("Slova tónu")),
                 qPrintable(prehravani.ZobrazeniTextu()));
        QCOMPARE(zpravy.size(), 0);
    }

    // A stop while the file is being opened ends the playing; what the opening finds later is dropped.
    void zastavitBehemOtevirani() {
        QList<QPointer<TZvukovyVystup>> vystupy;
        TPrehravani prehravani(Sledovana(m_hodiny.Tovarna(), vystupy), false);
        prehravani.NastavitSkladby({Skladba(Fixtura("ton-cbr.mp3"))});
        QSignalSpy otevreno(&prehravani, &TPrehravani::Otevreno);
        QSignalSpy zpravy(&prehravani, &TPrehravani::Hlaseni);
        QSignalSpy konec(&prehravani, &TPrehravani::Konec);
        prehravani.Spustit();
        prehravani.Zastavit();
        QCOMPARE(konec.size(), 1);
        QCOMPARE(vystupy.size(), 1);
        QTRY_VERIFY(VseZruseno(vystupy));
        QCOMPARE(otevreno.size(), 0);
        QCOMPARE(zpravy.size(), 0);
        QVERIFY(!prehravani.JeOtevreno());
        QCOMPARE(prehravani.Stav(), TStav::Zastaveno);
    }

    // The controller may go while a long song is being opened: the opening's result finds nobody.
    void zanikBehemOtevirani() {
        const QString mp3 = m_slozka.filePath(QStringLiteral("Dlouhá.mp3"));
        ZapsatSoubor(mp3, DlouhaSkladba());
        QList<QPointer<TZvukovyVystup>> vystupy;
        for (int i = 0; i < 5; ++i) {
            auto prehravani = std::make_unique<TPrehravani>(Sledovana(m_hodiny.Tovarna(), vystupy), false);
            prehravani->NastavitSkladby({Skladba(mp3)});
            prehravani->Spustit();
        }
        // The openings end meanwhile, each on its own thread, and their outputs go.
        QCOMPARE(vystupy.size(), 5);
        QTRY_VERIFY_WITH_TIMEOUT(VseZruseno(vystupy), 10000);
        auto posledni = Spustene(false, mp3);
        QCOMPARE(posledni->Stav(), TStav::Hraje);
    }

    // A sound server that takes the connection and never answers: the output waits for it off the
    // calling thread, which stays free; a stop meanwhile ends the playing, and the late failure finds
    // nobody to tell.
    void zaseknutyServer() {
#ifdef KALVORA_ZVUK_QT
        QSKIP("Qt Multimedia's output is opened on the window's thread.");
#endif
        // Listens and never accepts: a connection waits in the backlog for an answer that never comes.
        const QByteArray cesta = QFile::encodeName(m_slozka.filePath(QStringLiteral("nemy-server")));
        const int server = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const QByteArray predtim = qgetenv("PULSE_SERVER");
        const auto uklid = qScopeGuard([&] {
            if (predtim.isNull())
                qunsetenv("PULSE_SERVER");
            else
                qputenv("PULSE_SERVER", predtim);
            ::close(server);
        });
        sockaddr_un adresa{};
        adresa.sun_family = AF_UNIX;
        QVERIFY(size_t(cesta.size()) < sizeof(adresa.sun_path));
        std::copy(cesta.begin(), cesta.end(), adresa.sun_path);
        QCOMPARE(::bind(server, reinterpret_cast<const sockaddr*>(&adresa), sizeof(adresa)), 0);
        QCOMPARE(::listen(server, 4), 0);
        qputenv("PULSE_SERVER", "unix:" + cesta);
        QList<QPointer<TZvukovyVystup>> vystupy;
        TPrehravani prehravani(Sledovana({}, vystupy), false);
        prehravani.NastavitSkladby({Skladba(Fixtura("ton-cbr.mp3"))});
        QSignalSpy zpravy(&prehravani, &TPrehravani::Hlaseni);
        QSignalSpy konec(&prehravani, &TPrehravani::Konec);
        prehravani.Spustit();
        bool udalosti = false;
        QTimer::singleShot(100, &prehravani, [&] { udalosti = true; });
        QTest::qWait(500);
        QVERIFY(udalosti);
        QCOMPARE(prehravani.Stav(), TStav::Oteviram);
        prehravani.Zastavit();
        QCOMPARE(konec.size(), 1);
        // The output gives up on the server after a while; its result is dropped with it.
        QCOMPARE(vystupy.size(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(VseZruseno(vystupy), 10000);
        QCOMPARE(zpravy.size(), 0);
        QVERIFY(!prehravani.JeOtevreno());
    }

    // The song's lyrics and their timing session are the controller's, one per song: the keys of
    // tapping act only while the song is open and the playing is not over.
    void casovani() {
        ZapsatSoubor(m_slozka.filePath(QStringLiteral("Tón.txt")), "Tón\n===\n\nPrvní\nDruhá\n");
        const auto prehravani = Spustene(false);
        QCOMPARE(prehravani->ZobrazeniTextu(), QStringLiteral("Tón\n===\n\nPrvní\nDruhá\n"));
        QVERIFY(prehravani->Casovani());
        QSignalSpy zmeny(prehravani.get(), &TPrehravani::CasovaniZmeneno);
        QSignalSpy posun(prehravani.get(), &TPrehravani::PosunCasovani);
        // Untimed lyrics cannot be shifted.
        prehravani->PosunoutCasovani(1);
        QCOMPARE(zmeny.size(), 0);
        m_hodiny.Posunout(500);
        prehravani->Oznacit();
        QCOMPARE(zmeny.size(), 1);
        QVERIFY(prehravani->Casovani()->Text().JeCasovany());
        QCOMPARE(prehravani->ZmenenaCasovani().size(), 1);
        prehravani->PosunoutCasovani(3);
        QCOMPARE(zmeny.size(), 2);
        QCOMPARE(posun.at(0).at(0).toString(), QStringLiteral("Posun časování: +0,3 s"));
        prehravani->PosunoutCasovani(-3);
        prehravani->VratitOznaceni();
        QCOMPARE(zmeny.size(), 4);
        QCOMPARE(prehravani->ZmenenaCasovani().size(), 0);
        prehravani->Oznacit();
        prehravani->Zastavit();
        prehravani->Oznacit();
        prehravani->VratitOznaceni();
        QCOMPARE(zmeny.size(), 5);
        QCOMPARE(prehravani->ZmenenaCasovani().size(), 1);
    }

    // A tap closer than 80 ms of the clock to the one before is a key or a pedal that bounced, at any
    // tempo of the song: it stamps nothing. Backspace or a seek between makes the next tap one of its own. A
    // tap with no line left says so. Steps: "t" a tap, "+N" the clock N ms on, "zpet" Backspace, "o:N" a seek
    // by N ms.
    void odskok_data() {
        QTest::addColumn<QStringList>("kroky");
        QTest::addColumn<int>("zmen");       // of the timing
        QTest::addColumn<int>("upozorneni"); // that every line is stamped
        QTest::addColumn<int>("tempo");
        QTest::newRow("79 ms apart") << QStringList{"t", "+79", "t"} << 1 << 0 << 100;
        QTest::newRow("80 ms apart") << QStringList{"t", "+80", "t"} << 2 << 0 << 100;
        QTest::newRow("79 ms apart at 150 %") << QStringList{"t", "+79", "t"} << 1 << 0 << 150;
        QTest::newRow("80 ms apart at 150 %") << QStringList{"t", "+80", "t"} << 2 << 0 << 150;
        QTest::newRow("78 ms apart at 50 %") << QStringList{"t", "+78", "t"} << 1 << 0 << 50;
        QTest::newRow("80 ms apart at 50 %") << QStringList{"t", "+80", "t"} << 2 << 0 << 50;
        QTest::newRow("bounces counted from the tap")
            << QStringList{"t", "+50", "t", "+50", "t"} << 2 << 0 << 100;
        QTest::newRow("Backspace between") << QStringList{"t", "+10", "zpet", "t"} << 3 << 0 << 100;
        QTest::newRow("a seek between") << QStringList{"t", "o:10", "t"} << 2 << 0 << 100;
        QTest::newRow("past the last line")
            << QStringList{"t", "+100", "t", "+100", "t", "+10", "t"} << 2 << 1 << 100;
    }
    void odskok() {
        QFETCH(QStringList, kroky);
        QFETCH(int, zmen);
        QFETCH(int, upozorneni);
        QFETCH(int, tempo);
        ZapsatSoubor(m_slozka.filePath(QStringLiteral("Tón.txt")), "Tón\n===\n\nPrvní\nDruhá\n");
        const auto prehravani = Spustene(false);
        prehravani->NastavitLadeni({0, tempo});
        m_hodiny.Posunout(300);
        QSignalSpy zmeny(prehravani.get(), &TPrehravani::CasovaniZmeneno);
        QSignalSpy upozorneni_(prehravani.get(), &TPrehravani::Upozorneni);
        for (const QString& krok : kroky) {
            if (krok == QLatin1String("t"))
                prehravani->Oznacit();
            else if (krok == QLatin1String("zpet"))
                prehravani->VratitOznaceni();
            else if (krok.startsWith(u'+'))
                m_hodiny.Posunout(krok.mid(1).toLongLong());
            else if (krok.startsWith(QLatin1String("o:")))
                prehravani->PosunoutO(krok.mid(2).toLongLong());
        }
        QCOMPARE(zmeny.size(), zmen);
        QCOMPARE(upozorneni_.size(), upozorneni);
        if (upozorneni)
            QCOMPARE(upozorneni_.at(0).at(0).toString(), QStringLiteral("Všechny řádky jsou označené"));
    }

    // The course of the lyrics comes made with them, once, for the lyrics as read: not after a stamp.
    void prubehSTextem_data() {
        QTest::addColumn<bool>("oznacit");
        QTest::newRow("as read") << false;
        QTest::newRow("after a stamp") << true;
    }
    void prubehSTextem() {
        QFETCH(bool, oznacit);
        ZapsatSoubor(m_slozka.filePath(QStringLiteral("Tón.txt")),
                     "[00:01.00]První\n[00:05.00]Druhá\nTřetí\n");
        const auto prehravani = Spustene(false);
        if (oznacit) {
            m_hodiny.Posunout(6000);
            prehravani->Oznacit();
            QVERIFY(!prehravani->VzitPrubeh());
            return;
        }
        const std::unique_ptr<TPrubehTextu> prubeh = prehravani->VzitPrubeh();
        QVERIFY(prubeh);
        QCOMPARE(prubeh->Vyskyty(), TPrubehTextu(prehravani->Casovani()->Text()).Vyskyty());
        QCOMPARE(prubeh->Vyskyty().size(), 2);
        QVERIFY(!prehravani->VzitPrubeh());
    }

    // Without a lyrics file there is the note and nothing to time.
    void bezTextu() {
        const auto prehravani = Spustene(false);
        QVERIFY(prehravani->ZobrazeniTextu().startsWith(QStringLiteral("Soubor s texty nebyl nalezen.")));
        QVERIFY(!prehravani->Casovani());
        m_hodiny.Posunout(500);
        QSignalSpy zmeny(prehravani.get(), &TPrehravani::CasovaniZmeneno);
        prehravani->Oznacit();
        QCOMPARE(zmeny.size(), 0);
    }

    // The desktop's media controls follow the controller's song and state, and their commands reach it.
    void ovladaniPlochy() {
        TMpris mpris(QDBusConnection(QStringLiteral("zadna-sbernice")), nullptr);
        const auto prehravani = Spustene(false);
        PropojitSPrehravanim(mpris, *prehravani);
        QCOMPARE(mpris.Skladba(), QStringLiteral("Tón"));
        QCOMPARE(mpris.Stav(), TStavPrehravani::Hraje);
        prehravani->PrepnoutPauzu();
        QCOMPARE(mpris.Stav(), TStavPrehravani::Pozastaveno);
        emit mpris.Prehrat();
        QCOMPARE(prehravani->Stav(), TStav::Hraje);
        QCOMPARE(mpris.Stav(), TStavPrehravani::Hraje);
        emit mpris.Pozastavit();
        QCOMPARE(prehravani->Stav(), TStav::Pozastaveno);
        QSignalSpy konec(prehravani.get(), &TPrehravani::Konec);
        emit mpris.Zastavit();
        QCOMPARE(konec.size(), 1);
        QCOMPARE(mpris.Stav(), TStavPrehravani::Zastaveno);
    }
};

QTEST_MAIN(TestPrehravani)
#include "tst_prehravani.moc"
