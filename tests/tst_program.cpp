// The setlist without a window: its playlist file read and written, the entries moved, the file kept as
// the setlist changes, where it is stored, and the guard of the keys that change the song.

#include "program/DvojityStisk.h"
#include "program/Program.h"
#include "program/SouborProgramu.h"
#include "program/UlozisteProgramu.h"
#include "tests/Pomocnik.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// QTest::addColumn and QFETCH carry their values in a QVariant, so the setlist content has to be a
// known metatype before it can be a data column. The macro stands outside the namespaces because
// it specialises a Qt template.
Q_DECLARE_METATYPE(TObsahProgramu)

namespace {

// Builds an expected entry. Umisteni is the reference as written in the playlist and Cesta the
// file it resolves to; when umisteni is left out, both are the same. An entry with an empty Cesta,
// such as a web address, therefore has to pass umisteni itself.
TPolozkaProgramu Polozka(const QString& cesta, const QString& titulek, int delka,
                         const QString& umisteni = {}) {
    TPolozkaProgramu polozka;
    polozka.Cesta = cesta;
    polozka.Umisteni = umisteni.isEmpty() ? cesta : umisteni;
    polozka.Titulek = titulek;
    polozka.Delka = delka;
    return polozka;
}

} // namespace

class TTestProgram : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QTest runs the private slots as tests and pairs a test with its rows by name: cteni takes
    // them from cteni_data. Renaming one without the other leaves the test without rows.
    void cteni_data();
    void cteni();
    void zapisAZpet_data();
    void zapisAZpet();
    void zapisRelativne();
    void zarazeni();
    void posouvani_data();
    void posouvani();
    void ukladaPriZmene();
    void ulozeniSelze();
    void uloziste();
    void dvojityStisk_data();
    void dvojityStisk();
};

// Another player's file, as it stands on disk, and what is read from it (the playlist lies in /hudba/pl).
void TTestProgram::cteni_data() {
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<TObsahProgramu>("ocekavano");
    const QString slozka = QStringLiteral("/hudba/pl");

    // Without #EXTINF the title stays empty and the length is -1. The link ../b.mp3 is resolved
    // against /hudba/pl to /hudba/b.mp3, while Umisteni keeps the text as it stood.
    TObsahProgramu prosty;
    prosty.Polozky = {Polozka(QStringLiteral("/hudba/pl/a.mp3"), {}, -1, QStringLiteral("a.mp3")),
                      Polozka(QStringLiteral("/hudba/b.mp3"), {}, -1, QStringLiteral("../b.mp3"))};
    QTest::newRow("bez hlavičky") << QByteArray("a.mp3\n../b.mp3\n") << prosty;

    TObsahProgramu cizi;
    // The title starts after the first comma outside quotes, so the later comma in the first title
    // belongs to it, and the one in tvg-name="a,b" does not end the attributes. The file URL is
    // percent-decoded for Cesta only.
    cizi.Polozky = {Polozka(QStringLiteral("/home/jana/Hudba/Žluťoučký kůň, \"živě\".mp3"),
                            QStringLiteral("Jana – Žluťoučký kůň, \"živě\""), 187),
                    Polozka(QStringLiteral("/home/jana/Hudba/Píseň.mp3"), QStringLiteral("Píseň"), -1,
                            QStringLiteral("file:///home/jana/Hudba/P%C3%ADse%C5%88.mp3"))};
    // A directive the reader does not interpret is kept with the entry that follows it, so that
    // writing can put it back in the same place.
    cizi.Polozky[0].Predtim = {QStringLiteral("#EXTGRP:Večer")};
    // The attributes keep their leading space, exactly the text between the length and the comma.
    cizi.Polozky[1].AtributyExtinf = QStringLiteral(" tvg-name=\"a,b\"");
    QTest::newRow("jiný přehrávač, absolutní cesty a URL")
        << QStringLiteral("#EXTM3U\n#EXTGRP:Večer\n#EXTINF:187,Jana – Žluťoučký kůň, \"živě\"\n"
                          "/home/jana/Hudba/Žluťoučký kůň, \"živě\".mp3\n"
                          "#EXTINF:-1 tvg-name=\"a,b\",Píseň\nfile:///home/jana/Hudba/P%C3%ADse%C5%88.mp3\n")
               .toUtf8()
        << cizi;

    // The BOM, the CR characters and the blank line leave no trace in the result: the first entry
    // has no Predtim. A web address and a drive-letter path are no files here, so their Cesta is
    // empty and only Umisteni identifies them.
    TObsahProgramu windows;
    windows.Nazev = QStringLiteral("Večer v sále");
    windows.Polozky = {Polozka(QStringLiteral("/hudba/pl/Čtvrtek.mp3"), QStringLiteral("Čtvrtek"), 61,
                               QStringLiteral("Čtvrtek.mp3")),
                       Polozka({}, QStringLiteral("Rádio"), -1, QStringLiteral("http://radio.example/proud")),
                       Polozka({}, {}, -1, QStringLiteral("C:\\Hudba\\Noc.mp3"))};
    // Lines after the last file reference have no entry to belong to and go to Zaver, even an
    // #EXTINF that would otherwise describe a song.
    windows.Zaver = {QStringLiteral("# konec"), QStringLiteral("#EXTINF:5,bez souboru")};
    QTest::newRow("CR LF, BOM, URL, cesta Windows, řádky na konci")
        << QByteArray(
               QByteArray("\xEF\xBB\xBF") +
               QStringLiteral("#EXTM3U\r\n#PLAYLIST:Večer v sále\r\n\r\n#EXTINF:61,Čtvrtek\r\nČtvrtek.mp3\r\n"
                              "#EXTINF:-1,Rádio\r\nhttp://radio.example/proud\r\nC:\\Hudba\\Noc.mp3\r\n"
                              "# konec\r\n#EXTINF:5,bez souboru\r\n")
                   .toUtf8())
        << windows;

    // The bytes 8A 9D E1 stand for Š, ť and á in Windows-1250. A UTF-8 sequence cannot begin with
    // 8A, so the data cannot be read as UTF-8 and the reader has to fall back.
    TObsahProgramu cp1250;
    cp1250.Polozky = {Polozka(QStringLiteral("/hudba/pl/Šťáva.mp3"), QStringLiteral("Šťáva"), 10,
                              QStringLiteral("Šťáva.mp3"))};
    QTest::newRow("Windows-1250") << QByteArray("#EXTINF:10,\x8A\x9D\xE1va\r\n\x8A\x9D\xE1va.mp3\r\n")
                                  << cp1250;

    TObsahProgramu nase;
    // The private directive line fills three fields: aktualni=1 goes to Aktualni, and pokracovat=5
    // with prubezne=1 to Volby as {5, true}.
    nase.Aktualni = 1;
    nase.Volby = {5, true};
    // A line beginning with # would be taken for a comment, so the file #1.mp3 is referred to as
    // ./#1.mp3; the resolved path no longer has the dot.
    nase.Polozky = {
        Polozka(QStringLiteral("/hudba/pl/a.mp3"), QStringLiteral("a"), 1, QStringLiteral("a.mp3")),
        Polozka(QStringLiteral("/hudba/pl/#1.mp3"), QStringLiteral("#1"), 2, QStringLiteral("./#1.mp3"))};
    QTest::newRow("naše volby a aktuální položka")
        << QByteArray("#EXTM3U\n#KALVORA-PROGRAM:aktualni=1;pokracovat=5;prubezne=1\n#EXTINF:1,a\na.mp3\n"
                      "#EXTINF:2,#1\n./#1.mp3\n")
        << nase;

    TObsahProgramu mimo;
    // Only the entry is set: index 9 with a single entry, the length x and the key without a value
    // must all leave what an untouched TObsahProgramu holds, and must not stop the rest from being
    // read.
    mimo.Polozky = {Polozka(QStringLiteral("/hudba/pl/a.mp3"), {}, -1, QStringLiteral("a.mp3"))};
    QTest::newRow("aktuální za koncem, volby nesmyslné")
        << QByteArray("#KALVORA-PROGRAM:aktualni=9;pokracovat=x;prubezne\na.mp3\n") << mimo;

    TObsahProgramu dvaExtinf;
    dvaExtinf.Polozky = {
        Polozka(QStringLiteral("/hudba/pl/b.mp3"), QStringLiteral("b"), 2, QStringLiteral("b.mp3"))};
    // Only the last #EXTINF before a file describes it. The earlier one is kept as plain text in
    // Predtim, in file order with #x, so b gets length 2 and not 1.
    dvaExtinf.Polozky[0].Predtim = {QStringLiteral("#EXTINF:1,a"), QStringLiteral("#x")};
    dvaExtinf.Zaver = {QStringLiteral("#y"), QStringLiteral("#EXTINF:3,c")};
    QTest::newRow("#EXTINF bez souboru zůstává na svém místě")
        << QByteArray("#EXTINF:1,a\n#x\n#EXTINF:2,b\nb.mp3\n#y\n#EXTINF:3,c\n") << dvaExtinf;
    QTest::newRow("prázdný soubor") << QByteArray() << TObsahProgramu{};
    Q_UNUSED(slozka);
}

void TTestProgram::cteni() {
    QFETCH(QByteArray, data);
    QFETCH(TObsahProgramu, ocekavano);
    // The folder passed here is where the playlist is taken to lie; it has to match the one the
    // expected paths in the rows were made with.
    const TObsahProgramu obsah = CistProgram(data, QStringLiteral("/hudba/pl"));
    // The counts are compared first because the loop indexes both lists by the same number; a
    // failed QCOMPARE leaves the function, so the expected list is not read past its end.
    QCOMPARE(obsah.Polozky.size(), ocekavano.Polozky.size());
    for (int i = 0; i < obsah.Polozky.size(); ++i) {
        QCOMPARE(obsah.Polozky[i].Umisteni, ocekavano.Polozky[i].Umisteni);
        QCOMPARE(obsah.Polozky[i].Cesta, ocekavano.Polozky[i].Cesta);
        QCOMPARE(obsah.Polozky[i].Titulek, ocekavano.Polozky[i].Titulek);
        QCOMPARE(obsah.Polozky[i].Delka, ocekavano.Polozky[i].Delka);
        QCOMPARE(obsah.Polozky[i].AtributyExtinf, ocekavano.Polozky[i].AtributyExtinf);
        QCOMPARE(obsah.Polozky[i].Predtim, ocekavano.Polozky[i].Predtim);
    }
    QCOMPARE(obsah.Zaver, ocekavano.Zaver);
    QCOMPARE(obsah.Nazev, ocekavano.Nazev);
    QCOMPARE(obsah.Aktualni, ocekavano.Aktualni);
    QCOMPARE(obsah.Volby, ocekavano.Volby);
}

// What is written reads back as it was: in the same folder, and in another one (the relative paths are
// made anew), and a second write is the first byte for byte.
void TTestProgram::zapisAZpet_data() {
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("jiný přehrávač")
        << QStringLiteral("#EXTM3U\n#EXTGRP:Večer\n#EXTINF:187,Jana – Žluťoučký kůň, \"živě\"\n"
                          "/home/jana/Hudba/Žluťoučký kůň, \"živě\".mp3\n"
                          "#EXTINF:-1 tvg-name=\"a,b\",Píseň\nfile:///home/jana/Hudba/P%C3%ADse%C5%88.mp3\n"
                          "http://radio.example/proud\nC:\\Hudba\\Noc.mp3\n# konec\n")
               .toUtf8();
    // The bare #1.mp3 is a comment, while the ./ links are files whose names begin with #, a space
    // or what looks like a drive letter. The writer has to keep the ./ or they would be read as
    // something else. The length 99999999999 does not fit a 32-bit int and must not upset the
    // second write.
    QTest::newRow("odkazy, které se nesmějí číst jinak") << QByteArray(
        "#1.mp3\n./#2.mp3\n./ .mp3\n./C:\\x.mp3\n./a:\\\\b.mp3\n#EXTINF:99999999999,x\ny.mp3\n");
    QTest::newRow("CR LF a BOM") << QByteArray("\xEF\xBB\xBF#EXTINF:3,Čá, \"ř\"\r\nČá.mp3\r\n");
}

void TTestProgram::zapisAZpet() {
    QFETCH(QByteArray, data);
    const QString slozka = QStringLiteral("/hudba/pl");
    const TObsahProgramu obsah = CistProgram(data, slozka);
    const QByteArray zapsano = ZapsatProgram(obsah, slozka);
    // The writer's form does not depend on the source: the header is added even where the input
    // had none, and line ends are a bare LF even for CR LF input.
    QVERIFY(zapsano.startsWith("#EXTM3U\n"));
    QVERIFY(!zapsano.contains('\r'));
    const TObsahProgramu zpet = CistProgram(zapsano, slozka);
    QCOMPARE(zpet.Polozky.size(), obsah.Polozky.size());
    for (int i = 0; i < obsah.Polozky.size(); ++i) {
        QCOMPARE(zpet.Polozky[i].Cesta, obsah.Polozky[i].Cesta);
        // Umisteni may change in writing, since a file reference is made anew from Cesta, for
        // instance when it was a file URL. Only an entry without a path has nothing else to go by,
        // so its reference must survive literally.
        if (obsah.Polozky[i].Cesta.isEmpty())
            QCOMPARE(zpet.Polozky[i].Umisteni, obsah.Polozky[i].Umisteni);
        // An entry read without #EXTINF has an empty title, yet after one write and read it has
        // one, so the writer has to supply it.
        QVERIFY(!zpet.Polozky[i].Titulek.isEmpty());
        QCOMPARE(zpet.Polozky[i].Predtim, obsah.Polozky[i].Predtim);
    }
    QCOMPARE(zpet.Zaver, obsah.Zaver);
    QCOMPARE(ZapsatProgram(zpet, slozka), zapsano);
    // Elsewhere: the same files.
    const QString jinam = QStringLiteral("/jinde/hluboko/pl");
    // This folder shares nothing but the root with the paths of the entries, so a link copied over
    // from the first folder would resolve to another file.
    const TObsahProgramu odjinud = CistProgram(ZapsatProgram(obsah, jinam), jinam);
    for (int i = 0; i < obsah.Polozky.size(); ++i)
        QCOMPARE(odjinud.Polozky[i].Cesta, obsah.Polozky[i].Cesta);
}

// Fixes the exact bytes: header, name, private line, then the entries. Default values are written
// out as zeros, commas and quotes in a title are not escaped, and the way from /hudba/programy to
// /hudba/mp3 becomes ../mp3/.
void TTestProgram::zapisRelativne() {
    TObsahProgramu obsah;
    obsah.Nazev = QStringLiteral("Sobota");
    obsah.Polozky = {PolozkaProSoubor(QStringLiteral("/hudba/mp3/Žluťoučký kůň, \"živě\".mp3"),
                                      QStringLiteral("Žluťoučký kůň, \"živě\""), 187)};
    QCOMPARE(ZapsatProgram(obsah, QStringLiteral("/hudba/programy")),
             QStringLiteral("#EXTM3U\n#PLAYLIST:Sobota\n#KALVORA-PROGRAM:aktualni=0;pokracovat=0;prubezne=0\n"
                            "#EXTINF:187,Žluťoučký kůň, \"živě\"\n../mp3/Žluťoučký kůň, \"živě\".mp3\n")
                 .toUtf8());
}

void TTestProgram::zarazeni() {
    QTemporaryDir tmp;
    const QString mp3 = tmp.filePath(QStringLiteral("mp3"));
    // Nothing here creates the folders mp3 and jinde, so the helper has to make them along with
    // the file.
    ZapsatSoubor(mp3 + QStringLiteral("/Píseň, \"1\".mp3"), "x");
    ZapsatSoubor(mp3 + QStringLiteral("/.skrytá.mp3"), "x");
    ZapsatSoubor(tmp.filePath(QStringLiteral("jinde/Píseň.mp3")), "x");
    ZapsatSoubor(mp3 + QStringLiteral("/text.txt"), "x");
    // Only Cesta is set, so the outcome rests on the path and the disk alone. The folder is passed
    // with its trailing slash.
    const auto zaradit = [&](const QString& cesta) {
        TPolozkaProgramu polozka;
        polozka.Cesta = cesta;
        return ZaraditPolozku(polozka, mp3 + u'/');
    };
    QCOMPARE(zaradit(mp3 + QStringLiteral("/Píseň, \"1\".mp3")).Skladba, QStringLiteral("Píseň, \"1\""));
    QCOMPARE(zaradit(mp3 + QStringLiteral("/chybí.mp3")).Duvod, QStringLiteral("soubor chybí"));
    // The hidden file exists on disk, yet it is reported as missing, in the same words as a file
    // that is not there.
    QCOMPARE(zaradit(mp3 + QStringLiteral("/.skrytá.mp3")).Duvod, QStringLiteral("soubor chybí"));
    // This file exists and is an MP3; lying outside the song folder is enough to turn it down.
    QCOMPARE(zaradit(tmp.filePath(QStringLiteral("jinde/Píseň.mp3"))).Duvod,
             QStringLiteral("není ve složce MP3"));
    QCOMPARE(zaradit(mp3 + QStringLiteral("/text.txt")).Duvod, QStringLiteral("není skladba MP3"));
    // A song of another format is named with its extension, as the song list names it.
    ZapsatSoubor(mp3 + QStringLiteral("/Píseň.Flac"), "x");
    QCOMPARE(zaradit(mp3 + QStringLiteral("/Píseň.Flac")).Skladba, QStringLiteral("Píseň.Flac"));
    // The missing .ogg is reported as missing and not as a wrong type, unlike text.txt above, so
    // the extension alone does not rule it out.
    QCOMPARE(zaradit(mp3 + QStringLiteral("/Píseň.ogg")).Duvod, QStringLiteral("soubor chybí"));
    // An empty path is what the reader gives a web address or a drive-letter path, so such entries
    // end here.
    QCOMPARE(zaradit({}).Duvod, QStringLiteral("není soubor v tomto počítači"));
    // An empty Duvod is the mark of an entry that can be used.
    QVERIFY(zaradit(mp3 + QStringLiteral("/Píseň, \"1\".mp3")).Duvod.isEmpty());
}

void TTestProgram::posouvani_data() {
    QTest::addColumn<QString>("kroky"); // "p<i><+|->" moves, "o<i>" removes, "a<i>" makes current
    QTest::addColumn<QString>("poradi");
    QTest::addColumn<int>("aktualni");
    // The current mark follows the entry and not the position: A is current at 0, moves below B,
    // and the index becomes 1.
    QTest::newRow("dolů") << "a0 p0+"
                          << "BAC" << 1;
    // A move past either end changes neither the order nor the current index.
    QTest::newRow("nahoru za okraj") << "a0 p0-"
                                     << "ABC" << 0;
    QTest::newRow("dolů za okraj") << "a2 p2+"
                                   << "ABC" << 2;
    // The neighbour that is stepped over moves too: B is current at 1, A goes below it, and B is
    // then current at 0.
    QTest::newRow("soused aktuální") << "a1 p0+"
                                     << "BAC" << 0;
    // Removing an entry before the current one lowers the index, so C stays current: 2 becomes 1.
    QTest::newRow("odebrat před aktuální") << "a2 o0"
                                           << "BC" << 1;
    // When the current entry was the last, the new last one takes over: with C gone the index goes
    // from 2 to 1, which is B.
    QTest::newRow("odebrat aktuální poslední") << "a2 o2"
                                               << "AB" << 1;
    QTest::newRow("odebrat za aktuální") << "a0 o1"
                                         << "AC" << 0;
    // Each removal shifts the rest up, so o0 three times empties the list. The index of an empty
    // setlist is 0, not -1.
    QTest::newRow("odebrat vše") << "o0 o0 o0"
                                 << "" << 0;
}

void TTestProgram::posouvani() {
    QFETCH(QString, kroky);
    QFETCH(QString, poradi);
    QFETCH(int, aktualni);
    TProgram program;
    TObsahProgramu obsah;
    for (const char* nazev : {"A", "B", "C"})
        obsah.Polozky.append(
            Polozka(QStringLiteral("/m/%1.mp3").arg(QLatin1String(nazev)), QString::fromLatin1(nazev), 1));
    // An empty file name leaves the setlist without a file, so the steps work on memory alone.
    program.Nastavit(obsah, {});
    for (const QString& krok : kroky.split(u' ')) {
        // One character is read as the index, so a step can name only positions 0 to 9.
        const int i = krok.mid(1, 1).toInt();
        if (krok[0] == u'p')
            program.Posunout(i, krok.endsWith(u'+') ? 1 : -1);
        else if (krok[0] == u'o')
            program.Odebrat(i);
        else
            program.NastavitAktualni(i);
    }
    QString skutecne;
    for (const TPolozkaProgramu& polozka : program.Obsah().Polozky)
        skutecne += polozka.Titulek;
    QCOMPARE(skutecne, poradi);
    QCOMPARE(program.Aktualni(), aktualni);
}

// Every change is in the file at once, the current entry too: what a kill leaves is the setlist as it was.
void TTestProgram::ukladaPriZmene() {
    QTemporaryDir tmp;
    const QString soubor = tmp.filePath(QStringLiteral("Programy/Večer.m3u8"));
    TProgram program;
    // The folder Programy does not exist yet; saving has to create it.
    program.Nastavit({}, soubor);
    const QString mp3 = tmp.filePath(QStringLiteral("mp3"));
    program.Vlozit(PolozkaProSoubor(mp3 + QStringLiteral("/A.mp3"), QStringLiteral("A"), 10), -1);
    program.Vlozit(PolozkaProSoubor(mp3 + QStringLiteral("/B, \"b\".mp3"), QStringLiteral("B, \"b\""), 20),
                   -1);
    // Position -1 appends, while 1 inserts before the entry now at 1: A, B becomes A, C, B. Index
    // 2, made current next, is therefore B.
    program.Vlozit(PolozkaProSoubor(mp3 + QStringLiteral("/C.mp3"), QStringLiteral("C"), 30), 1);
    program.NastavitAktualni(2);
    program.NastavitNazev(QStringLiteral("Večer"));
    program.NastavitVolby({7, false});
    // There is no call to save above. Reading the file back, not asking the program object, shows
    // what the changes had put on disk by themselves.
    const auto precteno = TUlozisteProgramu::Nacist(soubor);
    QVERIFY(precteno);
    QCOMPARE(precteno->Aktualni, 2);
    QCOMPARE(precteno->Nazev, QStringLiteral("Večer"));
    QCOMPARE(precteno->Volby.PokracovatPo, 7);
    QStringList titulky;
    for (const TPolozkaProgramu& polozka : precteno->Polozky)
        titulky << polozka.Titulek;
    QCOMPARE(titulky, QStringList({QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("B, \"b\"")}));
    QCOMPARE(precteno->Polozky[2].Cesta, QDir::cleanPath(mp3 + QStringLiteral("/B, \"b\".mp3")));
    // The setlist lies in Programy beside mp3, so the link climbs one folder. The line ends on
    // both sides make sure it is the whole line and not part of an absolute path.
    QVERIFY(PrecistSoubor(soubor).contains("\n../mp3/C.mp3\n"));
    // No temporary file stays beside it.
    QCOMPARE(QDir(tmp.filePath(QStringLiteral("Programy"))).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

// A file that cannot be written is told once, and the setlist in memory stays whole.
void TTestProgram::ulozeniSelze() {
    QTemporaryDir tmp;
    // A plain file stands where the setlist's folder should be, so nothing can be created below
    // it. Unlike missing permissions, this also holds when the tests run as root.
    ZapsatSoubor(tmp.filePath(QStringLiteral("soubor")), "x");
    TProgram program;
    program.Nastavit({}, tmp.filePath(QStringLiteral("soubor/Program.m3u8")));
    QSignalSpy selhani(&program, &TProgram::UlozeniSelhalo);
    program.Vlozit(PolozkaProSoubor(QStringLiteral("/m/A.mp3"), QStringLiteral("A")), -1);
    program.Vlozit(PolozkaProSoubor(QStringLiteral("/m/B.mp3"), QStringLiteral("B")), -1);
    // Both insertions fail to save, but only the first one is announced; otherwise each further
    // change would repeat the same message.
    QCOMPARE(selhani.size(), 1);
    QVERIFY(selhani[0][0].toString().startsWith(QStringLiteral("Program nelze uložit")));
    QCOMPARE(program.Pocet(), 2);
    QString chyba;
    // Saving elsewhere writes the whole setlist from memory, including the entries that never
    // reached the first file.
    QVERIFY(program.UlozitJako(tmp.filePath(QStringLiteral("jinam.m3u8")), &chyba));
    QCOMPARE(TUlozisteProgramu::Nacist(tmp.filePath(QStringLiteral("jinam.m3u8")))->Polozky.size(), 2);
}

void TTestProgram::uloziste() {
    QTemporaryDir tmp;
    const TUlozisteProgramu uloziste(tmp.filePath(QStringLiteral("Programy")));
    // The expected paths are built on what the store itself returns, so they follow the form it
    // gives the folder.
    const QString slozka = uloziste.Slozka();
    // Outer spaces are trimmed and the slash becomes a hyphen, as it would otherwise name a
    // subfolder. A name of two dots, or an empty one, falls back to Program.
    QCOMPARE(uloziste.SouborProNazev(QStringLiteral(" Sobota/neděle ")),
             slozka + QStringLiteral("/Sobota-neděle.m3u8"));
    QCOMPARE(uloziste.SouborProNazev(QStringLiteral("..")), slozka + QStringLiteral("/Program.m3u8"));
    QCOMPARE(uloziste.SouborProNazev(QString()), slozka + QStringLiteral("/Program.m3u8"));
    ZapsatSoubor(slozka + QStringLiteral("/Pátek.m3u8"), "#EXTM3U\n");
    const QString stary = slozka + QStringLiteral("/Sobota.m3u8");
    // The name is taken by the file written above, so a number is added instead of pointing at
    // another setlist's file. The old file need not exist: only paths are worked out here.
    QCOMPARE(uloziste.SouborPoPrejmenovani(stary, QStringLiteral("Pátek")),
             slozka + QStringLiteral("/Pátek (2).m3u8"));
    QCOMPARE(uloziste.SouborPoPrejmenovani(stary, QStringLiteral("Neděle")),
             slozka + QStringLiteral("/Neděle.m3u8"));
    const QString cizi = tmp.filePath(QStringLiteral("jinde/večer.m3u8"));
    // A playlist from outside the store's folder keeps its path when renamed; the new name does
    // not bring it into the store.
    QCOMPARE(uloziste.SouborPoPrejmenovani(cizi, QStringLiteral("Neděle")), cizi);

    TUlozisteProgramu zapis(slozka);
    QCOMPARE(zapis.Posledni(), QString());
    zapis.NastavitPosledni(slozka + QStringLiteral("/Pátek.m3u8"));
    // A new object on the same folder has to know the last file, so the value outlives the object
    // that set it.
    QCOMPARE(TUlozisteProgramu(slozka).Posledni(), slozka + QStringLiteral("/Pátek.m3u8"));
    QFile::remove(slozka + QStringLiteral("/Pátek.m3u8"));
    // Once the file is deleted, the remembered path is not handed out any more and the answer is
    // empty.
    QCOMPARE(TUlozisteProgramu(slozka).Posledni(), QString());

    QString chyba;
    QVERIFY(!TUlozisteProgramu::Nacist(tmp.filePath(QStringLiteral("není.m3u8")), &chyba));
    QVERIFY(!chyba.isEmpty());
    // Without a #PLAYLIST line the name is taken from the file name, less its extension.
    ZapsatSoubor(tmp.filePath(QStringLiteral("Koncert.m3u")), "a.mp3\n");
    QCOMPARE(TUlozisteProgramu::Nacist(tmp.filePath(QStringLiteral("Koncert.m3u")))->Nazev,
             QStringLiteral("Koncert"));
}

// The presses, each "<ms> <key> <h|s>" (playing or not), and what each one came to: O bounce, P ask, M move.
void TTestProgram::dvojityStisk_data() {
    QTest::addColumn<QStringList>("stisky");
    QTest::addColumn<QString>("vysledky");
    QTest::newRow("nehraje: hned") << QStringList{"0 n s", "500 n s"} << "MM";
    QTest::newRow("hraje: dvakrát") << QStringList{"0 n h", "700 n h"} << "PM";
    // The second press comes 1 ms after the window of 1500 ms, so it asks anew and opens its own
    // window; the third, 499 ms later, confirms it.
    QTest::newRow("hraje: podruhé pozdě") << QStringList{"0 n h", "1501 n h", "2000 n h"} << "PPM";
    QTest::newRow("hraje: na hraně okna") << QStringList{"0 n h", "1500 n h"} << "PM";
    // A question belongs to its key: b does not confirm n but asks for itself, and the second b
    // confirms.
    QTest::newRow("hraje: jiná klávesa") << QStringList{"0 n h", "300 b h", "600 b h"} << "PPM";
    QTest::newRow("odskok pedálu") << QStringList{"0 n h", "40 n h", "79 n h", "200 n h"} << "POOM";
    // Bounces are dropped while nothing plays too. The press at 80 is 80 ms after the move and 50
    // after the bounce before it; the one at 161 is 81 ms after the last bounce and counts.
    QTest::newRow("odskok i bez hraní") << QStringList{"0 n s", "30 n s", "80 n s", "161 n s"} << "MOOM";
    // A move uses up the confirmation, so the press at 600 asks again although it is within 1500
    // ms of the first.
    QTest::newRow("po přesunu znovu potvrdit")
        << QStringList{"0 n h", "300 n h", "600 n h", "900 n h"} << "PMPM";
}

void TTestProgram::dvojityStisk() {
    QFETCH(QStringList, stisky);
    QFETCH(QString, vysledky);
    qint64 nyni = 0;
    // The guard reads the time through this function. It captures nyni by reference, so setting
    // the variable moves the clock and the test does not have to wait; nyni must be set before
    // each press.
    TDvojityStisk strazce([&nyni] { return nyni; });
    QString skutecne;
    for (const QString& stisk : stisky) {
        const QStringList casti = stisk.split(u' ');
        nyni = casti[0].toLongLong();
        switch (strazce.Stisk(casti[1][0].unicode(), casti[2] == u'h')) {
        case TDvojityStisk::TVysledek::Odskok:
            skutecne += u'O';
            break;
        case TDvojityStisk::TVysledek::Potvrdit:
            skutecne += u'P';
            QVERIFY(strazce.Ceka());
            break;
        case TDvojityStisk::TVysledek::Provest:
            skutecne += u'M';
            QVERIFY(!strazce.Ceka());
            break;
        }
    }
    QCOMPARE(skutecne, vysledky);
    nyni += TDvojityStisk::Okno + 1;
    QVERIFY(!strazce.Ceka());
}

// Runs under QCoreApplication, so no display is needed. The moc output is included below because a
// class with Q_OBJECT is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TTestProgram)
#include "tst_program.moc"
