/*
 * Checks text decoding and encoding, file lookup, reading and saving, song listing, titles, error
 * boxes and the tie between a button and its action. Qt Test calls the slots: a test with a
 * _data() partner runs once for each row, and the rows hold input next to the expected result.
 * File tests build their input in a fresh QTemporaryDir, so rows do not see each other's files.
 * What reaches across tests is process-wide: the translations loaded at the start, the allocator's
 * settings and the application's name, which the test that changes it must put back.
 */
#include "common/Aplikace.h"
#include "common/Chyba.h"
#include "common/Skladby.h"
#include "common/Soubory.h"
#include "common/Text.h"
#include "okna/Aplikace.h"
#include "okna/Chranit.h"
#include "okna/Tlacitka.h"
#include "tests/Pomocnik.h"

#include <QAbstractFileIconProvider>
#include <QAction>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang tells of the address sanitizer through __has_feature, GCC by defining
// __SANITIZE_ADDRESS__. The #if is nested because a compiler without __has_feature could not parse
// the call in one joint condition.
#define KALVORA_S_ASAN 1
#endif
#endif
#ifndef KALVORA_S_ASAN
// Defined in both cases, so that the #if in drzenaPamet() can test its value.
#define KALVORA_S_ASAN 0
#endif

namespace {

// Puts a thing of the kind druh at cesta: "soubor" (a file that holds obsah), "slozka" or "fifo"; any
// other kind puts nothing there.
void Vytvorit(const QString& druh, const QString& cesta, const QByteArray& obsah) {
    // A QVERIFY or QCOMPARE that fails here returns from this helper only; the test that called it
    // goes on, already marked as failed. Callers rely on unknown kinds being ignored: "nic" makes
    // a missing file.
    if (druh == QLatin1String("soubor"))
        ZapsatSoubor(cesta, obsah);
    else if (druh == QLatin1String("slozka"))
        QVERIFY(QDir().mkpath(cesta));
    else if (druh == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(cesta).constData(), 0600), 0);
}

} // namespace

// A column's name and type in a _data() slot must match the QFETCH in its test, which looks the
// column up by that name while running, so a mismatch still compiles.
class TestZaklady : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs after each test and each data row, also when a failed check has left the test early, so
    // no dialog answer has to be cleared in the tests themselves.
    void cleanup() { ZrusitCekajiciOdpovedi(); }
    // Runs once, before the first test; the tests that expect Czech button and folder names come
    // after it. It needs the application object that QTEST_MAIN creates.
    void initTestCase() { NacistPreklady(*qApp); }

    // With the thresholds fixed, a large block freed leaves a later block of a megabyte mapped on its
    // own, so that it goes back to the system when it is freed, rather than taken from the heap.
    void drzenaPamet() {
#if !defined(__GLIBC__) || defined(__SANITIZE_ADDRESS__) || KALVORA_S_ASAN
        // A sanitizer puts its own malloc in place of glibc's, and mallinfo2() would then say
        // nothing about the blocks allocated here.
        QSKIP("glibc's own allocator only");
#else
        // Must come before the first large free. By default glibc raises its mapping threshold to
        // the size of a mapped block when that block is freed: after 8 MiB, a block of 1 MiB would
        // come from the heap and the check below would fail.
        OmezitDrzenouPamet();
        // Kept where the compiler cannot leave the blocks' allocation out.
        static void* volatile blok = nullptr;
        // 8 MiB against 1 MiB: the first block has to be the larger one, or freeing it could not
        // lift the threshold above the second.
        constexpr size_t Velky = 8 << 20;
        constexpr size_t Blok = 1 << 20;
        blok = std::malloc(Velky);
        std::memset(blok, 1, Velky);
        std::free(blok);
        blok = std::malloc(Blok);
        std::memset(blok, 1, Blok);
        // hblkhd is the number of bytes in separately mapped blocks. It is read before the free,
        // which would take this block out of the sum, and compared with >= because a mapping also
        // holds a header and is rounded up to whole pages.
        const size_t mapovano = mallinfo2().hblkhd;
        std::free(blok);
        blok = nullptr;
        QVERIFY2(mapovano >= Blok, qPrintable(QString::number(mapovano)));
#endif
    }

    void dekodovaniTextu_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("kodovani");
        QTest::newRow("ASCII") << QByteArray("Kometa") << "Kometa" << int(TKodovani::Utf8);
        // C3 AD is "í" and C5 88 is "ň": two bytes for each accented letter, where Windows-1250
        // has one.
        QTest::newRow("UTF-8") << QByteArray("P\xC3\xADse\xC5\x88") << "Píseň" << int(TKodovani::Utf8);
        // The mark EF BB BF does not become part of the text; it shows only in the encoding
        // reported.
        QTest::newRow("UTF-8 with BOM")
            << QByteArray("\xEF\xBB\xBF\xC5\xBElu\xC5\xA5") << "žluť" << int(TKodovani::Utf8SBom);
        // ED followed by "s" cannot be UTF-8, as a lead byte needs continuation bytes after it, so
        // the bytes are read as Windows-1250.
        QTest::newRow("Windows-1250")
            << QByteArray("P\xEDse\xF2 \x9E\x9D\xE1") << "Píseň žťá" << int(TKodovani::Windows1250);
        // C3 opens a two-byte sequence, but "(" is 28 and no continuation byte. The data is then
        // read as Windows-1250, where C3 is "Ă", with no replacement character put in.
        QTest::newRow("broken UTF-8 is Windows-1250")
            << QByteArray("\xC3(") << "Ă(" << int(TKodovani::Windows1250);
        // With no bytes to judge by, the answer is UTF-8 without a mark.
        QTest::newRow("empty") << QByteArray() << "" << int(TKodovani::Utf8);
    }
    void dekodovaniTextu() {
        QFETCH(QByteArray, data);
        QFETCH(QString, text);
        QFETCH(int, kodovani);
        // Has no value until DekodovatText() sets it, so the text has to be compared first, as
        // that line makes the call.
        TKodovani zjistene;
        QCOMPARE(DekodovatText(data, &zjistene), text);
        QCOMPARE(int(zjistene), kodovani);
    }

    void kodovaniTextu() {
        QByteArray data;
        // The euro sign is the single byte 80 in Windows-1250.
        QVERIFY(ZakodovatText(QStringLiteral("Píseň €"), TKodovani::Windows1250, data));
        QCOMPARE(data, QByteArray("P\xEDse\xF2 \x80"));
        // Windows-1250 has no such character, so the call returns false. The buffer must keep the
        // earlier result, which the next line checks, so a caller never gets half a text.
        QVERIFY(!ZakodovatText(QStringLiteral("歌"), TKodovani::Windows1250, data));
        QCOMPARE(data, QByteArray("P\xEDse\xF2 \x80"));
        // Success replaces the buffer's content rather than adding to it: just the three bytes of
        // this character are left.
        QVERIFY(ZakodovatText(QStringLiteral("歌"), TKodovani::Utf8, data));
        QCOMPARE(data, QByteArray("\xE6\xAD\x8C"));
    }

    // The exact name first, then the same stem with the extension in another letter case; a folder of
    // that name is no file.
    void hledaniSouboru_data() {
        QTest::addColumn<QStringList>("soubory");
        QTest::addColumn<QString>("hledany");
        QTest::addColumn<QString>("nalezeny");
        // Both files fit when the extension's case is ignored, so this row shows that the exact
        // name is preferred. It needs a file system that tells letter case apart.
        QTest::newRow("exact") << QStringList{"Píseň.mp3", "Píseň.MP3"} << "Píseň.mp3"
                               << "Píseň.mp3";
        QTest::newRow("capital extension") << QStringList{"Píseň.MP3"} << "Píseň.mp3"
                                           << "Píseň.MP3";
        QTest::newRow("mixed extension") << QStringList{"text.tXt"} << "text.txt"
                                         << "text.tXt";
        // An empty third column stands for "nothing found"; hledaniSouboru() turns it into the
        // path that was asked for.
        QTest::newRow("stem in another case is not the song") << QStringList{"PÍSEŇ.mp3"} << "Píseň.mp3"
                                                              << "";
        QTest::newRow("none") << QStringList{"jiná.mp3"} << "Píseň.mp3"
                              << "";
        QTest::newRow("folder") << QStringList{"Píseň.MP3/"} << "Píseň.mp3"
                                << "";
        // Just the part after the last dot may differ in case; "Live.2001" belongs to the stem.
        QTest::newRow("dots in the name") << QStringList{"Live.2001.Txt"} << "Live.2001.txt"
                                          << "Live.2001.Txt";
    }
    void hledaniSouboru() {
        QFETCH(QStringList, soubory);
        QFETCH(QString, hledany);
        QFETCH(QString, nalezeny);
        QTemporaryDir slozka;
        for (const QString& soubor : soubory) {
            // A trailing slash in a row asks for a folder; chopped(1) takes the slash off before
            // the folder is made.
            if (soubor.endsWith(u'/'))
                QVERIFY(QDir(slozka.path()).mkdir(soubor.chopped(1)));
            else
                ZapsatSoubor(slozka.filePath(soubor), "x");
        }
        const QString cesta = slozka.filePath(hledany);
        // When nothing fits, NajitSoubor() gives back the path it was asked for, not an empty
        // string, so a caller can still name the missing file.
        QCOMPARE(NajitSoubor(cesta), nalezeny.isEmpty() ? cesta : slozka.filePath(nalezeny));
    }

    void existenceSlozky() {
        QTemporaryDir slozka;
        QVERIFY(SlozkaExistuje(slozka.path()));
        QVERIFY(SlozkaExistuje(slozka.path() + u'/'));
        // An empty path must not pass for the current folder.
        QVERIFY(!SlozkaExistuje(QString()));
        ZapsatSoubor(slozka.filePath(QStringLiteral("soubor")), "x");
        QVERIFY(!SlozkaExistuje(slozka.filePath(QStringLiteral("soubor"))));
        QVERIFY(!SlozkaExistuje(slozka.filePath(QStringLiteral("neni"))));
    }

    // Only a regular file is ever opened, and nothing waits on a FIFO that has no writer.
    void cteniBeznehoSouboru_data() {
        QTest::addColumn<QString>("druh");
        QTest::addColumn<QString>("duvod");
        QTest::newRow("file") << "soubor"
                              << "";
        QTest::newRow("missing") << "nic"
                                 << "soubor neexistuje";
        QTest::newRow("folder") << "slozka"
                                << "je to složka";
        QTest::newRow("FIFO") << "fifo"
                              << "není to obyčejný soubor";
        QTest::newRow("in a missing folder") << "nic/soubor"
                                             << "soubor neexistuje";
    }
    void cteniBeznehoSouboru() {
        QFETCH(QString, druh);
        QFETCH(QString, duvod);
        QTemporaryDir slozka;
        // The kind serves as the file's name too. "nic" is therefore a path with nothing at it,
        // and "nic/soubor" one whose folder is missing as well; both must give the same reason.
        const QString cesta = slozka.filePath(druh);
        Vytvorit(druh, cesta, "Píseň");
        QString zjisteny;
        const std::optional<QByteArray> data = PrecistBeznySoubor(cesta, &zjisteny);
        // Data comes back exactly when no reason is expected, and the next line checks that a
        // successful read leaves the reason empty.
        QCOMPARE(data.has_value(), duvod.isEmpty());
        QCOMPARE(zjisteny, duvod);
        if (data)
            QCOMPARE(*data, QByteArray("Píseň"));
    }

    void cteniBezOpravneni() {
        // Permission bits do not stop root from reading, so the refusal expected below would not
        // come.
        if (::geteuid() == 0)
            QSKIP("root reads every file");
        QTemporaryDir slozka;
        const QString cesta = slozka.filePath(QStringLiteral("zamceny.txt"));
        ZapsatSoubor(cesta, "x");
        // Leaves the owner the right to write but not to read (mode 0200). This has to follow the
        // writing of the file's content.
        QVERIFY(QFile::setPermissions(cesta, QFileDevice::WriteOwner));
        QString duvod;
        QVERIFY(!PrecistBeznySoubor(cesta, &duvod));
        QCOMPARE(duvod, QStringLiteral("chybí oprávnění ke čtení"));
    }

    // The lyrics as the player shows them: the text, the note of a missing file exactly as it always was,
    // and for a file that is there but cannot be read a note that says so, with the path and the reason.
    void textPisneZeSouboru_data() {
        QTest::addColumn<QString>("druh");
        QTest::addColumn<QString>("jmeno");
        QTest::addColumn<QString>("text");
        QTest::newRow("file") << "soubor"
                              << "Píseň.txt"
                              << "Letí, letí\nkometa";
        // The test always asks for "Píseň.txt", so this row passes only if the lookup of the
        // extension in another case works on the way to the text.
        QTest::newRow("capital extension") << "soubor"
                                           << "Píseň.TXT"
                                           << "Letí, letí\nkometa";
        // %1 stands for the temporary folder with its closing slash, which is known only while the
        // test runs.
        QTest::newRow("missing") << ""
                                 << "Píseň.txt"
                                 << "Soubor s texty nebyl nalezen.\n(%1Píseň.txt)";
        QTest::newRow("folder") << "slozka"
                                << "Píseň.txt"
                                << "Soubor s texty nelze přečíst: je to složka.\n(%1Píseň.txt)";
        QTest::newRow("FIFO") << "fifo"
                              << "Píseň.txt"
                              << "Soubor s texty nelze přečíst: není to obyčejný soubor.\n(%1Píseň.txt)";
        QTest::newRow("no read permission")
            << "zamceny"
            << "Píseň.txt"
            << "Soubor s texty nelze přečíst: chybí oprávnění ke čtení.\n(%1Píseň.txt)";
        // Larger than any song's lyrics: not read at all.
        QTest::newRow("too large") << "velky"
                                   << "Píseň.txt"
                                   << "Soubor s texty je příliš velký (5,3 MB).\n(%1Píseň.txt)";
    }
    void textPisneZeSouboru() {
        QFETCH(QString, druh);
        QFETCH(QString, jmeno);
        QFETCH(QString, text);
        if (druh == QLatin1String("zamceny") && ::geteuid() == 0)
            QSKIP("root reads every file; a folder and a FIFO show the same note");
        QTemporaryDir slozka;
        const QString texty = slozka.path() + u'/';
        const bool zamceny = druh == QLatin1String("zamceny");
        // 1300 * 1024 is 1,331,200 bytes above the limit. The "5,3 MB" in the row depends on
        // NejvetsiTextPisne, so a change of that limit needs a change of the row.
        if (druh == QLatin1String("velky"))
            ZapsatSoubor(texty + jmeno, QByteArray(NejvetsiTextPisne + 1300 * 1024, 'x'));
        // The content is Windows-1250 with CR LF, while the rows expect "í" and a plain "\n", so
        // decoding and line ends are checked too. For "velky" the call does nothing, and the large
        // file just written stays.
        Vytvorit(zamceny ? QStringLiteral("soubor") : druh, texty + jmeno, "Let\xED, let\xED\r\nkometa");
        if (zamceny)
            QVERIFY(QFile::setPermissions(texty + jmeno, QFileDevice::WriteOwner));
        QCOMPARE(NacistTextPisne(texty + QStringLiteral("Píseň.txt")), text.arg(texty));
    }

    // The songs of a folder: ordinary files and links to them, ".mp3" in any case; a song file whose name
    // is no UTF-8 is left out and named as Windows-1250 reads it; the rest are no songs.
    void vycetSkladeb() {
        QTemporaryDir slozka;
        // Paths are put together as bytes, because a QString could not carry a name that is not
        // valid UTF-8 to the file system unchanged.
        const QByteArray cesta = QFile::encodeName(slozka.path()) + '/';
        for (const QByteArray& nazev :
             {QByteArray("Kometa.mp3"), QByteArray("P\xEDse\xF2 1250.MP3"), QByteArray(".skryta.mp3"),
              QByteArray("obal.jpg"), QByteArray("\xFF.jpg"), QByteArray("mp3"), QByteArray("Píseň.mp3")}) {
            const int fd = ::open((cesta + nazev).constData(), O_WRONLY | O_CREAT, 0644);
            QVERIFY(fd >= 0);
            ::close(fd);
        }
        // A link to a song is listed under the link's own name, "Odkaz". The broken link and the
        // folder below also end in ".mp3" but are not listed.
        QCOMPARE(::symlink("Kometa.mp3", (cesta + "Odkaz.Mp3").constData()), 0);
        QCOMPARE(::symlink("nikde.mp3", (cesta + "Zlomeny.mp3").constData()), 0);
        QCOMPARE(::mkdir((cesta + "Slozka.mp3").constData(), 0755), 0);
        TVycetSkladeb vycet(slozka.path());
        QStringList skladby;
        // Dalsi() returns false at the end of the folder. An empty name with true means an entry
        // that is no song, so the loop must skip it and go on.
        for (QString jmeno; vycet.Dalsi(jmeno);)
            if (!jmeno.isEmpty())
                skladby.append(jmeno);
        // A folder is read in no fixed order, so the names are sorted before they are compared.
        skladby.sort();
        QCOMPARE(skladby, (QStringList{"Kometa", "Odkaz", "Píseň"}));
        // Read after the loop, once the whole folder has been gone through. "\xFF.jpg" is not
        // valid UTF-8 either but is not named, since it is no MP3.
        QCOMPARE(vycet.Vynechane(), QStringList{QStringLiteral("Píseň 1250.MP3")});
        // A folder that is not there has no songs.
        TVycetSkladeb zadna(slozka.filePath(QStringLiteral("nic")));
        QString jmeno;
        QVERIFY(!zadna.Dalsi(jmeno));
    }

    // With the other formats on, their files are songs too, named with their extension; an MP3 keeps its
    // name without it, and a name in two formats is a song for each file. Off, the list is the MP3s'.
    void vycetJinychFormatu_data() {
        QTest::addColumn<bool>("jineFormaty");
        QTest::addColumn<QStringList>("skladby");
        // "Píseň.flac" is here the MP3 "Píseň.flac.mp3" without its extension; the real FLAC file
        // is not listed.
        QTest::newRow("off") << false << QStringList{"Píseň", "Píseň.flac"};
        QTest::newRow("on") << true
                            << QStringList{
                                   "a.opus",         "Jiná.OGG",  "Píseň", "Píseň.flac",
                                   "Píseň.flac.m4a", "Píseň.wav", "x.M4a"}; // "Píseň.flac" once: the MP3
    }
    void vycetJinychFormatu() {
        QFETCH(bool, jineFormaty);
        QFETCH(QStringList, skladby);
        QTemporaryDir slozka;
        // With the other formats on, eight of these files are songs, but "Píseň.flac" and
        // "Píseň.flac.mp3" come to the same name, so the list has seven.
        for (const char* nazev :
             {"Píseň.mp3", "Píseň.flac", "Píseň.flac.mp3", "Píseň.wav", "Jiná.OGG", "a.opus", "x.M4a",
              "Píseň.flac.m4a", ".skryta.flac", "obal.jpg", "flac", ".opus", "Píseň.aac"})
            ZapsatSoubor(slozka.filePath(QString::fromUtf8(nazev)), "x");
        // The right extension is not enough: this folder and the FIFO below must stay out of the
        // list.
        QVERIFY(QDir(slozka.path()).mkdir(QStringLiteral("Slozka.wav")));
        QCOMPARE(::mkfifo(QFile::encodeName(slozka.filePath(QStringLiteral("roura.ogg"))).constData(), 0600),
                 0);
        TVycetSkladeb vycet(slozka.path(), jineFormaty);
        QStringList nalezene;
        for (QString jmeno; vycet.Dalsi(jmeno);)
            if (!jmeno.isEmpty())
                nalezene.append(jmeno);
        // The rows are written in this order; a plain sort would put "Jiná.OGG" before "a.opus",
        // as capitals come first.
        nalezene.sort(Qt::CaseInsensitive);
        QCOMPARE(nalezene, skladby);
    }

    void jinyFormat_data() {
        QTest::addColumn<QString>("nazev");
        QTest::addColumn<bool>("jiny");
        QTest::newRow("mp3") << "Píseň.mp3" << false;
        for (const char* nazev :
             {"a.wav", "a.flac", "a.ogg", "a.opus", "a.m4a", "a.FLAC", "a.Opus", "a.b.wav"})
            QTest::newRow(nazev) << nazev << true;
        // The last extension decides, so "a.flac.mp3" is an MP3; a bare ".flac" has no stem, and
        // the space at the end of "a.wav " is not trimmed.
        for (const char* nazev : {".flac", "a.flac.mp3", "a.aac", "a.mp4", "aflac", "a.oga", "a.wav "})
            QTest::newRow(nazev) << nazev << false;
    }
    void jinyFormat() {
        QFETCH(QString, nazev);
        QFETCH(bool, jiny);
        QCOMPARE(JeJinyFormat(nazev), jiny);
        // A song in another format keeps its whole file name; the rest go through JmenoSkladby().
        QCOMPARE(JmenoSkladbyZeSouboru(nazev), jiny ? nazev : JmenoSkladby(nazev));
    }

    void zpravaOVynechanych_data() {
        QTest::addColumn<int>("pocet");
        QTest::addColumn<QString>("zacatek");
        QTest::addColumn<QString>("konec");
        // Czech has separate forms for one, for two to four and for five or more, hence the rows
        // 1, 3 and 5. From five on the verb is singular again, "není".
        QTest::newRow("one") << 1 << "1 soubor MP3 není v seznamu skladeb, protože jeho název není"
                             << "\nPíseň 0.mp3\nPřejmenujte ho, aby šel přehrát.";
        QTest::newRow("three") << 3 << "3 soubory MP3 nejsou v seznamu skladeb, protože jejich názvy nejsou"
                               << "\nPíseň 2.mp3\nPřejmenujte je, aby šly přehrát.";
        QTest::newRow("five") << 5 << "5 souborů MP3 není v seznamu skladeb, protože jejich názvy nejsou"
                              << "\nPíseň 4.mp3\nPřejmenujte je, aby šly přehrát.";
        // Ten names are shown, 0 to 9, and the other 12 - 10 = 2 are only counted.
        QTest::newRow("twelve: ten named") << 12 << "12 souborů MP3 není"
                                           << "\nPíseň 9.mp3\na 2 dalších\nPřejmenujte je, aby šly přehrát.";
    }
    void zpravaOVynechanych() {
        QFETCH(int, pocet);
        QFETCH(QString, zacatek);
        QFETCH(QString, konec);
        QStringList nazvy;
        for (int i = 0; i < pocet; ++i)
            nazvy.append(QStringLiteral("Píseň %1.mp3").arg(i));
        const QString zprava = ZpravaOVynechanych(nazvy);
        QVERIFY2(zprava.startsWith(zacatek), qPrintable(zprava));
        QVERIFY2(zprava.endsWith(konec), qPrintable(zprava));
        // The count heeds letter case, so "MP3" in the opening sentence is not taken for a file
        // name.
        QCOMPARE(zprava.count(QStringLiteral(".mp3")), std::min(pocet, 10));
    }

    // A FIFO with a song's name is no song: it could never be played.
    void fifoNeniSkladba() {
        QTemporaryDir slozka;
        ZapsatSoubor(slozka.filePath(QStringLiteral("Kometa.mp3")), "x");
        QCOMPARE(::mkfifo(QFile::encodeName(slozka.filePath(QStringLiteral("x.mp3"))).constData(), 0600), 0);
        TVycetSkladeb vycet(slozka.path());
        QStringList skladby;
        for (QString jmeno; vycet.Dalsi(jmeno);)
            if (!jmeno.isEmpty())
                skladby.append(jmeno);
        QCOMPARE(skladby, QStringList{QStringLiteral("Kometa")});
    }

    // Through a symbolic link the file it names is written, and the link stays a link.
    void zapisPresOdkaz() {
        QTemporaryDir slozka;
        const QString cil = slozka.filePath(QStringLiteral("skutecny.ini"));
        const QString odkaz = slozka.filePath(QStringLiteral("Kalvora.ini"));
        ZapsatSoubor(cil, "stary");
        QVERIFY(QFile::link(cil, odkaz));
        // Renaming a new file over this path would replace the link and leave the old text in
        // "skutecny.ini"; the two checks below would each notice.
        QVERIFY(ZapsatCelySoubor(odkaz, "novy"));
        QVERIFY(QFileInfo(odkaz).isSymLink());
        QCOMPARE(PrecistSoubor(cil), QByteArray("novy"));
    }

    // A save keeps the file's owner, group and mode, and a file with a second name (a hard link) stays
    // one file: both names show the new text. Only root may give a file to another user.
    void zapisZachovaVlastnika_data() {
        QTest::addColumn<bool>("druheJmeno");
        QTest::newRow("a singer's file") << false;
        QTest::newRow("a singer's file with a hard link") << true;
    }
    void zapisZachovaVlastnika() {
        QFETCH(bool, druheJmeno);
        if (::geteuid() != 0)
            QSKIP("only root may give a file to another user");
        QTemporaryDir slozka;
        const QString cesta = slozka.filePath(QStringLiteral("Píseň.txt"));
        const QString odkaz = slozka.filePath(QStringLiteral("Kopie.txt"));
        ZapsatSoubor(cesta, "stary text");
        const QByteArray jmeno = QFile::encodeName(cesta);
        // chown() takes bare numbers, so no such account has to exist; the ids only have to differ
        // from root's, or a lost owner would go unseen.
        const uid_t nikdo = 65534;
        const gid_t zadna = 65534;
        QCOMPARE(::chown(jmeno.constData(), nikdo, zadna), 0);
        QCOMPARE(::chmod(jmeno.constData(), 0640), 0);
        if (druheJmeno)
            QCOMPARE(::link(jmeno.constData(), QFile::encodeName(odkaz).constData()), 0);
        struct stat pred {};
        QCOMPARE(::stat(jmeno.constData(), &pred), 0);

        QString chyba;
        QVERIFY2(ZapsatCelySoubor(cesta, "nový text", &chyba), qPrintable(chyba));
        struct stat po {};
        QCOMPARE(::stat(jmeno.constData(), &po), 0);
        QCOMPARE(po.st_uid, nikdo);
        QCOMPARE(po.st_gid, zadna);
        // The mask drops the file type: a regular file's 0100640 becomes 0640.
        QCOMPARE(po.st_mode & 07777, mode_t(0640));
        QCOMPARE(PrecistSoubor(cesta), QByteArray("nový text"));
        if (druheJmeno) {
            // With a second name the same inode must be written again, as a new file put in its
            // place would leave "Kopie.txt" with the old text. Without one, the inode is left
            // unchecked.
            QCOMPARE(po.st_ino, pred.st_ino);
            QCOMPARE(po.st_nlink, nlink_t(2));
            QCOMPARE(PrecistSoubor(odkaz), QByteArray("nový text"));
        }
        // No helper file may be left behind by the save; QDir::Hidden makes one whose name starts
        // with a dot count as well.
        QCOMPARE(QDir(slozka.path()).entryList(QDir::Files | QDir::Hidden).size(), druheJmeno ? 2 : 1);
    }

    void jmenoSkladby_data() {
        QTest::addColumn<QString>("soubor");
        QTest::addColumn<QString>("jmeno");
        QTest::newRow("plain") << "Kometa.mp3"
                               << "Kometa";
        // Only the last extension goes, unlike the title in titulAplikace(), which is cut at the
        // first dot.
        QTest::newRow("dots") << "Live.2001.mp3"
                              << "Live.2001";
        QTest::newRow("capitals") << "a.MP3"
                                  << "a";
    }
    void jmenoSkladby() {
        QFETCH(QString, soubor);
        QFETCH(QString, jmeno);
        QCOMPARE(JmenoSkladby(soubor), jmeno);
    }

    void titulAplikace_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("titul");
        QTest::newRow("plain") << "/opt/kalvora/Kalvora"
                               << "Kalvora";
        // The first letter stays as it is and the rest become small: "KALVORA" gives "K" and
        // "alvora".
        QTest::newRow("capitals and extension") << "/opt/KALVORA.EXE"
                                                << "Kalvora";
        QTest::newRow("first letter kept as it is") << "/bin/kALVORA"
                                                    << "kalvora";
        QTest::newRow("cut at the first dot") << "/bin/Moje.Hudba.exe"
                                              << "Moje";
        QTest::newRow("one letter") << "/bin/k"
                                    << "k";
    }
    void titulAplikace() {
        QFETCH(QString, program);
        QFETCH(QString, titul);
        QCOMPARE(TitulZNazvuSouboru(program), titul);
    }

    // Without a name of its own the title comes from the executable; the program's name keeps it
    // "Kalvora" whatever the executable is called.
    void titulZNazvuAplikace() {
        const QString nazev = QCoreApplication::applicationName();
        const QString predtim = TitulAplikace();
        NastavitAplikaci();
        const QString potom = TitulAplikace();
        const QString soubor = QGuiApplication::desktopFileName();
        // Put back before the checks, because a failed QCOMPARE leaves the test at once.
        // chybaSkonciVChybovemBoxu() later expects the test's own name as the title.
        QCoreApplication::setApplicationName(nazev);
        QCOMPARE(predtim, TitulZNazvuSouboru(QCoreApplication::applicationFilePath()));
        QCOMPARE(potom, QStringLiteral("Kalvora"));
        QCOMPARE(soubor, QStringLiteral("cz.kalvora.Kalvora"));
    }

    void ceskeStandardniTlacitka() {
        QMessageBox box(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("?"),
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        // Drops the "&" that marks a button's shortcut letter, so that only the word is compared.
        const auto text = [&](QMessageBox::StandardButton b) {
            return box.button(b)->text().remove(u'&');
        };
        QCOMPARE(text(QMessageBox::Yes), QStringLiteral("Ano"));
        QCOMPARE(text(QMessageBox::No), QStringLiteral("Ne"));
        QCOMPARE(text(QMessageBox::Cancel), QStringLiteral("Storno"));
        // The type of a folder in the file dialogs.
        const QTemporaryDir slozka;
        QCOMPARE(QAbstractFileIconProvider().type(QFileInfo(slozka.path())), QStringLiteral("Složka"));
    }

    // An exception from a handler becomes the error box, and the code after it still runs: an error told
    // to the user with its text, a mistake of the program (whose words are English) in Czech.
    void chybaSkonciVChybovemBoxu_data() {
        QTest::addColumn<std::function<void()>>("obsluha");
        QTest::addColumn<QString>("ocekavany");
        QTest::newRow("the user's error") << std::function<void()>([] {
            throw TChyba(QStringLiteral("Unable to write to /x/Kalvora.ini"));
        }) << "Unable to write to /x/Kalvora.ini";
        QTest::newRow("a mistake of the program")
            << std::function<void()>([] { throw TChybaProgramu("No MCI device open"); })
            << QStringLiteral("Příkaz se nepodařilo provést kvůli chybě v programu.");
        // at(1) on an empty vector throws std::out_of_range, which stands for exceptions that are
        // not of the program's own types.
        QTest::newRow("a library's error")
            << std::function<void()>([] { static_cast<void>(std::vector<int>().at(1)); })
            << QStringLiteral("Příkaz se nepodařilo provést kvůli chybě v programu.");
    }
    void chybaSkonciVChybovemBoxu() {
        QFETCH(std::function<void()>, obsluha);
        QFETCH(QString, ocekavany);
        QString titul, text;
        QMessageBox::Icon ikona = QMessageBox::NoIcon;
        // The answer has to be set up before Chranit() runs, as the error box holds the call until
        // something closes it. The values are copied out here because the box is read only while
        // it is open.
        OdpovedetDialogu([&](QWidget* dialog) {
            auto* box = qobject_cast<QMessageBox*>(dialog);
            QVERIFY(box);
            titul = box->windowTitle();
            text = box->text();
            ikona = box->icon();
            box->accept();
        });
        bool pokracuje = false;
        Chranit(obsluha);
        pokracuje = true;
        QVERIFY(pokracuje);
        QCOMPARE(text, ocekavany);
        // The title follows the application's name, so this also depends on titulZNazvuAplikace()
        // having restored it.
        QCOMPARE(titul, QStringLiteral("tst_zaklady"));
        QCOMPARE(ikona, QMessageBox::Critical);
    }

    void tlacitkoSleduje() {
        QAction akce(QStringLiteral("Přehrát"));
        akce.setToolTip(QStringLiteral("Spustit přehrávání skladby"));
        QPushButton tlacitko;
        // The text and tooltip are taken over at once; the steps after the first click show that
        // later changes of the action reach the button too.
        PropojitTlacitko(&tlacitko, &akce);
        QCOMPARE(tlacitko.text(), QStringLiteral("Přehrát"));
        QCOMPARE(tlacitko.toolTip(), QStringLiteral("Spustit přehrávání skladby"));
        QSignalSpy spusteno(&akce, &QAction::triggered);
        QTest::mouseClick(&tlacitko, Qt::LeftButton);
        QCOMPARE(spusteno.count(), 1);
        akce.setEnabled(false);
        QVERIFY(!tlacitko.isEnabled());
        // A click on the disabled button must not trigger the action, so the count stays at 1.
        QTest::mouseClick(&tlacitko, Qt::LeftButton);
        QCOMPARE(spusteno.count(), 1);
        akce.setText(QStringLiteral("Jinak"));
        QCOMPARE(tlacitko.text(), QStringLiteral("Jinak"));
    }
};

// Creates the QApplication before any slot runs; the widgets and initTestCase() need it. The moc
// file is included below because the Q_OBJECT class is declared in this source file, not in a
// header.
QTEST_MAIN(TestZaklady)
#include "tst_zaklady.moc"
