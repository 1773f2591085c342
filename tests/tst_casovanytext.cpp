/*
 * Checks the reading of lyrics files: the splitting of bytes into lines, times, word times and an
 * offset, and the writing of time tags. Most checks are tables; for whole files, Popis() turns the
 * parsed result into short strings that a row can spell out, so a change of its format changes the
 * expected strings of cteni_data(). Other tests look at single lines for the exact places of their
 * tags, and run stored inputs and the demo song through the same parser. ProveritCasovanyText()
 * reports a broken rule by ending the process, not by failing a test.
 */
#include "common/Text.h"
#include "media/Dekoder.h"
#include "tests/podpora/ProFuzzer.h"
#include "texty/CasovanyText.h"
#include "texty/PrubehTextu.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTest>

namespace {

// A line as the table writes it: "T |text|" untimed, "H" a header, "C 12000,45000 |text| <12500@6>"
// timed with its times and its word tags (time @ first character).
QString Popis(const TRadekTextu& radek) {
    // A header gives a bare "H", so the tables show that it was recognised but not what it says.
    // An untimed line gives its text alone; times or words left in it by mistake would not show. A
    // timed line goes on below the switch.
    switch (radek.Druh) {
    case TDruhRadku::Hlavicka:
        return QStringLiteral("H");
    case TDruhRadku::Text:
        return QStringLiteral("T |%1|").arg(radek.Text);
    case TDruhRadku::Casovany:
        break;
    }
    QStringList casy;
    for (const qint64 cas : radek.Casy)
        casy.append(QString::number(cas));
    // Both values go in with one call of arg(), so a "%1" inside the lyrics stays text and is not
    // taken for a place to fill.
    QString popis = QStringLiteral("C %1 |%2|").arg(casy.join(u','), radek.Text);
    // Zacatek counts characters of the text with the tags taken out: "[00:14.00]Ach <00:14.50>jo"
    // gives "C 14000 |Ach jo| <14500@4>", as three letters and a blank come before the word.
    for (const TSlovo& slovo : radek.Slova)
        popis += QStringLiteral(" <%1@%2>").arg(slovo.Cas).arg(slovo.Zacatek);
    return popis;
}

// A text as a UTF-16 file with its byte-order mark.
QByteArray Utf16(QStringView text, QStringConverter::Encoding kodovani) {
    // The encoder leaves the mark out unless asked for it, and without the mark the parser does
    // not recognise UTF-16, as a row of cteni_data() shows.
    QStringEncoder koder(kodovani, QStringConverter::Flag::WriteBom);
    return koder.encode(text);
}

// One string for each line of the file, headers and blank lines included, so a place in the list
// is the line's index in Radky.
QStringList Popis(const TCasovanyText& text) {
    QStringList radky;
    for (const TRadekTextu& radek : text.Radky)
        radky.append(Popis(radek));
    return radky;
}

} // namespace

// Qt Test runs the private slots as tests and feeds each one from the slot of the same name ending
// in _data. The names must stay paired, and so must the column names with those in QFETCH.
class TestCasovanyText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // posun is the file's offset in milliseconds, which is not added to the times in radky.
    // casovany is true once a line has a time tag; an offset alone leaves it false, though it is
    // still read.
    void cteni_data() {
        QTest::addColumn<QByteArray>("soubor");
        QTest::addColumn<QStringList>("radky");
        QTest::addColumn<qint64>("posun");
        QTest::addColumn<bool>("casovany");

        // The fraction is scaled by its number of digits: .3 is 300 ms, .34 is 340 and .345 is
        // 345, so "[01:02.3]" gives 60000 + 2000 + 300 = 62300.
        QTest::newRow("every form of tag")
            << QByteArray("[1:02]a\n[01:02.3]b\n[001:02.34]c\n[1:02.345]d\n[59:59.99]e")
            << QStringList{"C 62000 |a|", "C 62300 |b|", "C 62340 |c|", "C 62345 |d|", "C 3599990 |e|"}
            << qint64(0) << true;
        // 123 minutes are 123 * 60000 = 7380000 ms. A fourth digit makes the whole bracket text.
        QTest::newRow("three digits of minutes")
            << QByteArray("[123:00]a\n[1234:00]b") << QStringList{"C 7380000 |a|", "T |[1234:00]b|"}
            << qint64(0) << true;
        // Each bracket breaks one rule, among them seconds above 59, three digits of seconds,
        // seven digits of fraction, or a dot with no digits after it. A refused tag stays in the
        // text; nothing is dropped from the line.
        QTest::newRow("brackets that are no tag are text")
            << QByteArray(
                   "[00:01.00]a\n[Refrén]\n[1:75]x\n[1:60]x\n[1:5x]x\n[1:02.1234567]x\n[1:02.]x\n[:02]x\n"
                   "[a1:02]x\n[1:02\n(1:02)x\n[1:]x\n[1:123]x")
            << QStringList{"C 1000 |a|",   "T |[Refrén]|",        "T |[1:75]x|",  "T |[1:60]x|",
                           "T |[1:5x]x|",  "T |[1:02.1234567]x|", "T |[1:02.]x|", "T |[:02]x|",
                           "T |[a1:02]x|", "T |[1:02|",           "T |(1:02)x|",  "T |[1:]x|",
                           "T |[1:123]x|"}
            << qint64(0) << true;
        // Blanks and tabs may stand before a tag and between two of them. The no-break space of
        // the last line (C2 A0 in UTF-8) is not such a blank, so the tag behind it is text.
        QTest::newRow("a tag only at the start of a line, after blanks")
            << QByteArray("[00:01.00]a\n  [00:02.00]b\nc [00:03.00]\n\t \t[00:04.00] [00:05.00]d\n "
                          "\xC2\xA0[00:06.00]e")
            << QStringList{"C 1000 |a|", "C 2000 |b|", "T |c [00:03.00]|", "C 4000,5000 |d|",
                           "T | \u00A0[00:06.00]e|"}
            << qint64(0) << true;
        // Digits beyond the milliseconds are cut, not rounded: .99999 is 999 ms, and <1:07.0009>
        // is 67000.
        QTest::newRow("one or two digits of seconds, one to six of the fraction")
            << QByteArray("[2:5]a\n[2:05.1234]b\n[0:7.5]c\n[00:01.123456]d\n[00:01.99999]e\n[1:5.00]<1:6>f "
                          "<1:07.0009>g")
            << QStringList{"C 125000 |a|", "C 125123 |b|", "C 7500 |c|",
                           "C 1123 |d|",   "C 1999 |e|",   "C 65000 |f g| <66000@0> <67000@2>"}
            << qint64(0) << true;
        // The tag behind the last word is kept with the end of the text as its place: "hello world
        // " has 12 characters, hence 7500@12.
        QTest::newRow("time tags inside a timed line are word times")
            << QByteArray(
                   "[00:05.00]hello [00:06.00]world [00:07.50]\n[00:08.00] [00:09.00]x [Refrén] [1:75]\n"
                   "[00:10.00]a<00:10.50>b[00:11.00]c")
            << QStringList{"C 5000 |hello world | <6000@6> <7500@12>", "C 8000,9000 |x [Refrén] [1:75]|",
                           "C 10000 |abc| <10500@1> <11000@2>"}
            << qint64(0) << true;
        // Blanks between two tags are dropped, but those behind the last tag belong to the text.
        QTest::newRow("several tags: a repeated line")
            << QByteArray("[00:12.00][00:45.50]Refrén\n[00:20.00] [01:10.00]\t Zpívej\n[00:30.00][Refrén]")
            << QStringList{"C 12000,45500 |Refrén|", "C 20000,70000 |\t Zpívej|", "C 30000 |[Refrén]|"}
            << qint64(0) << true;
        // An angle tag counts only in a timed line and with a valid time: <1:75> and the one in
        // the line without a time tag both stay text.
        QTest::newRow("word tags")
            << QByteArray("[00:12.00]<00:12.00>Listí <00:12.50>padá<00:13.20>\n[00:14.00]Ach <00:14.50>jo\n"
                          "[00:15.00]<0:15>a<1:75>b\nbez <00:16.00>času")
            << QStringList{"C 12000 |Listí padá| <12000@0> <12500@6> <13200@10>",
                           "C 14000 |Ach jo| <14500@4>", "C 15000 |a<1:75>b| <15000@0>",
                           "T |bez <00:16.00>času|"}
            << qint64(0) << true;
        // Text behind the closing bracket makes a line text, as in "[ti:a]b". Several headers on
        // one line still make a single "H".
        QTest::newRow("headers are not shown")
            << QByteArray("[ti:Podzimní píseň]\n[ar:Kalvora]\n[al:A]\n[au:B]\n[by:C]\n[re:D]\n[ve:1.0]\n"
                          "[length:03:25]\n[ar:A] [ti:B] \n[00:01.00]a\n[xx:neznámé]\n[Ti:velké]\n[ti:a]b")
            << QStringList{"H", "H", "H", "H", "H", "H", "H", "H", "H", "C 1000 |a|", "H", "H", "T |[ti:a]b|"}
            << qint64(0) << true;
        // An empty value is allowed, as "[sign:]" shows, so "[Refrén:]" is text because of the é
        // in its key. A blank or a digit within the key, a missing key, a missing colon or a
        // missing closing bracket also make it text.
        QTest::newRow("headers of lyrics services: any key of letters, any case, blanks")
            << QByteArray("[id:$00000000]\n[AR:Kalvora]\n[ Ti : Podzimní píseň ]\n[tool:LRC Maker]\n"
                          "[encoding:utf-8]\n[hash:3f2a]\n[sign:]\n[qq:12345]\n[total:215000]\n"
                          " \t[by:x]\n[00:01.00]a\n[Refrén:]\n[ti]\n[:x]\n[a b:c]\n[ti:x\n[t1:x]")
            << QStringList{"H",        "H",        "H",           "H",         "H",          "H",
                           "H",        "H",        "H",           "H",         "C 1000 |a|", "T |[Refrén:]|",
                           "T |[ti]|", "T |[:x]|", "T |[a b:c]|", "T |[ti:x|", "T |[t1:x]|"}
            << qint64(0) << true;
        QTest::newRow("an offset in any case, with blanks")
            << QByteArray("[OFFSET:+500]\n[ Offset : -20 ]\n[00:01.00]a")
            << QStringList{"H", "H", "C 1000 |a|"} << qint64(500) << true;
        QTest::newRow("positive offset") << QByteArray("[offset:+500]\n[00:01.00]a")
                                         << QStringList{"H", "C 1000 |a|"} << qint64(500) << true;
        // The offset is found behind another header on the same line too.
        QTest::newRow("negative offset with blanks")
            << QByteArray("[ar:X][offset: -300 ]\n[00:01.00]a") << QStringList{"H", "C 1000 |a|"}
            << qint64(-300) << true;
        QTest::newRow("offset without a sign, the first one counts")
            << QByteArray("[offset:250]\n[offset:900]\n[00:01.00]a") << QStringList{"H", "H", "C 1000 |a|"}
            << qint64(250) << true;
        // The search goes on past values that are refused, the one of ten digits among them, so
        // the first offset that counts is the first valid one, here +5.
        QTest::newRow("an offset that is no number is a header without meaning")
            << QByteArray("[offset:abc]\n[offset:+]\n[offset:1234567890]\n[offset:+5]\n[00:01.00]a")
            << QStringList{"H", "H", "H", "H", "C 1000 |a|"} << qint64(5) << true;
        // The parser sorts neither the lines nor the times within a line: the last line keeps
        // 20000 before 5000.
        QTest::newRow("tags out of order stay in file order")
            << QByteArray("[00:30.00]b\n[00:10.00]a\n[00:20.00][00:05.00]c")
            << QStringList{"C 30000 |b|", "C 10000 |a|", "C 20000,5000 |c|"} << qint64(0) << true;
        QTest::newRow("an empty timed line")
            << QByteArray("[00:01.00]a\n[00:05.00]\n[00:06.00]  ")
            << QStringList{"C 1000 |a|", "C 5000 ||", "C 6000 |  |"} << qint64(0) << true;
        QTest::newRow("the template and labels around timed lines")
            << QByteArray("Kometa\n======\n\nRefrén:\n[00:01.00]a\n")
            << QStringList{"T |Kometa|", "T |======|", "T ||", "T |Refrén:|", "C 1000 |a|", "T ||"}
            << qint64(0) << true;
        QTest::newRow("no tags: untimed")
            << QByteArray("Kometa\n======\n\n[Refrén]\nLetí <tam>\n[offset:100]")
            << QStringList{"T |Kometa|", "T |======|", "T ||", "T |[Refrén]|", "T |Letí <tam>|", "H"}
            << qint64(100) << false;
        // Even an empty file has one line, an empty one, just as a final line break leaves an
        // empty line behind it.
        QTest::newRow("empty file") << QByteArray() << QStringList{"T ||"} << qint64(0) << false;
        // These bytes are not valid UTF-8. The next row stores the same words in UTF-8, and both
        // must give the same text.
        QTest::newRow("Windows-1250") << QByteArray("[00:01.00]P\xEDse\xF2 \x8A\xE8\xF8\r\n[ti:\x8E\x9D]\r\n")
                                      << QStringList{"C 1000 |Píseň Ščř|", "H", "T ||"} << qint64(0) << true;
        QTest::newRow("UTF-8") << QByteArray("[00:01.00]P\xC3\xADse\xC5\x88 \xC5\xA0\xC4\x8D\xC5\x99\n")
                               << QStringList{"C 1000 |Píseň Ščř|", "T ||"} << qint64(0) << true;
        QTest::newRow("UTF-8 with a byte-order mark") << QByteArray("\xEF\xBB\xBF[00:01.00]\xC5\xBDluť")
                                                      << QStringList{"C 1000 |Žluť|"} << qint64(0) << true;
        QTest::newRow("UTF-16 LE with its mark")
            << Utf16(u"[00:01]Žluť\r\n[ti:x]\n\U0001F600", QStringConverter::Utf16LE)
            << QStringList{"C 1000 |Žluť|", "H", "T |\U0001F600|"} << qint64(0) << true;
        // In UTF-16 a Latin letter has a zero byte of its own, so the cut must fall at a zero
        // character; a cut at the first zero byte would lose the whole text.
        QTest::newRow("UTF-16 BE with its mark, up to its first NUL")
            << Utf16(QStringLiteral("[00:01]Ž\n%1x").arg(QChar(0)), QStringConverter::Utf16BE)
            << QStringList{"C 1000 |Ž|", "T ||"} << qint64(0) << true;
        // The lone byte at the end makes no character and must not disturb the text before it.
        QTest::newRow("untimed UTF-16 LE, an odd last byte")
            << Utf16(u"Píseň\n", QStringConverter::Utf16LE) + 'x' << QStringList{"T |Píseň|", "T ||"}
            << qint64(0) << false;
        // Read byte by byte, the text ends at the zero behind "[". The literal is split because a
        // digit straight after \x00 would be taken into the escape, and the length is given
        // because the data holds zeros.
        QTest::newRow("UTF-16 without its mark is not told") << QByteArray("[\x00"
                                                                           "0\x00:\x00"
                                                                           "0\x00"
                                                                           "1\x00]\x00",
                                                                           12)
                                                             << QStringList{"T |[|"} << qint64(0) << false;
        // CR LF is one line break, not two, and a lone CR is a break as well. The two breaks at
        // the end leave two empty lines.
        QTest::newRow("CR LF, LF and CR")
            << QByteArray("[00:01.00]a\r\n[00:02.00]b\n[00:03.00]c\r[00:04.00]d\r\n\r\n")
            << QStringList{"C 1000 |a|", "C 2000 |b|", "C 3000 |c|", "C 4000 |d|", "T ||", "T ||"}
            << qint64(0) << true;
        // The length is given so that the bytes behind the NUL get into the array; without it the
        // array would end there by itself and the row would prove nothing.
        QTest::newRow("up to the first NUL") << QByteArray("[00:01.00]a\n[00:02.00]b\0[00:03.00]c", 33)
                                             << QStringList{"C 1000 |a|", "C 2000 |b|"} << qint64(0) << true;
    }
    // The lines are compared first, as their strings say the most about a failure; a failed
    // QCOMPARE leaves the function, so the checks below it do not run.
    void cteni() {
        QFETCH(QByteArray, soubor);
        QFETCH(QStringList, radky);
        QFETCH(qint64, posun);
        QFETCH(bool, casovany);
        const TCasovanyText text = RozebratCasovanySoubor(soubor);
        QCOMPARE(Popis(text), radky);
        QCOMPARE(text.Posun, posun);
        QCOMPARE(text.JeCasovany(), casovany);
        // From bytes or from the text the untimed view shows: the same.
        QCOMPARE(Popis(RozebratCasovanyText(TextPisne(soubor))), radky);
        // What the fuzzer checks on every input holds here too (it aborts when not).
        ProveritCasovanyText(soubor);
    }

    // The places kept for the rewriter hold exactly the tags, counted in characters of the decoded line
    // and in bytes of the stored one.
    void mistaZnacek_data() {
        // An empty string in a column means that the line has no such tag and its span must have
        // no length.
        QTest::addColumn<QString>("radek");
        QTest::addColumn<QString>("znacky");
        QTest::addColumn<QStringList>("znackySlov");
        QTest::addColumn<QString>("znackaPosunu");
        QTest::newRow("one tag") << "[00:12.00]Ščřž"
                                 << "[00:12.00]" << QStringList{} << "";
        QTest::newRow("several tags, blank after them") << "[00:12.00] [1:45.5] Refrén"
                                                        << "[00:12.00] [1:45.5]" << QStringList{} << "";
        QTest::newRow("word tags after letters")
            << "[0:12]<0:12.00>Žluťoučký <0:13.50>kůň<0:14>"
            << "[0:12]" << QStringList{"<0:12.00>", "<0:13.50>", "<0:14>"} << "";
        QTest::newRow("offset after a title with letters") << "[ti:Píseň o Šárce] [offset:-250]"
                                                           << "" << QStringList{} << "[offset:-250]";
        QTest::newRow("untimed") << "Listí padá"
                                 << "" << QStringList{} << "";
        QTest::newRow("behind two byte-order marks")
            << QStringLiteral("\uFEFF\uFEFF[00:12.00]<00:12.50>Šárka") << "[00:12.00]"
            << QStringList{"<00:12.50>"} << "";
        QTest::newRow("indented with blanks and tabs, time tags as word times")
            << QStringLiteral("\uFEFF \t [0:2]Žluť [0:2.5]kůň") << "[0:2]" << QStringList{"[0:2.5]"} << "";
        QTest::newRow("an indented offset in capitals")
            << QStringLiteral(" [ OFFSET : 10 ]") << "" << QStringList{} << "[ OFFSET : 10 ]";
        QTest::newRow("an offset behind a byte-order mark")
            << QStringLiteral("\uFEFF[offset:0]") << "" << QStringList{} << "[offset:0]";
    }
    // Parses the same line twice, as characters and as UTF-8 bytes, and cuts the tags out of each
    // source by its own spans. Accented letters push the two apart: in the row with "Žluťoučký "
    // the second word tag starts at character 25 but at byte 29, as four of the letters take two
    // bytes.
    void mistaZnacek() {
        QFETCH(QString, radek);
        QFETCH(QString, znacky);
        QFETCH(QStringList, znackySlov);
        QFETCH(QString, znackaPosunu);
        const QByteArray bajty = radek.toUtf8();
        // Serves both sources, as QString and QByteArray both have sliced(); the bytes are read
        // back as UTF-8, so a span that is off by a byte gives a different string. sliced() needs
        // a span within its source, even an empty one.
        auto vyrez = [](const auto& zdroj, TUsek usek) {
            return QString(zdroj.sliced(usek.Od, usek.Delka));
        };
        const TRozborRadku znaky = RozebratRadek(QStringView(radek));
        const TRozborRadku vBajtech = RozebratRadek(QByteArrayView(bajty));
        // The time tags start the line, behind its byte-order marks and the blanks it is indented with.
        const QStringView pred = QStringView(radek).first(znaky.Znacky.Od);
        // Also holds for a line without time tags: for "Listí padá" the span must start at 0. In
        // the row with a mark, a blank, a tab and a blank before "[0:2]" it starts at 4.
        QVERIFY(std::all_of(pred.begin(), pred.end(),
                            [](QChar z) { return z == QChar(0xFEFF) || z == u' ' || z == u'\t'; }));
        // The check above would accept a start between two byte-order marks; this one demands that
        // all the leading marks are behind it.
        QVERIFY(!radek.sliced(znaky.Znacky.Od).startsWith(QChar(0xFEFF)));
        QCOMPARE(vyrez(radek, znaky.Znacky), znacky);
        QCOMPARE(vyrez(bajty, vBajtech.Znacky), znacky);
        QCOMPARE(vyrez(radek, znaky.ZnackaPosunu), znackaPosunu);
        QCOMPARE(vyrez(bajty, vBajtech.ZnackaPosunu), znackaPosunu);
        QStringList slovaZnaky, slovaBajty;
        for (const TUsek usek : znaky.ZnackySlov)
            slovaZnaky.append(vyrez(radek, usek));
        for (const TUsek usek : vBajtech.ZnackySlov)
            slovaBajty.append(vyrez(bajty, usek));
        QCOMPARE(slovaZnaky, znackySlov);
        QCOMPARE(slovaBajty, znackySlov);
        // Positions differ between the two parses, but the times must not.
        QCOMPARE(vBajtech.Casy, znaky.Casy);
        QCOMPARE(vBajtech.CasySlov, znaky.CasySlov);
    }

    // Inputs that once broke a rule of the fuzzer's check, kept so that they never do again.
    void nalezeneFuzzerem() {
        const QDir slozka(QStringLiteral(KALVORA_DATA "/texty"));
        // A file added to this folder is checked from then on with no change here.
        const QStringList soubory = slozka.entryList(QDir::Files);
        // A missing folder gives an empty list too, and the loop would then pass without having
        // checked anything.
        QVERIFY(!soubory.isEmpty());
        for (const QString& soubor : soubory) {
            QFile vstup(slozka.filePath(soubor));
            QVERIFY(vstup.open(QIODevice::ReadOnly));
            // A broken rule ends the program here, so the tests after this one do not run either.
            ProveritCasovanyText(vstup.readAll());
        }
    }

    // The demo's timed song: every line and word within the song, the first line late enough for a
    // count-in, and word tags on every sung line.
    void casovaneDemo() {
        const QString demo = QStringLiteral(KALVORA_DATA "/../../demo/");
        QFile soubor(demo + QStringLiteral("texty/Hvězdná noc.txt"));
        QVERIFY(soubor.open(QIODevice::ReadOnly));
        const TCasovanyText text = RozebratCasovanySoubor(soubor.readAll());
        QVERIFY(text.JeCasovany());
        QVERIFY(text.HlavickaSablony);
        // Multiplied before dividing, to keep the part below a second: one and a half seconds of
        // samples give 1500, not 1000.
        const qint64 delka = TDekoder(demo + QStringLiteral("mp3/Hvězdná noc.mp3")).DelkaVzorku() * 1000 /
                             TDekoder::Vzorkovani;
        const TPrubehTextu prubeh(text);
        // Must come before first(), which may not be called on an empty list.
        QVERIFY(prubeh.Vyskyty().size() >= 8);
        QVERIFY(prubeh.Vyskyty().first().Odpocet);
        for (const TPrubehTextu::TVyskyt& vyskyt : prubeh.Vyskyty()) {
            const TRadekTextu& radek = text.Radky[vyskyt.Radek];
            QVERIFY(vyskyt.Cas < delka);
            // Two demands in one: a line with text has at least one word tag, and an empty timed
            // line has none.
            QCOMPARE(radek.Slova.isEmpty(), radek.JePrazdny());
            // A line has one list of word times however often it is sung, and each occurrence is
            // held against it, so a repeated line fails when a word is timed before its last
            // occurrence.
            for (const TSlovo& slovo : radek.Slova)
                QVERIFY(slovo.Cas >= vyskyt.Cas && slovo.Cas < delka);
        }
    }

    // Hundredths are cut, not rounded: 62349 ms is 1 min 2.349 s and gives .34. Times out of range
    // go to the nearest end: 99999999 ms would need 1666 minutes, and a tag with four digits of
    // minutes would read back as text.
    void zapisCasu_data() {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QByteArray>("znacka");
        QTest::newRow("start") << qint64(0) << QByteArray("[00:00.00]");
        QTest::newRow("cut to hundredths") << qint64(62349) << QByteArray("[01:02.34]");
        QTest::newRow("last hundredth of an hour") << qint64(3599999) << QByteArray("[59:59.99]");
        QTest::newRow("three digits of minutes") << qint64(6000000) << QByteArray("[100:00.00]");
        QTest::newRow("below zero") << qint64(-5) << QByteArray("[00:00.00]");
        QTest::newRow("beyond three digits") << qint64(99999999) << QByteArray("[999:59.99]");
    }
    void zapisCasu() {
        QFETCH(qint64, ms);
        QFETCH(QByteArray, znacka);
        QCOMPARE(ZnackaCasu(ms), znacka);
        // The word tag is the same time in other brackets: "[01:02.34]" loses its first and last
        // character and becomes "<01:02.34>".
        QCOMPARE(ZnackaSlova(ms), '<' + znacka.sliced(1).chopped(1) + '>');
        // What is written reads back as the time it stands for.
        const TCasovanyText text = RozebratCasovanySoubor(znacka + "x");
        // Compared with ZapisovatelnyCas(ms) and not with ms, as a tag cannot hold each time:
        // 62349 reads back as 62340, -5 as 0 and 99999999 as 59999990.
        QCOMPARE(text.Radky.first().Casy, QList<qint64>{ZapisovatelnyCas(ms)});
    }
};

// Runs without a GUI application, so it needs no display; a test that makes a widget would need
// QTEST_MAIN.
QTEST_GUILESS_MAIN(TestCasovanyText)
#include "tst_casovanytext.moc"
