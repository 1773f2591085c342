/*
 * Checks the INI reader and writer against real files, comparing the bytes left on disk as well as
 * the values read back. Typically a test puts a file in a temporary folder, reads or changes it
 * through TIniSoubor, and then looks at the file itself. The folder is shared by the tests, and
 * init() clears the default file before a test or a row of its table begins. Methods ending in
 * _data fill such a table, whose rows go one by one to the method of the same name. Two tests also
 * start the helper program, one for a process that remembers nothing of the file, one for a writer
 * without rights to the folder.
 */
#include "common/Chyba.h"
#include "settings/IniSoubor.h"
#include "tests/Pomocnik.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// The exit code stays -1 when the helper never started, crashed or ran out of time, so it matches
// neither the 0 nor the 1 that the tests expect.
struct TVysledek {
    int kod = -1;
    QString vystup;
};

// The helper program, as another process (and, with predpona, as another user) sees the file.
TVysledek Pomocnik(const QStringList& argumenty, const QStringList& predpona = {}) {
    // A wrapper such as setpriv has to come first: it is the program started, and the helper with
    // its arguments becomes the wrapper's own arguments.
    QStringList prikaz = predpona;
    prikaz << QStringLiteral(KALVORA_POMOCNIK_INI) << argumenty;
    QProcess proces;
    // start() takes the list by reference, so it sees the arguments without the program name that
    // takeFirst() has removed, whichever of the two is evaluated first.
    proces.start(prikaz.takeFirst(), prikaz);
    if (!proces.waitForFinished(30000) || proces.exitStatus() != QProcess::NormalExit)
        return {};
    // Both streams go into one text, so a test can compare a value or an error message in the same
    // way, and an unexpected warning beside a value makes the comparison fail.
    return {proces.exitCode(),
            QString::fromUtf8(proces.readAllStandardOutput() + proces.readAllStandardError())};
}

// The inode number tells a file rewritten in place (same number) from one replaced by a rename
// (another number). It is 0 when the file cannot be examined.
ino_t Uzel(const QString& cesta) {
    struct stat stav {};
    return ::stat(QFile::encodeName(cesta).constData(), &stav) == 0 ? stav.st_ino : 0;
}

} // namespace

// Qt Test runs the private slots as tests, so a new test has only to be declared among them.
// Soubor() stands outside them because it is a helper.
class TestIniSoubor : public QObject {
    Q_OBJECT

private:
    // One folder serves the whole run. odmitnutyZapis counts the files in it, so a test that
    // leaves any file but the default one here would break that count.
    QTemporaryDir m_slozka;
    QString Soubor(const QString& jmeno = QStringLiteral("Kalvora.ini")) const {
        return m_slozka.filePath(jmeno);
    }

private Q_SLOTS:
    // Runs before each test and each row. The result is ignored because the file is often not
    // there. It cannot remove a folder of that name, so a test that makes one has to remove it
    // itself.
    void init() { QFile::remove(Soubor()); }

    void cteniRetezcu_data() {
        QTest::addColumn<QByteArray>("obsah");
        QTest::addColumn<QString>("sekce");
        QTest::addColumn<QString>("klic");
        QTest::addColumn<QString>("ocekavano");
        // The text holds decoys with values of their own: ZdrojMP3 before any section, ZdrojTXT
        // commented out, and ZdrojTXT in another section. A wrong match therefore shows in the
        // result which line was taken.
        const QByteArray zaklad =
            "; komentar\r\nZdrojMP3=mimo sekci\r\n[Nastaveni]\r\n"
            ";ZdrojTXT=zakomentovano\r\n  ZdrojMP3  =  /hudba/mp3/  \r\n"
            "Uvozovky=\"  s mezerami  \"\r\nPrazdny=\r\n[Jina]\r\nZdrojTXT=jina sekce\r\n";
        QTest::newRow("spaces around key and value") << zaklad << "Nastaveni"
                                                     << "ZdrojMP3"
                                                     << "/hudba/mp3/";
        QTest::newRow("section and key in any case") << zaklad << "NASTAVENI"
                                                     << "zdrojmp3"
                                                     << "/hudba/mp3/";
        QTest::newRow("comment is no key") << zaklad << "Nastaveni"
                                           << "ZdrojTXT"
                                           << "vychozi";
        QTest::newRow("key of another section") << zaklad << "Jina"
                                                << "ZdrojTXT"
                                                << "jina sekce";
        QTest::newRow("missing section") << zaklad << "Pismo"
                                         << "Jmeno"
                                         << "vychozi";
        QTest::newRow("quoted value") << zaklad << "Nastaveni"
                                      << "Uvozovky"
                                      << "  s mezerami  ";
        // A key that is there with nothing after the '=' is not a missing key: the result is
        // empty, not the default "vychozi".
        QTest::newRow("empty value is empty") << zaklad << "Nastaveni"
                                              << "Prazdny"
                                              << "";
        QTest::newRow("LF line ends") << QByteArray("[a]\nb=1\nc=2\n") << "a"
                                      << "c"
                                      << "2";
        QTest::newRow("no line end at the end") << QByteArray("[a]\r\nb=posledni") << "a"
                                                << "b"
                                                << "posledni";
        QTest::newRow("value with '='") << QByteArray("[a]\r\nb=x=y\r\n") << "a"
                                        << "b"
                                        << "x=y";
        // The three bytes of the BOM must not count as part of the first line, or the section [a]
        // would not be found.
        QTest::newRow("UTF-8 with BOM") << QByteArray("\xEF\xBB\xBF[a]\r\nb=P\xC3\xADsn\xC4\x9B\r\n") << "a"
                                        << "b"
                                        << "Písně";
        // The byte ED followed by a plain "s" is not valid UTF-8, so the text has to be read as
        // Windows-1250, where ED is "í", EC is "ě" and 9A is "š".
        QTest::newRow("Windows-1250") << QByteArray("[a]\r\nb=P\xEDsn\xEC \x9Ailo \xE8\xE1p\r\n") << "a"
                                      << "b"
                                      << "Písně šilo čáp";
    }
    void cteniRetezcu() {
        QFETCH(QByteArray, obsah);
        QFETCH(QString, sekce);
        QFETCH(QString, klic);
        QFETCH(QString, ocekavano);
        ZapsatSoubor(Soubor(), obsah);
        QCOMPARE(TIniSoubor(Soubor()).CistRetezec(sekce, klic, QStringLiteral("vychozi")), ocekavano);
    }

    // Reading gives at most 2047 characters of a value: of the 3000 here the first 2047 come back,
    // with no error.
    void dlouhaHodnotaJeOriznuta() {
        const QString dlouha(3000, u'x');
        ZapsatSoubor(Soubor(), "[a]\r\nb=" + dlouha.toUtf8() + "\r\n");
        QCOMPARE(TIniSoubor(Soubor()).CistRetezec(QStringLiteral("a"), QStringLiteral("b"), {}),
                 QString(2047, u'x'));
    }

    // Reading a missing file gives the defaults and must not create the file as a side effect. The
    // other name keeps this apart from the default file.
    void chybejiciSouborDavaVychozi() {
        const TIniSoubor ini(Soubor(QStringLiteral("neni.ini")));
        QCOMPARE(ini.CistRetezec(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("v")),
                 QStringLiteral("v"));
        QCOMPARE(ini.CistCislo(QStringLiteral("a"), QStringLiteral("b"), 14), 14);
        QVERIFY(!QFile::exists(Soubor(QStringLiteral("neni.ini"))));
    }

    void prevodCisel_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("ocekavano");
        QTest::newRow("decimal") << "14" << 14;
        QTest::newRow("negative") << "-19" << -19;
        QTest::newRow("plus sign") << "+5" << 5;
        QTest::newRow("0x hex") << "0x0000FF" << 255;
        QTest::newRow("0X hex") << "0X1f" << 31;
        QTest::newRow("$ hex") << "$0000FF" << 255;
        // Hex digits fill all 32 bits and the top one becomes the sign: FF000008 is 4278190088,
        // less 4294967296 gives -16777208. A decimal number of that size is refused instead, as
        // "too large" below shows.
        QTest::newRow("$ hex, all 32 bits") << "$FF000008" << -16777208;
        QTest::newRow("largest") << "2147483647" << 2147483647;
        // The digits 2147483648 do not fit an int, so the literal is a long long; the cast gives
        // the row the int type that its column was declared with.
        QTest::newRow("smallest") << "-2147483648" << int(-2147483648LL);
        QTest::newRow("too large") << "2147483648" << -1;
        QTest::newRow("hex too large") << "0x100000000" << -1;
        QTest::newRow("0x alone") << "0x" << -1;
        QTest::newRow("$ alone") << "$" << -1;
        QTest::newRow("word") << "red" << -1;
        QTest::newRow("trailing letters") << "12a" << -1;
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("inner space") << "1 2" << -1;
        // These are the Arabic-Indic digits 1 and 2. Only ASCII digits make a number, even though
        // Unicode counts these as digits too.
        QTest::newRow("non-ASCII digits") << QString::fromUtf8("\u0661\u0662") << -1;
    }
    void prevodCisel() {
        QFETCH(QString, text);
        QFETCH(int, ocekavano);
        // The -1 is the default handed in, returned when the text is no number. No row uses -1 as
        // a real number, so a refusal cannot be mistaken for a value.
        QCOMPARE(PrevestNaCislo(text, -1), ocekavano);
    }

    // Any number but 0 is true, and a text that is no number gives the default. The rows "1", "2"
    // and "0" pass the opposite default, so that an answer taken from the default would fail.
    void logickeHodnoty_data() {
        QTest::addColumn<QByteArray>("hodnota");
        QTest::addColumn<bool>("vychozi");
        QTest::addColumn<bool>("ocekavano");
        QTest::newRow("1") << QByteArray("1") << false << true;
        QTest::newRow("2 is true") << QByteArray("2") << false << true;
        QTest::newRow("0") << QByteArray("0") << true << false;
        // Unlike the reading of strings, an empty value counts here as no value, so the default
        // decides.
        QTest::newRow("empty gives default false") << QByteArray("") << false << false;
        QTest::newRow("word gives default true") << QByteArray("ano") << true << true;
    }
    void logickeHodnoty() {
        QFETCH(QByteArray, hodnota);
        QFETCH(bool, vychozi);
        QFETCH(bool, ocekavano);
        ZapsatSoubor(Soubor(), "[a]\r\nb=" + hodnota + "\r\n");
        QCOMPARE(TIniSoubor(Soubor()).CistLogickou(QStringLiteral("a"), QStringLiteral("b"), vychozi),
                 ocekavano);
    }

    // The file does not exist at first: the first write creates it, and the later ones add to it
    // with CR LF line ends. A second section is opened when its first key is written.
    void zapisDoNovehoSouboru() {
        TIniSoubor ini(Soubor());
        ini.ZapsatRetezec(QStringLiteral("Nastaveni"), QStringLiteral("ZdrojMP3"),
                          QStringLiteral("D:\\Hudba\\"));
        // A null string stores an empty value, leaving the line "ZdrojTXT=" in the file. It does
        // not remove the key.
        ini.ZapsatRetezec(QStringLiteral("Nastaveni"), QStringLiteral("ZdrojTXT"), QString());
        ini.ZapsatLogickou(QStringLiteral("Nastaveni"), QStringLiteral("PoPrehraniZavritFRM"), true);
        ini.ZapsatCislo(QStringLiteral("Pismo"), QStringLiteral("Vyska"), -19);
        QCOMPARE(PrecistSoubor(Soubor()), QByteArray("[Nastaveni]\r\nZdrojMP3=D:\\Hudba\\\r\nZdrojTXT=\r\n"
                                                     "PoPrehraniZavritFRM=1\r\n[Pismo]\r\nVyska=-19\r\n"));
        QCOMPARE(ini.CistRetezec(QStringLiteral("nastaveni"), QStringLiteral("zdrojmp3"), {}),
                 QStringLiteral("D:\\Hudba\\"));
    }

    // A hand-made file: only the line of the key changes, a new key follows the last key of its section,
    // comments, blank lines, LF line ends and the other section stay byte for byte.
    void zapisNahradiJenJedenRadek() {
        ZapsatSoubor(Soubor(), "; moje nastaveni\n\n[nastaveni]\n; hudba\nzdrojmp3 = /stara/\n"
                               "ZdrojTXT=/texty/\n\n; konec sekce\n[Pismo]\nJmeno=Arial\n");
        // This mode (0640) has to survive the save, also when the save puts a new file in place of
        // the old one.
        const auto opravneni = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
        QFile::setPermissions(Soubor(), opravneni);
        TIniSoubor ini(Soubor());
        // The key is found in any case, but its line is written anew with the caller's spelling
        // and without the spaces around '='. The section line keeps its own lower-case spelling.
        ini.ZapsatRetezec(QStringLiteral("Nastaveni"), QStringLiteral("ZdrojMP3"), QStringLiteral("/nova/"));
        ini.ZapsatLogickou(QStringLiteral("Nastaveni"), QStringLiteral("PoPrehraniZavritFRM"), false);
        QCOMPARE(PrecistSoubor(Soubor()),
                 QByteArray("; moje nastaveni\n\n[nastaveni]\n; hudba\nZdrojMP3=/nova/\n"
                            "ZdrojTXT=/texty/\nPoPrehraniZavritFRM=0\n\n; konec sekce\n"
                            "[Pismo]\nJmeno=Arial\n"));
        // Qt adds the User bits for whoever runs the test, so they depend on the account and are
        // masked out before the comparison.
        QCOMPARE(QFile::permissions(Soubor()) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
                 opravneni);
    }

    // A new section follows the last line straight away, as Windows writes it; blank lines that were
    // there stay, and a last line without its end gets the file's own.
    void novaSekce_data() {
        QTest::addColumn<QByteArray>("puvodni");
        QTest::addColumn<QByteArray>("ocekavane");
        // The null array stands for a file that does not exist; the test below tells it from an
        // empty one and writes nothing.
        QTest::newRow("a new file") << QByteArray() << QByteArray("[d]\r\nc=2\r\n");
        QTest::newRow("after a key") << QByteArray("[a]\r\nb=1\r\n")
                                     << QByteArray("[a]\r\nb=1\r\n[d]\r\nc=2\r\n");
        // New lines take the line end that the file already uses; CR LF is for a file that has
        // none yet.
        QTest::newRow("LF line ends") << QByteArray("[a]\nb=1\n") << QByteArray("[a]\nb=1\n[d]\nc=2\n");
        QTest::newRow("no line end at the end")
            << QByteArray("[a]\r\nb=1") << QByteArray("[a]\r\nb=1\r\n[d]\r\nc=2\r\n");
        QTest::newRow("a blank line stays")
            << QByteArray("[a]\r\nb=1\r\n\r\n") << QByteArray("[a]\r\nb=1\r\n\r\n[d]\r\nc=2\r\n");
        // A CR alone ends the line; an LF after it would make one CR LF of the two ends.
        QTest::newRow("CR alone at the end")
            << QByteArray("[a]\nb=1\r") << QByteArray("[a]\nb=1\r[d]\nc=2\n");
    }
    void novaSekce() {
        QFETCH(QByteArray, puvodni);
        QFETCH(QByteArray, ocekavane);
        if (!puvodni.isNull())
            ZapsatSoubor(Soubor(), puvodni);
        TIniSoubor ini(Soubor());
        ini.ZapsatCislo(QStringLiteral("d"), QStringLiteral("c"), 2);
        QCOMPARE(PrecistSoubor(Soubor()), ocekavane);
        QCOMPARE(ini.CistCislo(QStringLiteral("d"), QStringLiteral("c"), 0), 2);
        // Counts the keys as parsed from the bytes, so that none is lost or split by the added
        // section: 0 becomes 1 for the new file, and 1 becomes 2 in the other rows.
        QCOMPARE(TObsahIni(ocekavane).Klice().size(), TObsahIni(puvodni).Klice().size() + 1);
    }

    // The unfinished last line has to get its line end first; otherwise the new key would become
    // part of the old value, "b=1c=2".
    void novyKlicNaKonecSouboruBezKonceRadku() {
        ZapsatSoubor(Soubor(), "[a]\r\nb=1");
        TIniSoubor ini(Soubor());
        ini.ZapsatCislo(QStringLiteral("a"), QStringLiteral("c"), 2);
        QCOMPARE(PrecistSoubor(Soubor()), QByteArray("[a]\r\nb=1\r\nc=2\r\n"));
    }

    // Lines that are not rewritten keep their Windows-1250 bytes, a new Czech value is stored in the same
    // code page, and a value that the code page cannot hold moves the file to UTF-8 without losing a letter.
    void kodovaniSouboruZustava() {
        // The literal is split because a hex escape takes in all hex digits that follow: without
        // the break, the "e" of "esk" would belong to \xC8.
        const QByteArray radek1250 = "Jmeno=\xC8"
                                     "esk\xE9 p\xEDsmo";
        ZapsatSoubor(Soubor(), "[Pismo]\r\n" + radek1250 + "\r\n");
        TIniSoubor ini(Soubor());
        QCOMPARE(ini.CistRetezec(QStringLiteral("Pismo"), QStringLiteral("Jmeno"), {}),
                 QStringLiteral("České písmo"));

        ini.ZapsatRetezec(QStringLiteral("Nastaveni"), QStringLiteral("ZdrojMP3"),
                          QStringLiteral("/Hudba/Písně/"));
        // In Windows-1250 "í" is ED and "ě" is EC, one byte for each letter. The older line is
        // compared by its bytes, not by its decoded text.
        QCOMPARE(PrecistSoubor(Soubor()),
                 "[Pismo]\r\n" + radek1250 + "\r\n[Nastaveni]\r\nZdrojMP3=/Hudba/P\xEDsn\xEC/\r\n");

        // The two characters have no place in Windows-1250, so the whole file goes over to UTF-8,
        // where they take three bytes each. The older values must be converted along with it,
        // which the three reads below check.
        ini.ZapsatRetezec(QStringLiteral("Nastaveni"), QStringLiteral("ZdrojTXT"), QStringLiteral("/歌詞/"));
        QVERIFY(PrecistSoubor(Soubor()).contains("ZdrojTXT=/\xE6\xAD\x8C\xE8\xA9\x9E/"));
        QCOMPARE(ini.CistRetezec(QStringLiteral("Pismo"), QStringLiteral("Jmeno"), {}),
                 QStringLiteral("České písmo"));
        QCOMPARE(ini.CistRetezec(QStringLiteral("Nastaveni"), QStringLiteral("ZdrojMP3"), {}),
                 QStringLiteral("/Hudba/Písně/"));
        QCOMPARE(ini.CistRetezec(QStringLiteral("Nastaveni"), QStringLiteral("ZdrojTXT"), {}),
                 QStringLiteral("/歌詞/"));
    }

    // The BOM is kept as the first bytes of the file, and only the value after it changes.
    void bomZustava() {
        ZapsatSoubor(Soubor(), "\xEF\xBB\xBF[a]\r\nb=1\r\n");
        TIniSoubor ini(Soubor());
        ini.ZapsatCislo(QStringLiteral("a"), QStringLiteral("b"), 2);
        QCOMPARE(PrecistSoubor(Soubor()), QByteArray("\xEF\xBB\xBF[a]\r\nb=2\r\n"));
    }

    void odmitnutyZapis_data() {
        QTest::addColumn<QString>("jmeno");
        QTest::addColumn<bool>("jenProCteni");
        // The folder itself can be written, so a rename over the file would succeed. The refusal
        // has to come from the mode of the file.
        QTest::newRow("read-only file") << "Kalvora.ini" << true;
        QTest::newRow("folder that does not exist") << "neni/Kalvora.ini" << false;
    }
    void odmitnutyZapis() {
        QFETCH(QString, jmeno);
        QFETCH(bool, jenProCteni);
        const QString cesta = Soubor(jmeno);
        const QByteArray puvodni = "[a]\r\nb=1\r\n";
        if (jenProCteni) {
            ZapsatSoubor(cesta, puvodni);
            QFile::setPermissions(cesta, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        }
        TIniSoubor ini(cesta);
        try {
            ini.ZapsatCislo(QStringLiteral("a"), QStringLiteral("b"), 2);
            // QFAIL does not throw: it records the failure and returns, so the catch below sees
            // only the error of the write.
            QFAIL("the write was not refused");
        } catch (const TChyba& chyba) {
            QCOMPARE(chyba.Text(), QStringLiteral("Unable to write to ") + QDir::toNativeSeparators(cesta));
        }
        // After a refusal the old content must be there unchanged. In the row with the missing
        // folder there is no file, and reading it is expected to give nothing.
        QCOMPARE(PrecistSoubor(cesta), jenProCteni ? puvodni : QByteArray());
        QFile::setPermissions(cesta, QFile::ReadOwner | QFile::WriteOwner);
        // Hidden files are counted too, so a temporary file left by the refused save would show.
        // What remains is the read-only file alone, or nothing in the other row.
        QCOMPARE(QDir(m_slozka.path()).entryList(QDir::Files | QDir::Hidden).size(), jenProCteni ? 1 : 0);
    }

    // The writes of one save go into the file together, in their order.
    void zapisyNaJednou() {
        ZapsatSoubor(Soubor(), "[a]\r\nb=1\r\n");
        TIniSoubor ini(Soubor());
        // The key b is set twice in one save and the later value wins on the same line: 1 becomes
        // 3, with no trace of the 2. The key c follows b although [d] was asked for before the
        // second b.
        ini.Zapsat(TZapisy()
                       .ZapsatCislo(QStringLiteral("a"), QStringLiteral("b"), 2)
                       .ZapsatRetezec(QStringLiteral("a"), QStringLiteral("c"), QStringLiteral("x"))
                       .ZapsatLogickou(QStringLiteral("d"), QStringLiteral("e"), true)
                       .ZapsatCislo(QStringLiteral("a"), QStringLiteral("b"), 3));
        QCOMPARE(PrecistSoubor(Soubor()), QByteArray("[a]\r\nb=3\r\nc=x\r\n[d]\r\ne=1\r\n"));
    }

    // A line break would turn the rest of the value into lines of their own, keys among them: the save is
    // refused whole, and the keys before it are not written either.
    void hodnotaSKoncemRadku_data() {
        QTest::addColumn<QString>("hodnota");
        // Written as it is, this value would add a ZdrojTXT line of its own, and the next row
        // would open a section [Pismo].
        QTest::newRow("LF") << "/hudba/\nZdrojTXT=/jinam/";
        QTest::newRow("CR") << "/hudba/\r[Pismo]";
        QTest::newRow("CR LF at the end") << "/hudba/\r\n";
    }
    void hodnotaSKoncemRadku() {
        QFETCH(QString, hodnota);
        const QByteArray puvodni = "[Nastaveni]\r\nZdrojMP3=/stara/\r\n";
        ZapsatSoubor(Soubor(), puvodni);
        TIniSoubor ini(Soubor());
        try {
            // The valid key stands before the bad one on purpose: were the writes applied one at a
            // time, ZdrojTXT would already be in the file when the second is refused.
            ini.Zapsat(TZapisy()
                           .ZapsatRetezec(QStringLiteral("Nastaveni"), QStringLiteral("ZdrojTXT"),
                                          QStringLiteral("/t/"))
                           .ZapsatRetezec(QStringLiteral("Nastaveni"), QStringLiteral("ZdrojMP3"), hodnota));
            QFAIL("the write was not refused");
        } catch (const TChyba& chyba) {
            QCOMPARE(chyba.Text(),
                     QStringLiteral("Do souboru %1 nelze uložit hodnotu, která obsahuje konec řádku.")
                         .arg(QDir::toNativeSeparators(Soubor())));
        }
        QCOMPARE(PrecistSoubor(Soubor()), puvodni);
    }

    // A FIFO or a folder in the place of the file is never opened: it reads as a missing file at once,
    // and a write is refused with the usual error and leaves it as it is.
    void neobycejnySoubor_data() {
        QTest::addColumn<bool>("fifo");
        QTest::newRow("FIFO") << true;
        QTest::newRow("folder") << false;
    }
    void neobycejnySoubor() {
        QFETCH(bool, fifo);
        const QByteArray jmeno = QFile::encodeName(Soubor());
        QCOMPARE(fifo ? ::mkfifo(jmeno.constData(), 0600) : ::mkdir(jmeno.constData(), 0700), 0);
        TIniSoubor ini(Soubor());
        // Opening a FIFO to read waits until some process opens it to write, so code that opened
        // it here would hang rather than fail.
        QCOMPARE(ini.CistRetezec(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("v")),
                 QStringLiteral("v"));
        // The message is kept and compared last. A failed comparison leaves the test at once, and
        // a folder left behind under this name could not be removed by init() and would disturb
        // the tests after it.
        QString chyba;
        try {
            ini.ZapsatCislo(QStringLiteral("a"), QStringLiteral("b"), 2);
        } catch (const TChyba& e) {
            chyba = e.Text();
        }
        struct stat stav {};
        // lstat looks at the entry itself and follows no link, so it shows whether the refused
        // write has put something else in its place.
        QCOMPARE(::lstat(jmeno.constData(), &stav), 0);
        QVERIFY(fifo ? S_ISFIFO(stav.st_mode) : S_ISDIR(stav.st_mode));
        // rmdir removes only an empty folder, so its success also shows that the save left nothing
        // inside.
        QVERIFY(fifo ? ::unlink(jmeno.constData()) == 0 : ::rmdir(jmeno.constData()) == 0);
        QCOMPARE(chyba, QStringLiteral("Unable to write to ") + QDir::toNativeSeparators(Soubor()));
    }

    // Temporary files of a save that was killed go at the next save of the same file. One that a live save
    // still holds, those of other files and the user's own files stay.
    void zbytkyPrerusenehoUlozeni() {
        // This test has a folder of its own because files are meant to stay in it, which would
        // upset the tests that share m_slozka.
        QTemporaryDir slozka;
        const auto cesta = [&](const char* jmeno) {
            return slozka.filePath(QString::fromLatin1(jmeno));
        };
        ZapsatSoubor(cesta("Kalvora.ini"), "[a]\r\nb=1\r\n");
        // Leftovers are known by their name: a dot, the name of the saved file, ".kalvora-" and
        // six characters.
        const QStringList zbytky{".Kalvora.ini.kalvora-Ab12Cd", ".Kalvora.ini.kalvora-zz99zz"};
        // Among these, .Jiny belongs to another file, the .bak is a user's copy, "abc" is too
        // short an ending, and the last name lacks the leading dot.
        const QStringList zustanou{".Kalvora.ini.kalvora-drzim", ".Jiny.ini.kalvora-Ab12Cd",
                                   "Kalvora.ini.bak", ".Kalvora.ini.kalvora-abc",
                                   "Kalvora.ini.kalvora-Ab12Cd"};
        for (const QString& jmeno : zbytky + zustanou)
            ZapsatSoubor(slozka.filePath(jmeno), "[a]\r\nb=");
        QFile drzeny(slozka.filePath(zustanou.front()));
        QVERIFY(drzeny.open(QIODevice::ReadOnly));
        QCOMPARE(::flock(drzeny.handle(), LOCK_EX | LOCK_NB), 0);

        TIniSoubor(cesta("Kalvora.ini")).ZapsatCislo(QStringLiteral("a"), QStringLiteral("b"), 2);
        QStringList ocekavane = zustanou + QStringList{QStringLiteral("Kalvora.ini")};
        ocekavane.sort();
        // Dot files appear in the listing only with QDir::Hidden. Both lists are sorted by name,
        // so the order in the folder does not matter.
        QCOMPARE(QDir(slozka.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), ocekavane);
        QCOMPARE(PrecistSoubor(cesta("Kalvora.ini")), QByteArray("[a]\r\nb=2\r\n"));
    }

    // The encoding is found afresh at every start, so a write must never leave bytes that a fresh read
    // takes for another encoding: the values of the file read the same in a new process as before, and
    // the written one as written.
    void kodovaniPoZapisuVNovemProcesu_data() {
        QTest::addColumn<QByteArray>("obsah");
        QTest::addColumn<QString>("hodnota");
        QTest::addColumn<QByteArray>("ocekavano");
        // FF cannot occur in UTF-8, so the file is first read as Windows-1250. There "Ă©" would be
        // the bytes C3 A9, which a fresh read takes for the UTF-8 "é"; the file has to go over to
        // UTF-8 instead, as C4 82 C2 A9.
        QTest::newRow("Windows-1250 bytes that are valid UTF-8")
            << QByteArray("[a]\nb=\xFF") << QStringLiteral("Ă©") << QByteArray("[a]\nb=\xC4\x82\xC2\xA9");
        // Replacing FF by "x" leaves only C3 A1, which is also valid UTF-8 ("á"). The untouched
        // line c therefore has to be converted as well, to keep its old reading "Ăˇ".
        QTest::newRow("a plain value takes the last Windows-1250 letter away")
            << QByteArray("[a]\nb=\xFF\nc=\xC3\xA1\n") << QStringLiteral("x")
            << QByteArray("[a]\nb=x\nc=\xC4\x82\xCB\x87\n");
        // E8 before a line end is not valid UTF-8, so the file is still recognised as Windows-1250
        // and the new value can be stored as C3 A9.
        QTest::newRow("other Windows-1250 letters stay")
            << QByteArray("[a]\nb=\xFF\nc=\xE8\n") << QStringLiteral("Ă©")
            << QByteArray("[a]\nb=\xC3\xA9\nc=\xE8\n");
        QTest::newRow("UTF-8 stays UTF-8") << QByteArray("[a]\nb=1\nc=\xC4\x8D\n") << QStringLiteral("Ă©")
                                           << QByteArray("[a]\nb=\xC4\x82\xC2\xA9\nc=\xC4\x8D\n");
    }
    void kodovaniPoZapisuVNovemProcesu() {
        QFETCH(QByteArray, obsah);
        QFETCH(QString, hodnota);
        QFETCH(QByteArray, ocekavano);
        ZapsatSoubor(Soubor(), obsah);
        TIniSoubor ini(Soubor());
        // The values are taken before the write, as the file was understood then; they are what
        // the new process must still read afterwards.
        QList<std::pair<QString, QString>> hodnoty;
        for (const auto& [sekce, klic] : TObsahIni(obsah).Klice())
            hodnoty.append({klic, ini.CistRetezec(sekce, klic, {})});
        ini.ZapsatRetezec(QStringLiteral("a"), QStringLiteral("b"), hodnota);
        QCOMPARE(PrecistSoubor(Soubor()), ocekavano);
        for (const auto& [klic, pred] : hodnoty) {
            // The section is fixed to "a", so a row added to the table must keep its keys in that
            // section.
            const TVysledek cteni = Pomocnik({QStringLiteral("cist"), Soubor(), QStringLiteral("a"), klic});
            QCOMPARE(cteni.kod, 0);
            QCOMPARE(cteni.vystup, klic == QLatin1String("b") ? hodnota : pred);
        }
    }

    // A file that may be written in a folder that may not (no new file, so no rename): the save writes
    // the file in place, whole, growing or shrinking. Root may write into any folder, so there the writer
    // runs as the unprivileged user "nobody".
    void zapisNaMisteVZamceneSlozce_data() {
        QTest::addColumn<QString>("klic");
        QTest::addColumn<QString>("hodnota");
        QTest::addColumn<bool>("zapisovatelny");
        QTest::addColumn<QByteArray>("ocekavano");
        // The same text is written to the file in the test below. The two have to stay equal, as
        // the read-only row expects the file unchanged and the first row builds on it.
        const QByteArray puvodni = "[Nastaveni]\r\nZdrojMP3=/hudba/stara/\r\nZdrojTXT=/texty/\r\n";
        QTest::newRow("grows") << "PoPrehraniZavritFRM"
                               << "1" << true << puvodni + "PoPrehraniZavritFRM=1\r\n";
        // The new value is 10 bytes shorter (3 instead of 13), so writing in place must also cut
        // the file, or the end of the old text would remain after the new.
        QTest::newRow("shrinks") << "ZdrojMP3"
                                 << "/h/" << true
                                 << QByteArray("[Nastaveni]\r\nZdrojMP3=/h/\r\nZdrojTXT=/texty/\r\n");
        QTest::newRow("read-only file") << "ZdrojMP3"
                                        << "/h/" << false << puvodni;
    }
    void zapisNaMisteVZamceneSlozce() {
        QFETCH(QString, klic);
        QFETCH(QString, hodnota);
        QFETCH(bool, zapisovatelny);
        QFETCH(QByteArray, ocekavano);
        QStringList predpona;
        if (::geteuid() == 0) {
            const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
            if (setpriv.isEmpty())
                QSKIP("root writes into every folder, and setpriv (util-linux) is not there to drop that");
            // Changing the user alone would leave root's groups in force, so the group is changed
            // and the supplementary groups are dropped too.
            predpona = {setpriv, QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                        QStringLiteral("--clear-groups")};
        }
        QTemporaryDir slozka;
        const QString cesta = slozka.filePath(QStringLiteral("Kalvora.ini"));
        ZapsatSoubor(cesta, "[Nastaveni]\r\nZdrojMP3=/hudba/stara/\r\nZdrojTXT=/texty/\r\n");
        // The helper may run as a user who does not own the file, so reading, and in the writable
        // rows writing, is allowed to all and not just to the owner.
        const auto ctenyVsemi = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
        QVERIFY(QFile::setPermissions(
            cesta, ctenyVsemi | (zapisovatelny ? QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther
                                               : QFile::Permissions())));
        // On a folder the execute bit is the right to pass through it; without it the helper could
        // not even reach the file.
        const auto prochazenaVsemi = ctenyVsemi | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
        // Without a wrapper the helper runs as the owner, so the owner's write bit has to go. With
        // one, the owner is root and the helper is someone else, so the bit can stay.
        QVERIFY(QFile::setPermissions(slozka.path(),
                                      prochazenaVsemi |
                                          (predpona.isEmpty() ? QFile::Permissions() : QFile::WriteOwner)));
        const ino_t uzel = Uzel(cesta);

        const TVysledek zapis =
            Pomocnik({QStringLiteral("zapsat"), cesta, QStringLiteral("Nastaveni"), klic, hodnota}, predpona);
        // The right to write comes back before the first check: a failed check leaves the test at
        // once, and the temporary folder could not then delete its content.
        QFile::setPermissions(slozka.path(), prochazenaVsemi | QFile::WriteOwner);
        QCOMPARE(zapis.vystup.trimmed(),
                 zapisovatelny ? QString() : QStringLiteral("Unable to write to ") + cesta);
        QCOMPARE(zapis.kod, zapisovatelny ? 0 : 1);
        QCOMPARE(PrecistSoubor(cesta), ocekavano);
        // The same inode shows that the content was written into the existing file and not into a
        // new one renamed over it.
        QCOMPARE(Uzel(cesta), uzel);
        QCOMPARE(QDir(slozka.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("Kalvora.ini")});
    }

    // While one thread rewrites a large file over and over, another reads it: every read must find
    // either the old or the new file whole, never a file cut short.
    void souborNikdyNeniNapulZapsany() {
        // Half a megabyte makes a write long enough for the reader to have a chance of meeting it
        // halfway.
        const QByteArray vypln(512 * 1024, 'x');
        // The filler is a comment line at the end of the file, after the key, so a file cut short
        // is recognised by its missing end.
        ZapsatSoubor(Soubor(), "[a]\r\nb=0\r\n;" + vypln + "\r\n");
        std::atomic<bool> hotovo{false};
        std::atomic<int> vadnych{0};
        std::atomic<int> cteni{0};
        std::thread ctenar([&] {
            while (!hotovo) {
                QFile soubor(Soubor());
                if (!soubor.open(QIODevice::ReadOnly))
                    continue;
                const QByteArray data = soubor.readAll();
                ++cteni;
                if (!data.endsWith(vypln + "\r\n"))
                    ++vadnych;
            }
        });
        TIniSoubor ini(Soubor());
        // The values 1 and 22 differ in length, so the file grows and shrinks by a byte in turn.
        // The last round, 40, is even and leaves the 22 that is checked at the end.
        for (int i = 1; i <= 40; ++i)
            ini.ZapsatCislo(QStringLiteral("a"), QStringLiteral("b"), i % 2 ? 1 : 22);
        hotovo = true;
        // The thread is joined before any check, because a failed check returns, and destroying a
        // thread that was not joined ends the whole program.
        ctenar.join();
        // Without at least one completed read, a count of no bad reads would prove nothing.
        QVERIFY(cteni > 0);
        QCOMPARE(vadnych.load(), 0);
        QCOMPARE(ini.CistCislo(QStringLiteral("a"), QStringLiteral("b"), -1), 22);
    }
};

// The tests need an application object but no windows, so they also run where there is no display.
QTEST_GUILESS_MAIN(TestIniSoubor)
#include "tst_inisoubor.moc"
