/*
 * Checks how settings are read from and written to the ini file, where that file is placed, and
 * how the lyrics font and its colours reach a widget and come back from it. The tests share one
 * path in a temporary folder, which init clears before each of them. Reading tests write raw bytes
 * and compare the parsed values; saving tests compare the file's bytes or read them back. Colour
 * codes run through both halves: plain numbers hold blue, green and red, while system codes are
 * resolved through the application's palette.
 */
#include "common/Aplikace.h"
#include "common/Chyba.h"
#include "forms/Hlavni_f.h"
#include "okna/Aplikace.h"
#include "okna/PismoTextu.h"
#include "settings/IniSoubor.h"
#include "settings/Nastaveni.h"
#include "tests/Pomocnik.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

class TestNastaveni : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_slozka;
    QString Soubor() const { return m_slozka.filePath(QStringLiteral("Kalvora.ini")); }

private Q_SLOTS:
    // Sends QStandardPaths to test folders, away from the user's own settings; umisteniSouboru has
    // a folder made there.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() {
        // Runs before each test and data row. odmitnuteUlozeniSeZastavi leaves the file read-only,
        // so the rights are put back first; with no file, both calls just fail and the result is
        // not looked at.
        QFile::setPermissions(Soubor(), QFile::ReadOwner | QFile::WriteOwner);
        QFile::remove(Soubor());
    }

    void bezSouboruVychoziHodnoty() {
        const TIniSoubor soubor(Soubor());
        const TINI ini = NacistINI(soubor);
        QCOMPARE(ini.ZdrojMP3, QString());
        QCOMPARE(ini.ZdrojTXT, QString());
        QCOMPARE(ini.PoPrehraniZavritFRM, false);
        const TPismo pismo = NacistPismo(soubor);
        QCOMPARE(pismo.Jmeno, QStringLiteral("Courier New"));
        QCOMPARE(pismo.Velikost, 14);
        QCOMPARE(pismo.Barva, 0);
        QCOMPARE(pismo.Skript, 0);
        QVERIFY(!pismo.Tucne && !pismo.Kurziva && !pismo.Podtrzene && !pismo.Preskrtnute);
        QVERIFY(!QFile::exists(Soubor()));
    }

    void nacteniPisma_data() {
        QTest::addColumn<QByteArray>("radky");
        QTest::addColumn<int>("velikost");
        QTest::addColumn<int>("barva");
        QTest::addColumn<bool>("tucne");
        // Velikost wins over Vyska. The next row shows that Vyska is not taken as a size by itself
        // either: -40 still leaves the default 14.
        QTest::newRow("size beats height") << QByteArray("Velikost=20\r\nVyska=-11") << 20 << 0 << false;
        QTest::newRow("height alone changes nothing") << QByteArray("Vyska=-40") << 14 << 0 << false;
        // Codes have red in the low byte, so 0x0000FF is 255 and red; the $ form reads the same.
        QTest::newRow("0x colour is red") << QByteArray("Barva=0x0000FF") << 14 << 0xFF << false;
        QTest::newRow("$ colour is red") << QByteArray("Barva=$0000FF") << 14 << 0xFF << false;
        QTest::newRow("word colour is black") << QByteArray("Barva=red") << 14 << 0 << false;
        QTest::newRow("bold 2 is true") << QByteArray("Tucne=2") << 14 << 0 << true;
        QTest::newRow("bold empty is false") << QByteArray("Tucne=") << 14 << 0 << false;
        QTest::newRow("size that is not a size") << QByteArray("Velikost=0") << 14 << 0 << false;
    }
    void nacteniPisma() {
        QFETCH(QByteArray, radky);
        QFETCH(int, velikost);
        QFETCH(int, barva);
        QFETCH(bool, tucne);
        ZapsatSoubor(Soubor(), "[Pismo]\r\n" + radky + "\r\n");
        const TPismo pismo = NacistPismo(TIniSoubor(Soubor()));
        QCOMPARE(pismo.Velikost, velikost);
        QCOMPARE(pismo.Barva, barva);
        QCOMPARE(pismo.Tucne, tucne);
    }

    // The lyrics background: white when the key is missing or unreadable, else the code as written.
    // The player's volume: whole dB from -40 to 0; anything else reads as the nearest within, or 0.
    void hlasitost_data() {
        QTest::addColumn<QByteArray>("radek");
        QTest::addColumn<int>("decibely");
        QTest::newRow("none") << QByteArray() << 0;
        QTest::newRow("-3") << QByteArray("Hlasitost=-3\r\n") << -3;
        QTest::newRow("below the range") << QByteArray("Hlasitost=-99\r\n") << -40;
        QTest::newRow("above the song's level") << QByteArray("Hlasitost=6\r\n") << 0;
        QTest::newRow("not a number") << QByteArray("Hlasitost=hlasite\r\n") << 0;
    }
    void hlasitost() {
        QFETCH(QByteArray, radek);
        QFETCH(int, decibely);
        // Puts another key in the same section, to see below that saving the volume leaves it
        // alone.
        ZapsatSoubor(Soubor(), "[Nastaveni]\r\nZdrojMP3=C:\\mp3\\\r\n" + radek);
        TIniSoubor soubor(Soubor());
        QCOMPARE(NacistHlasitost(soubor), decibely);
        UlozitHlasitost(soubor, -7);
        // A new object reads the file again, so the value must have been written and not just kept
        // in memory.
        QCOMPARE(NacistHlasitost(TIniSoubor(Soubor())), -7);
        QCOMPARE(NacistINI(soubor).ZdrojMP3, QStringLiteral("C:\\mp3\\"));
    }

    void nacteniPozadi_data() {
        QTest::addColumn<QByteArray>("radky");
        QTest::addColumn<int>("pozadi");
        QTest::addColumn<QColor>("barva");
        QTest::newRow("missing is white") << QByteArray("Barva=0") << 0xFFFFFF << QColor(255, 255, 255);
        QTest::newRow("plain black") << QByteArray("Pozadi=0") << 0 << QColor(0, 0, 0);
        QTest::newRow("plain navy, hexadecimal")
            << QByteArray("Pozadi=$800000") << 0x800000 << QColor(0, 0, 128);
        // The signed decimal form of 0xFF000008: -16777216 + 8 = -16777208. Such a code names a
        // system colour rather than a mixture, so the expected value is taken from the palette and
        // not written as numbers.
        QTest::newRow("system colour code")
            << QByteArray("Pozadi=-16777208") << int(0xFF000008u)
            << QApplication::palette().color(QPalette::Active, QPalette::WindowText);
        QTest::newRow("word is white") << QByteArray("Pozadi=black") << 0xFFFFFF << QColor(255, 255, 255);
    }
    void nacteniPozadi() {
        QFETCH(QByteArray, radky);
        QFETCH(int, pozadi);
        QFETCH(QColor, barva);
        ZapsatSoubor(Soubor(), "[Pismo]\r\n" + radky + "\r\n");
        const TPismo pismo = NacistPismo(TIniSoubor(Soubor()));
        QCOMPARE(pismo.Pozadi, pozadi);
        // A text view that takes the lyrics font paints its background in that colour.
        QPlainTextEdit pohled;
        NastavitPismo(&pohled, pismo);
        QCOMPARE(pohled.palette().color(QPalette::Base), barva);
        QCOMPARE(pohled.viewport()->palette().color(QPalette::Base), barva);
        // The code must come back as it went in. A system code cannot be worked out from the
        // painted colour, which a plain code could share.
        QCOMPARE(PismoZ(&pohled), pismo);
    }

    void nacteniNastaveniVeWindows1250() {
        // Raw Windows-1250 bytes: ED is í, E8 is č, C8 is Č and FD is ý. Section and key names
        // differ in case from the saved ones, and spaces surround a value; neither may matter. The
        // literal is split after C8 because the following e would be read as another hex digit.
        ZapsatSoubor(Soubor(),
                     "[NASTAVENI]\r\nzdrojmp3=C:\\Hudba\\P\xEDsni\xE8ky\\\r\nZdrojTXT = C:\\Texty\\ \r\n"
                     "PoPrehraniZavritFRM=2\r\n[Pismo]\r\nJmeno=\xC8"
                     "esk\xFD font\r\n");
        const TIniSoubor soubor(Soubor());
        const TINI ini = NacistINI(soubor);
        QCOMPARE(ini.ZdrojMP3, QStringLiteral("C:\\Hudba\\Písničky\\"));
        QCOMPARE(ini.ZdrojTXT, QStringLiteral("C:\\Texty\\"));
        QCOMPARE(ini.PoPrehraniZavritFRM, true);
        QCOMPARE(NacistPismo(soubor).Jmeno, QStringLiteral("Český font"));
    }

    // A fresh file holds exactly the keys in the order they are saved.
    void ulozeniNaCistySystem() {
        TIniSoubor soubor(Soubor());
        UlozitINI(soubor, TINI{QStringLiteral("D:\\Hudba\\"), QStringLiteral("D:\\Texty\\"), true});
        TPismo pismo;
        pismo.Skript = 238;
        pismo.Barva = 0x0000FF;
        pismo.Tucne = true;
        pismo.Podtrzene = true;
        pismo.Preskrtnute = true;
        pismo.Pozadi = qint32(0xFF000005u); // the system's window background
        // The last argument is the dpi used for Vyska: 14 * 96 / 72 = 18.67, stored as -19.
        UlozitPismo(soubor, pismo, 96);
        // Compares bytes, so key order, line ends and number forms are fixed. Colours are stored
        // as signed decimals: 0x0000FF as 255, 0xFF000005 as -16777216 + 5 = -16777211.
        QCOMPARE(
            PrecistSoubor(Soubor()),
            QByteArray(
                "[Nastaveni]\r\nZdrojMP3=D:\\Hudba\\\r\nZdrojTXT=D:\\Texty\\\r\nPoPrehraniZavritFRM=1\r\n"
                "[Pismo]\r\nSkript=238\r\nBarva=255\r\nVyska=-19\r\nJmeno=Courier New\r\nVelikost=14\r\n"
                "Tucne=1\r\nKurziva=0\r\nPozadi=-16777211\r\n"));
        // Underline and strike-out are never stored, so they are gone after a restart.
        pismo.Podtrzene = pismo.Preskrtnute = false;
        QCOMPARE(NacistPismo(soubor), pismo);
    }

    // Points become pixels as size * dpi / 72, rounded to the nearest and negated. 20 at 96 dpi is
    // 26.67, so -27; 14 at 120 dpi is 23.33, so -23, which rounding up would miss.
    void vyskaZVelikosti_data() {
        QTest::addColumn<int>("velikost");
        QTest::addColumn<qreal>("dpi");
        QTest::addColumn<int>("vyska");
        QTest::newRow("14 pt at 96 dpi") << 14 << 96.0 << -19;
        QTest::newRow("20 pt at 96 dpi") << 20 << 96.0 << -27;
        QTest::newRow("8 pt at 96 dpi") << 8 << 96.0 << -11;
        QTest::newRow("14 pt at 120 dpi") << 14 << 120.0 << -23;
    }
    void vyskaZVelikosti() {
        QFETCH(int, velikost);
        QFETCH(qreal, dpi);
        QFETCH(int, vyska);
        QCOMPARE(VyskaVPixelech(velikost, dpi), vyska);
    }

    // The first key that cannot be written stops the save; nothing after it is written.
    void odmitnuteUlozeniSeZastavi() {
        ZapsatSoubor(Soubor(), "[Nastaveni]\r\nZdrojMP3=/stara/\r\n");
        // Taking away the write right makes the first key fail. The file then has to keep the old
        // value and gain none of the later keys, which comparing its whole content shows.
        QFile::setPermissions(Soubor(), QFile::ReadOwner);
        TIniSoubor soubor(Soubor());
        QVERIFY_THROWS_EXCEPTION(
            TChyba, UlozitINI(soubor, TINI{QStringLiteral("/nova/"), QStringLiteral("/t/"), true}));
        QCOMPARE(PrecistSoubor(Soubor()), QByteArray("[Nastaveni]\r\nZdrojMP3=/stara/\r\n"));
    }

    // A FIFO as the settings file: the program starts at once with the defaults, and a save is refused
    // with the usual error, all keys of it.
    void fifoMistoNastaveni() {
        // init has removed any file, so the path is free for mkfifo. Opening a FIFO for reading
        // normally waits for a writer, and here there is none: a plain open in the program would
        // hang.
        QVERIFY(::mkfifo(QFile::encodeName(Soubor()).constData(), 0600) == 0);
        THlavni okno(m_slozka.path() + u'/');
        QCOMPARE(okno.INI().ZdrojMP3, QString());
        TIniSoubor soubor(Soubor());
        QCOMPARE(NacistPismo(soubor), TPismo());
        QVERIFY_THROWS_EXCEPTION(TChyba, UlozitINI(soubor, TINI{QStringLiteral("/nova/"), {}, true}));
        // Still there and still no regular file: the refused save has not put a new file in its
        // place.
        QVERIFY(QFileInfo(Soubor()).exists() && !QFileInfo(Soubor()).isFile());
        QVERIFY(QFile::remove(Soubor()));
    }

    // Codes are 0xBBGGRR, the reverse of the usual web order, so 0xFF0000 is blue. barvy checks
    // both directions.
    void barvy_data() {
        QTest::addColumn<int>("kod");
        QTest::addColumn<QColor>("barva");
        QTest::newRow("black") << 0 << QColor(0, 0, 0);
        QTest::newRow("red") << 0x0000FF << QColor(255, 0, 0);
        QTest::newRow("blue") << 0xFF0000 << QColor(0, 0, 255);
        QTest::newRow("purple") << 0x800080 << QColor(128, 0, 128);
        QTest::newRow("white") << 0xFFFFFF << QColor(255, 255, 255);
    }
    void barvy() {
        QFETCH(int, kod);
        QFETCH(QColor, barva);
        QCOMPARE(BarvaZKodu(kod), barva);
        QCOMPARE(KodZBarvy(barva), kod);
    }

    // The label that holds the lyrics font gives back everything it was given, a system colour's code too.
    void pismoStitku() {
        QLabel stitek;
        TPismo pismo;
        pismo.Jmeno = QStringLiteral("DejaVu Serif");
        pismo.Velikost = 20;
        pismo.Kurziva = true;
        pismo.Podtrzene = true;
        pismo.Skript = 238;
        // A system code: the label paints it in the application's WindowText colour, yet PismoZ
        // must still give the code. The background 0x000080 is plain, a red of 128.
        pismo.Barva = qint32(0xFF000008u);
        pismo.Pozadi = 0x000080;
        NastavitPismo(&stitek, pismo);
        QCOMPARE(PismoZ(&stitek), pismo);
        QCOMPARE(stitek.palette().color(QPalette::Base), QColor(128, 0, 0));
        QCOMPARE(stitek.font().pointSize(), 20);
        QCOMPARE(stitek.palette().color(QPalette::WindowText),
                 QApplication::palette().color(QPalette::WindowText));
        // Moves from a system code to a plain one on the same label: the earlier colour must not
        // linger.
        pismo.Barva = 0x00FF00;
        NastavitPismo(&stitek, pismo);
        QCOMPARE(stitek.palette().color(QPalette::WindowText), QColor(0, 255, 0));
    }

    void umisteniSouboru() {
        QCOMPARE(CestaNastaveni(m_slozka.path() + u'/'), Soubor());
        // A program folder that cannot take the file: the user's configuration folder does.
        const QString jinde = CestaNastaveni(m_slozka.filePath(QStringLiteral("neni")) + u'/');
        QCOMPARE(jinde, QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
                            QStringLiteral("/Kalvora.ini"));
        // CestaNastaveni has to see that the folder exists, or a later save would have nowhere to
        // go.
        QVERIFY(QFileInfo(QFileInfo(jinde).path()).isDir());
        // An installed program does not take a file that lies beside it (one a run as root left there),
        // also when its folder is named another way.
        QFile beside(Soubor());
        QVERIFY(beside.open(QIODevice::WriteOnly));
        beside.close();
        // The second argument lists folders that count as installed. The added /. names the same
        // folder in other words, so comparing plain text would not match it. The next line lists a
        // different folder, and the file beside the program is taken.
        QCOMPARE(CestaNastaveni(m_slozka.path() + u'/', {m_slozka.path() + QStringLiteral("/.")}), jinde);
        QCOMPARE(CestaNastaveni(m_slozka.path() + u'/', {QStringLiteral("/usr/bin")}), Soubor());
        QVERIFY(QFile::remove(Soubor()));
    }

    // The executable is called kalvora; installed where it cannot write, it still keeps its settings
    // where they have always been.
    void umisteniVKonfiguraciUzivatele() {
        QTemporaryDir konfigurace;
        const QByteArray predtim = qgetenv("XDG_CONFIG_HOME");
        const QString nazev = QCoreApplication::applicationName();
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(konfigurace.path()));
        // In test mode QStandardPaths does not look at XDG_CONFIG_HOME, so the mode is off just
        // for this call.
        QStandardPaths::setTestModeEnabled(false);
        NastavitAplikaci();
        const QString cesta = CestaNastaveni(m_slozka.filePath(QStringLiteral("neni")) + u'/');
        // The mode, the name and the variable are set back before the checks, because a failed
        // check leaves the method at once.
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setApplicationName(nazev);
        qputenv("XDG_CONFIG_HOME", predtim);
        QCOMPARE(cesta, konfigurace.path() + QStringLiteral("/Kalvora/Kalvora.ini"));
        QVERIFY(QFileInfo(konfigurace.filePath(QStringLiteral("Kalvora"))).isDir());
    }
};

// The tests make widgets and read the application's palette, so the main function made here has to
// provide a QApplication.
QTEST_MAIN(TestNastaveni)
#include "tst_nastaveni.moc"
