/*
 * Checks what the course of timed lyrics answers for a position in the song: the state of each
 * line, the current line, the count-in, how many characters are filled and when the next change
 * comes. Text is parsed by RozebratCasovanySoubor and a TPrubehTextu is built from the result;
 * positions are passed in as milliseconds, so no clock or playback is involved. Several tests
 * share the song Pisen and name its lines by the numbers beside it, so a line added there shifts
 * their expected values. The later tests compare answers with each other: positions sampled up to
 * the next change, and a course changed in place against one built anew.
 */
#include "texty/CasovanyText.h"
#include "texty/PrubehTextu.h"

#include <QTest>

#include <algorithm>

namespace {

// A song with what the course of timed lyrics has to handle: a template header, a first line 10 s in,
// an empty timed line, an untimed label, a repeated chorus line, word tags and a long pause.
const char* const Pisen = "Kometa\n"                                             // 0
                          "======\n"                                             // 1
                          "\n"                                                   // 2
                          "[00:10.00]Letí kometa\n"                              // 3
                          "[00:13.00]nad krajinou\n"                             // 4
                          "[00:16.00]\n"                                         // 5
                          "Refrén:\n"                                            // 6
                          "[00:22.00][00:40.00]Hvězdy září\n"                    // 7
                          "[00:25.00]<00:25.00>až <00:25.50>do <00:26.00>rána\n" // 8
                          "[00:30.00]tma\n"                                      // 9
                          "[00:38.50]zas";                                       // 10

// The parsed lyrics are a temporary that ends with this statement, so the course has to keep
// whatever it needs from them itself.
TPrubehTextu Prubeh(const char* text = Pisen) {
    return TPrubehTextu(RozebratCasovanySoubor(QByteArray(text)));
}

// Writes the states of the first radku lines as one string. The number behind the state picks the
// letter, so the enumeration has to stay in the order upcoming, current, sung.
QString Stavy(const TPrubehTextu& prubeh, int radku, qint64 p) {
    QString stavy;
    for (int r = 0; r < radku; ++r)
        stavy += "nAz"[int(prubeh.Stav(r, p))];
    return stavy;
}

} // namespace

class TestPrubehTextu : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // States: n upcoming, A current, z sung; one letter per line.
    void aktualniRadek_data() {
        QTest::addColumn<qint64>("p");
        QTest::addColumn<int>("kotva");
        QTest::addColumn<int>("aktualni");
        QTest::addColumn<QString>("stavy");
        QTest::newRow("before the first line") << qint64(0) << -1 << -1 << "nnnnnnnnnnn";
        QTest::newRow("just before it") << qint64(9999) << -1 << -1 << "nnnnnnnnnnn";
        QTest::newRow("on a line") << qint64(10000) << 3 << 3 << "zzzAnnnnnnn";
        QTest::newRow("between lines") << qint64(12000) << 3 << 3 << "zzzAnnnnnnn";
        QTest::newRow("the next line") << qint64(13000) << 4 << 4 << "zzzzAnnnnnn";
        QTest::newRow("an empty timed line ends it") << qint64(16000) << 5 << -1 << "zzzzzznnnnn";
        QTest::newRow("the label goes with the line below") << qint64(22000) << 7 << 7 << "zzzzzzzAnnn";
        QTest::newRow("word tags") << qint64(25000) << 8 << 8 << "zzzzzzzzAnn";
        QTest::newRow("the chorus again") << qint64(40000) << 7 << 7 << "zzzzzzzAzzz";
        // Nothing follows the last occurrence at 40 s, so it stays current however far the
        // position goes.
        QTest::newRow("after the last line") << qint64(600000) << 7 << 7 << "zzzzzzzAzzz";
        QTest::newRow("before the song") << qint64(-500) << -1 << -1 << "nnnnnnnnnnn";
    }
    void aktualniRadek() {
        QFETCH(qint64, p);
        QFETCH(int, kotva);
        QFETCH(int, aktualni);
        QFETCH(QString, stavy);
        const TPrubehTextu prubeh = Prubeh();
        QCOMPARE(prubeh.Kotva(p), kotva);
        QCOMPARE(prubeh.Aktualni(p), aktualni);
        QCOMPARE(Stavy(prubeh, 11, p), stavy);
    }

    // Shown in file order, sung in time order; the offset moves everything, a positive one earlier.
    void poradiAPosun_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<qint64>("p");
        QTest::addColumn<int>("aktualni");
        QTest::addColumn<QString>("stavy");
        // The line that is lower in the file is sung first, so the upper one is still upcoming
        // while the lower is current.
        QTest::newRow("out of order, first sung")
            << QByteArray("[00:20.00]b\n[00:10.00]a") << qint64(10000) << 1 << "nA";
        QTest::newRow("out of order, then")
            << QByteArray("[00:20.00]b\n[00:10.00]a") << qint64(20000) << 0 << "Az";
        // Both lines are current, but Aktualni can name only one and gives the first in the file.
        QTest::newRow("equal times: sung together, the first line's words fill")
            << QByteArray("[00:10.00]a\n[00:10.00]b") << qint64(10000) << 0 << "AA";
        QTest::newRow("a translation under each line")
            << QByteArray("[00:10.00]Letí\n[00:10.00]It flies\n[00:12.00]kometa\n[00:12.00]a comet")
            << qint64(12500) << 2 << "zzAA";
        QTest::newRow("two voices, one of them repeated")
            << QByteArray("[00:05.00][00:20.00]a\n[00:10.00]b\n[00:20.00]c\n[00:30.00]d") << qint64(20000)
            << 0 << "AzAn";
        // The empty line comes after b in the file and shares its time, so b is ended at once and
        // is never current at this position. In the next row the empty line stands first and b is
        // sung.
        QTest::newRow("an equal time of an empty line ends them all")
            << QByteArray("[00:05.00]a\n[00:10.00]b\n[00:10.00]") << qint64(10000) << -1 << "zzz";
        QTest::newRow("a line sung at the same time as an empty one before it")
            << QByteArray("[00:10.00]\n[00:10.00]b") << qint64(10000) << 1 << "zA";
        QTest::newRow("positive offset: earlier")
            << QByteArray("[offset:+500]\n[00:10.00]a") << qint64(9500) << 1 << "zA";
        QTest::newRow("positive offset: not yet")
            << QByteArray("[offset:+500]\n[00:10.00]a") << qint64(9499) << -1 << "nn";
        QTest::newRow("negative offset: later")
            << QByteArray("[offset:-500]\n[00:10.00]a") << qint64(10499) << -1 << "nn";
    }
    void poradiAPosun() {
        QFETCH(QByteArray, text);
        QFETCH(qint64, p);
        QFETCH(int, aktualni);
        QFETCH(QString, stavy);
        const TPrubehTextu prubeh(RozebratCasovanySoubor(text));
        QCOMPARE(prubeh.Aktualni(p), aktualni);
        // The length of the expected string decides how many lines are asked for, so a row needs
        // one letter per line of its text.
        QCOMPARE(Stavy(prubeh, int(stavy.size()), p), stavy);
    }

    void odpocet_data() {
        QTest::addColumn<qint64>("p");
        QTest::addColumn<int>("radek");
        QTest::addColumn<int>("tecky");
        // The dots are the seconds left, rounded up and at most three: 10000 ms gives 3, 2001 ms
        // still 3, 2000 ms gives 2, and the last millisecond still 1.
        QTest::newRow("a first line 10 s in: from the start") << qint64(0) << 3 << 3;
        QTest::newRow("three dots until its last 2 s") << qint64(7999) << 3 << 3;
        QTest::newRow("one goes") << qint64(8000) << 3 << 2;
        QTest::newRow("another") << qint64(9000) << 3 << 1;
        QTest::newRow("the last one") << qint64(9999) << 3 << 1;
        QTest::newRow("gone when the line comes") << qint64(10000) << -1 << 0;
        // The gap from 10 s to 13 s is too short for a count-in. Without one the answer is line -1
        // with no dots.
        QTest::newRow("3 s: none") << qint64(12000) << -1 << 0;
        // The next timed line is the empty one at 16 s; there is nothing to come in on, so the
        // count waits until that line has passed.
        QTest::newRow("an empty line is not counted in") << qint64(13000) << -1 << 0;
        QTest::newRow("6 s after an empty line") << qint64(16000) << 7 << 3;
        QTest::newRow("after an empty line, counting") << qint64(20500) << 7 << 2;
        QTest::newRow("8.5 s after a line") << qint64(30000) << 10 << 3;
        QTest::newRow("8.5 s after a line, 2 s left") << qint64(36500) << 10 << 2;
        QTest::newRow("1.5 s: none") << qint64(39000) << -1 << 0;
    }
    void odpocet() {
        QFETCH(qint64, p);
        QFETCH(int, radek);
        QFETCH(int, tecky);
        const TPrubehTextu prubeh = Prubeh();
        QCOMPARE(prubeh.Odpocet(p), (TPrubehTextu::TOdpocet{radek, tecky}));
        // MaOdpocet tells whether a line has a count-in at all, whatever the position, which is
        // why it takes no time.
        if (radek >= 0)
            QVERIFY(prubeh.MaOdpocet(radek));
        for (const int bez : {4, 5, 8, 9})
            QVERIFY(!prubeh.MaOdpocet(bez));
    }

    // A word fills as a whole when its time comes.
    void vyplneni_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<qint64>("p");
        QTest::addColumn<int>("znaku");
        const QByteArray pisen(Pisen);
        // The answer -1 means there is no fill by words, which differs from 0 characters filled.
        QTest::newRow("a line without word tags") << pisen << qint64(24000) << -1;
        QTest::newRow("the first word") << pisen << qint64(25000) << 3;
        QTest::newRow("just before the second") << pisen << qint64(25499) << 3;
        QTest::newRow("the second word") << pisen << qint64(25500) << 6;
        QTest::newRow("the last word") << pisen << qint64(26000) << 10;
        QTest::newRow("until the next line") << pisen << qint64(29999) << 10;
        const QByteArray pred("[00:10.00]Ach <00:11.00>jo\n[00:20.00]x");
        QTest::newRow("text before the first word tag comes with the line") << pred << qint64(10000) << 4;
        QTest::newRow("then the word") << pred << qint64(11000) << 6;
        const QByteArray refren("[00:10.00][00:20.00]<00:10.00>la <00:10.50>la\n[00:15.00]x");
        // The word tags are written for the first occurrence at 10 s. In the one at 20 s they are
        // 10 s later, so the second word fills at 20500 and not at 10500.
        QTest::newRow("a repetition sings its words as much later") << refren << qint64(20499) << 3;
        QTest::newRow("its second word") << refren << qint64(20500) << 5;
        // At 11500 the time of c has come but that of b has not. Filling stops at the first word
        // still to come, so only "a " counts and c does not jump ahead.
        const QByteArray poradi("[00:10.00]<00:10.00>a <00:12.00>b <00:11.00>c\n[00:20.00]x");
        QTest::newRow("words fill in their order") << poradi << qint64(11500) << 2;
        // A square-bracket time inside a line serves as a word time as well: "Le" is 2 characters,
        // "tí " makes 5 and "ko" 7. The third line has word tags too, but the first line's are
        // used.
        const QByteArray preklad(
            "[00:10.00]Le<00:10.50>tí [00:11.00]ko\n[00:10.00]It flies\n[00:10.00]<00:10.00>tr");
        QTest::newRow("lines sung together: the first one's words") << preklad << qint64(10500) << 5;
        QTest::newRow("lines sung together: its inline word time") << preklad << qint64(11000) << 7;
        QTest::newRow("an empty line has nothing to fill")
            << QByteArray("[00:10.00]<00:10.00>") << qint64(10500) << -1;
    }
    void vyplneni() {
        QFETCH(QByteArray, text);
        QFETCH(qint64, p);
        QFETCH(int, znaku);
        const TPrubehTextu prubeh(RozebratCasovanySoubor(text));
        QCOMPARE(prubeh.Vyplneno(p), znaku);
    }

    void dalsiZmena_data() {
        QTest::addColumn<qint64>("p");
        QTest::addColumn<qint64>("zmena");
        // The first thing to change is a dot of the count-in, which goes 2 s before the line at 10
        // s, so the answer is 8000 and not 10000.
        QTest::newRow("the count-in") << qint64(0) << qint64(8000);
        QTest::newRow("its last dot") << qint64(9000) << qint64(10000);
        QTest::newRow("the next line") << qint64(10000) << qint64(13000);
        QTest::newRow("the empty line") << qint64(13000) << qint64(16000);
        // The next line comes at 22 s, but its count-in loses the first dot at 20 s.
        QTest::newRow("a count-in after it") << qint64(16000) << qint64(20000);
        QTest::newRow("the next word") << qint64(25100) << qint64(25500);
        QTest::newRow("after the last word") << qint64(26000) << qint64(30000);
        QTest::newRow("nothing more") << qint64(40000) << TPrubehTextu::Nikdy;
    }
    void dalsiZmena() {
        QFETCH(qint64, p);
        QFETCH(qint64, zmena);
        QCOMPARE(Prubeh().DalsiZmena(p), zmena);
    }

    // Between p and the next change nothing that is shown changes: a view that sleeps until then misses
    // nothing.
    void nicSeNezmeniPredDalsiZmenou() {
        const TPrubehTextu prubeh = Prubeh();
        // Joins every answer a view draws from into one string, so two positions can be compared
        // at once. There are at most three dots, so line times ten plus dots keeps the two numbers
        // apart.
        auto stav = [&](qint64 p) {
            const TPrubehTextu::TOdpocet odpocet = prubeh.Odpocet(p);
            return QStringLiteral("%1 %2 %3 %4 %5")
                .arg(prubeh.Kotva(p))
                .arg(prubeh.Aktualni(p))
                .arg(Stavy(prubeh, 11, p))
                .arg(odpocet.Radek * 10 + odpocet.Tecky)
                .arg(prubeh.Vyplneno(p));
        };
        // A step of 37 ms does not divide a second, so the samples fall at ever different
        // distances from the times in the song, from before its start to past its last line.
        for (qint64 p = -100; p < 45000; p += 37) {
            const qint64 zmena = prubeh.DalsiZmena(p);
            // The change must lie strictly ahead; an answer equal to p would wake a sleeping view
            // again and again without getting further.
            QVERIFY(zmena > p);
            // This is the last millisecond before the change. Nikdy is cut to 50000, past the
            // song's last change at 40 s, so that a real position can be compared.
            const qint64 pred = std::min<qint64>(zmena, 50000) - 1;
            QVERIFY2(stav(p) == stav(pred), qPrintable(QStringLiteral("%1 to %2").arg(p).arg(pred)));
        }
    }

    // A course changed line by line (a stamp, a stamp taken back) or by its offset (a shift) answers as a
    // course made anew of the changed lyrics, and names the lines that got or lost a count-in.
    void zmena_data() {
        QTest::addColumn<int>("radek"); // -1: the offset
        QTest::addColumn<QString>("novy");
        QTest::newRow("a label stamped before the chorus") << 6 << "[00:19.00]Refrén:";
        QTest::newRow("a line moved before the first") << 9 << "[00:05.00]tma";
        QTest::newRow("the empty line gets words") << 5 << "[00:16.00]<00:16.00>ha <00:17.00>ha";
        QTest::newRow("a stamp taken back: untimed again") << 4 << "nad krajinou";
        QTest::newRow("the chorus sung once") << 7 << "[00:22.00]Hvězdy září";
        QTest::newRow("the words' line later") << 8 << "[00:35.00]<00:25.00>až <00:25.50>do <00:26.00>rána";
        QTest::newRow("earlier by the offset") << -1 << "5000";
        QTest::newRow("later by the offset") << -1 << "-3000";
    }
    void zmena() {
        QFETCH(int, radek);
        QFETCH(QString, novy);
        const TCasovanyText stary = RozebratCasovanySoubor(QByteArray(Pisen));
        TCasovanyText text = stary;
        TPrubehTextu zmeneny(stary);
        QList<int> zmenene;
        if (radek >= 0) {
            // The same parsed line goes into the copy of the lyrics and into the changed course;
            // the course built from that copy is what the changed one has to match.
            text.Radky[radek] = RozebratCasovanyText(novy).Radky.first();
            zmenene = zmeneny.ZmenitRadek(radek, text.Radky[radek]);
        } else {
            text.Posun = novy.toLongLong();
            zmenene = zmeneny.ZmenitPosun(text.Posun);
        }
        // Built from the untouched lyrics, so that the count-ins before and after can be told
        // apart; zmeneny no longer holds the old state.
        const TPrubehTextu predtim(stary);
        const TPrubehTextu znovu(text);
        QCOMPARE(zmeneny.Vyskyty(), znovu.Vyskyty());
        QList<int> odpocty;
        for (int r = 0; r < text.Radky.size(); ++r)
            if (predtim.MaOdpocet(r) != znovu.MaOdpocet(r))
                odpocty.append(r);
        // The expected list is gathered in line order, while the order in which the change names
        // its lines is not part of what is tested.
        std::sort(zmenene.begin(), zmenene.end());
        QCOMPARE(zmenene, odpocty);
        for (qint64 p = -100; p < 45000; p += 37) {
            QCOMPARE(Stavy(zmeneny, 11, p), Stavy(znovu, 11, p));
            QCOMPARE(zmeneny.Vyplneno(p), znovu.Vyplneno(p));
            QCOMPARE(zmeneny.DalsiZmena(p), znovu.DalsiZmena(p));
            QCOMPARE(zmeneny.Odpocet(p), znovu.Odpocet(p));
        }
    }

    // A line of fifty thousand tags fills word by word as a short one does: the fill is found by a search,
    // not by going through the words.
    void mnohoSlov() {
        // One line sung from 1 s, with a word of two characters each 10 ms: word i comes at 1000 +
        // 10 * i.
        QByteArray radek = "[00:01.00]";
        for (int i = 0; i < 50000; ++i)
            radek += ZnackaSlova(1000 + i * 10) + "w ";
        const TPrubehTextu prubeh(RozebratCasovanySoubor(radek + "\n[09:00.00]x"));
        QCOMPARE(prubeh.Vyplneno(1000), 2);
        // Position 251005 is 5 ms after word 25000. Counting from 0, that makes 25001 words, or
        // 50002 characters, and the next change is the word at 251010.
        QCOMPARE(prubeh.Vyplneno(1000 + 25000 * 10 + 5), 25001 * 2);
        QCOMPARE(prubeh.DalsiZmena(1000 + 25000 * 10 + 5), 1000 + 25001 * 10);
        // The last word comes at 500990, so the whole line is filled in the millisecond before x
        // begins at 540000.
        QCOMPARE(prubeh.Vyplneno(9 * 60000 - 1), 50000 * 2);
    }
};

QTEST_GUILESS_MAIN(TestPrubehTextu)
#include "tst_prubehtextu.moc"
