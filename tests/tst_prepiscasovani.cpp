/*
 * Tests how new time tags and a new offset are written into the raw bytes of a lyrics file. Rows
 * give the old bytes, a map from line number to new tags, the offset and the exact bytes expected
 * back, so they also pin down what has to stay untouched: encoding, line ends, spelling and stray
 * bytes. A second test sends rewritten bytes through the reader and checks that times, texts and
 * offset survive the round trip.
 */
#include "texty/CasovanyText.h"
#include "texty/PrepisCasovani.h"

#include <QTest>

using TZnackyRadku = QMap<int, TNoveZnacky>;
// The alias keeps the comma of QMap's arguments out of the macro, which takes a single argument;
// the registration lets QTest hold the map in a column.
Q_DECLARE_METATYPE(TZnackyRadku)

class TestPrepisCasovani : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Keys of radky count lines from 0 in the old file, headers and blank lines included. A value
    // holds the new times in milliseconds and, where given, a second number by which the line's
    // word tags move; 12340 is written as [00:12.34].
    void prepis_data() {
        QTest::addColumn<QByteArray>("puvodni");
        QTest::addColumn<TZnackyRadku>("radky");
        QTest::addColumn<qint64>("posun");
        QTest::addColumn<QByteArray>("novy");

        QTest::newRow("nothing to change") << QByteArray("[offset:+500]\r\n[0:01]a\n") << TZnackyRadku{}
                                           << qint64(500) << QByteArray("[offset:+500]\r\n[0:01]a\n");
        QTest::newRow("UTF-8 template, LF")
            << QByteArray("P\xC3\xADse\xC5\x88\n=====\n\nList\xC3\xAD\n  pad\xC3\xA1\n")
            << TZnackyRadku{{3, {{12340}}}, {4, {{15000}}}} << qint64(0)
            << QByteArray("P\xC3\xADse\xC5\x88\n=====\n\n[00:12.34]List\xC3\xAD\n[00:15.00]  pad\xC3\xA1\n");
        QTest::newRow("Windows-1250, CR LF, offset after the template header")
            << QByteArray("P\xEDse\xF2\r\n=====\r\n\r\nList\xED\r\n") << TZnackyRadku{{3, {{2000}}}}
            << qint64(-300)
            << QByteArray("P\xEDse\xF2\r\n=====\r\n[offset:-300]\r\n\r\n[00:02.00]List\xED\r\n");
        // The last line has no line end, so one is put before the offset and none after it.
        QTest::newRow("a header that ends the file")
            << QByteArray("Kometa\n======") << TZnackyRadku{} << qint64(100)
            << QByteArray("Kometa\n======\n[offset:100]");
        QTest::newRow("no header: the offset goes first, after the byte-order mark")
            << QByteArray("\xEF\xBB\xBF[00:01.00]\xC5\xBD") << TZnackyRadku{} << qint64(100)
            << QByteArray("\xEF\xBB\xBF[offset:100]\r\n[00:01.00]\xC5\xBD");
        QTest::newRow("the offset replaced where it stands")
            << QByteArray("[ar:X]\n[ti:\xC5\xA0] [offset:+500] \n[00:01.00]a") << TZnackyRadku{}
            << qint64(-200) << QByteArray("[ar:X]\n[ti:\xC5\xA0] [offset:-200] \n[00:01.00]a");
        QTest::newRow("an offset of 0 takes its line away")
            << QByteArray("[offset:500]\r\n[00:01.00]a\r\n") << TZnackyRadku{} << qint64(0)
            << QByteArray("[00:01.00]a\r\n");
        QTest::newRow("an offset of 0 leaves the other headers of its line")
            << QByteArray("[ar:X][offset:500]\n[00:01.00]a") << TZnackyRadku{} << qint64(0)
            << QByteArray("[ar:X]\n[00:01.00]a");
        // Taking the 500 out would put the 20 behind it in force, so the tag is set to 0 instead.
        QTest::newRow("an offset of 0 stays where another one would count")
            << QByteArray("[offset:500][offset:20]\n[offset:7]\n") << TZnackyRadku{} << qint64(0)
            << QByteArray("[offset:0][offset:20]\n[offset:7]\n");
        QTest::newRow("the last line's offset goes with the line end before it")
            << QByteArray("[00:01.00]a\n[offset:500]") << TZnackyRadku{} << qint64(0)
            << QByteArray("[00:01.00]a");
        QTest::newRow("every old tag of a line replaced, the others kept")
            << QByteArray("[0:01]a\n[00:12.00] [00:45.5]Refr\xE9n\n[0:50]b") << TZnackyRadku{{1, {{30000}}}}
            << qint64(0) << QByteArray("[0:01]a\n[00:30.00]Refr\xE9n\n[0:50]b");
        // The word tags move by the given 2000 ms: 10.505 becomes 12.505, written in hundredths as
        // 12.50, and 0:11 becomes 00:13.00.
        QTest::newRow("word tags move with their line")
            << QByteArray("[00:10.00]<00:10.00>Li <00:10.505>pa<0:11>\n")
            << TZnackyRadku{{0, {{12000}, 2000}}} << qint64(0)
            << QByteArray("[00:12.00]<00:12.00>Li <00:12.50>pa<00:13.00>\n");
        QTest::newRow("CR line ends") << QByteArray("a\rb\r") << TZnackyRadku{{1, {{1000}}}} << qint64(0)
                                      << QByteArray("a\r[00:01.00]b\r");
        // Without explicit lengths QByteArray would stop at the NUL. The 7 counts six bytes and
        // the literal's own closing NUL; the ten characters of the tag make it 17.
        QTest::newRow("what follows a NUL stays") << QByteArray("a\n\0b\nc", 7) << TZnackyRadku{{0, {{1000}}}}
                                                  << qint64(0) << QByteArray("[00:01.00]a\n\0b\nc", 17);
        QTest::newRow("indentation, tags of other programs and headers of lyrics services stay")
            << QByteArray("[id:$00000000]\r\n[ AR : X ]\r\n[tool:Y]\r\n "
                          "\t[0:5]a\r\n\t[2:05.1234]b\r\n[Refr\xE9n]\r\n")
            << TZnackyRadku{{4, {{9000}}}, {5, {{3000}}}} << qint64(0)
            << QByteArray("[id:$00000000]\r\n[ AR : X ]\r\n[tool:Y]\r\n "
                          "\t[0:5]a\r\n\t[00:09.00]b\r\n[00:03.00][Refr\xE9n]\r\n");
        QTest::newRow("an offset in capitals with blanks replaced where it stands")
            << QByteArray("[ti:X]\n [ OFFSET : +500 ]\n[00:01.00]a") << TZnackyRadku{} << qint64(-200)
            << QByteArray("[ti:X]\n [offset:-200]\n[00:01.00]a");
        QTest::newRow("word times in square brackets move in them")
            << QByteArray("[00:05.00]hello [00:06.00]world <00:06.5>!\n") << TZnackyRadku{{0, {{7000}, 2000}}}
            << qint64(0) << QByteArray("[00:07.00]hello [00:08.00]world <00:08.50>!\n");
        QTest::newRow("UTF-16 LE: its mark, its units and an odd last byte stay")
            << QByteArray("\xFF\xFEx\x00\r\x00\n\x00\x3D\xD8\x00\xDE\x01\xD8\n\x00\x00\x00z", 19)
            << TZnackyRadku{{1, {{1000}}}} << qint64(20)
            << QByteArray(
                   "\xFF\xFE[\x00o\x00\x66\x00\x66\x00s\x00\x65\x00t\x00:\x00\x32\x00\x30\x00]"
                   "\x00\r\x00\n\x00"
                   "x\x00\r\x00\n\x00[\x00\x30\x00\x30\x00:\x00\x30\x00\x31\x00.\x00\x30\x00\x30\x00]\x00"
                   "\x3D\xD8\x00\xDE\x01\xD8\n\x00\x00\x00z",
                   65);
        QTest::newRow("UTF-16 BE: a stamp and the word tags")
            << QByteArray("\xFE\xFF\x00[\x00\x30\x00:\x00\x31\x00]\x00<\x00\x30\x00:\x00\x31\x00>\x01\x7D",
                          24)
            << TZnackyRadku{{0, {{2000}, 1000}}} << qint64(0)
            << QByteArray("\xFE\xFF\x00[\x00\x30\x00\x30\x00:\x00\x30\x00\x32\x00.\x00\x30\x00\x30\x00]"
                          "\x00<\x00\x30\x00\x30\x00:\x00\x30\x00\x32\x00.\x00\x30\x00\x30\x00>\x01\x7D",
                          44);
        QTest::newRow("several tags and an offset on the first line")
            << QByteArray("a\nb") << TZnackyRadku{{0, {{1000, 61000}}}} << qint64(40)
            << QByteArray("[offset:40]\n[00:01.00][01:01.00]a\nb");
    }
    void prepis() {
        QFETCH(QByteArray, puvodni);
        QFETCH(TZnackyRadku, radky);
        QFETCH(qint64, posun);
        QFETCH(QByteArray, novy);
        QCOMPARE(PrepsatCasovani(puvodni, radky, posun), novy);
    }

    // What the rewriter writes is read back as the times it was given.
    void zpetneCteni() {
        // The literal is split after \x9E because the d that follows is a hex digit and would join
        // the escape.
        const QByteArray puvodni("Kometa\r\n======\r\n\r\nLet\xED\r\n  ke hv\xEC\x9E"
                                 "d\xE1m\r\n\r\n[01:00.00]Konec\r\n");
        const TZnackyRadku radky{{3, {{4560}}}, {4, {{9990, 70010}}}, {6, {{83000}}}};
        const TCasovanyText text = RozebratCasovanySoubor(PrepsatCasovani(puvodni, radky, -1234));
        QCOMPARE(text.Posun, -1234);
        // The new offset line is a header line; without it the lines are those of the old file.
        QList<TRadekTextu> zobrazene;
        for (const TRadekTextu& radek : text.Radky)
            if (radek.Druh != TDruhRadku::Hlavicka)
                zobrazene.append(radek);
        const TCasovanyText stary = RozebratCasovanySoubor(puvodni);
        // A failed comparison leaves the test, so the loop below can index both lists with the
        // same r.
        QCOMPARE(zobrazene.size(), stary.Radky.size());
        for (int r = 0; r < zobrazene.size(); ++r) {
            QCOMPARE(zobrazene[r].Text, stary.Radky[r].Text);
            QCOMPARE(zobrazene[r].Casy, radky.contains(r) ? radky[r].Casy : stary.Radky[r].Casy);
        }
    }
};

// The test handles bytes and text, so a QCoreApplication without a display is enough.
QTEST_GUILESS_MAIN(TestPrepisCasovani)
#include "tst_prepiscasovani.moc"
