#include "common/Chyba.h"
#include "settings/IniSoubor.h"
#include "tests/Pomocnik.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <thread>

class TestIniSoubor : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_slozka;
    QString Soubor(const QString& jmeno = QStringLiteral("Kalvora.ini")) const {
        return m_slozka.filePath(jmeno);
    }

private Q_SLOTS:
    void init() { QFile::remove(Soubor()); }

    void cteniRetezcu_data() {
        QTest::addColumn<QByteArray>("obsah");
        QTest::addColumn<QString>("sekce");
        QTest::addColumn<QString>("klic");
        QTest::addColumn<QString>("ocekavano");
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
        QTest::newRow("UTF-8 with BOM") << QByteArray("\xEF\xBB\xBF[a]\r\nb=P\xC3\xADsn\xC4\x9B\r\n") << "a"
                                        << "b"
                                        << "Písně";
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

    void dlouhaHodnotaJeOriznuta() {
        const QString dlouha(3000, u'x');
        ZapsatSoubor(Soubor(), "[a]\r\nb=" + dlouha.toUtf8() + "\r\n");
        QCOMPARE(TIniSoubor(Soubor()).CistRetezec(QStringLiteral("a"), QStringLiteral("b"), {}),
                 QString(2047, u'x'));
    }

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
        QTest::newRow("$ hex, all 32 bits") << "$FF000008" << -16777208;
        QTest::newRow("largest") << "2147483647" << 2147483647;
        QTest::newRow("smallest") << "-2147483648" << int(-2147483648LL);
        QTest::newRow("too large") << "2147483648" << -1;
        QTest::newRow("hex too large") << "0x100000000" << -1;
        QTest::newRow("0x alone") << "0x" << -1;
        QTest::newRow("$ alone") << "$" << -1;
        QTest::newRow("word") << "red" << -1;
        QTest::newRow("trailing letters") << "12a" << -1;
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("inner space") << "1 2" << -1;
        QTest::newRow("non-ASCII digits") << QString::fromUtf8("\u0661\u0662") << -1;
    }
    void prevodCisel() {
        QFETCH(QString, text);
        QFETCH(int, ocekavano);
        QCOMPARE(PrevestNaCislo(text, -1), ocekavano);
    }

    void logickeHodnoty_data() {
        QTest::addColumn<QByteArray>("hodnota");
        QTest::addColumn<bool>("vychozi");
        QTest::addColumn<bool>("ocekavano");
        QTest::newRow("1") << QByteArray("1") << false << true;
        QTest::newRow("2 is true") << QByteArray("2") << false << true;
        QTest::newRow("0") << QByteArray("0") << true << false;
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

    void zapisDoNovehoSouboru() {
        TIniSoubor ini(Soubor());
        ini.ZapsatRetezec(QStringLiteral("Nastaveni"), QStringLiteral("ZdrojMP3"),
                          QStringLiteral("D:\\Hudba\\"));
        ini.ZapsatRetezec(QStringLiteral("Nastaveni"), QStringLiteral("ZdrojTXT"), QString());
        ini.ZapsatLogickou(QStringLiteral("Nastaveni"), QStringLiteral("PoPrehraniZavritFRM"), true);
        ini.ZapsatCislo(QStringLiteral("Pismo"), QStringLiteral("Vyska"), -19);
        QCOMPARE(PrecistSoubor(Soubor()),
                 QByteArray("[Nastaveni]\r\nZdrojMP3=D:\\Hudba\\\r\nZdrojTXT=\r\n"
                            "PoPrehraniZavritFRM=1\r\n\r\n[Pismo]\r\nVyska=-19\r\n"));
        QCOMPARE(ini.CistRetezec(QStringLiteral("nastaveni"), QStringLiteral("zdrojmp3"), {}),
                 QStringLiteral("D:\\Hudba\\"));
    }

    // A hand-made file: only the line of the key changes, a new key follows the last key of its section,
    // comments, blank lines, LF line ends and the other section stay byte for byte.
    void zapisNahradiJenJedenRadek() {
        ZapsatSoubor(Soubor(), "; moje nastaveni\n\n[nastaveni]\n; hudba\nzdrojmp3 = /stara/\n"
                               "ZdrojTXT=/texty/\n\n; konec sekce\n[Pismo]\nJmeno=Arial\n");
        const auto opravneni = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
        QFile::setPermissions(Soubor(), opravneni);
        TIniSoubor ini(Soubor());
        ini.ZapsatRetezec(QStringLiteral("Nastaveni"), QStringLiteral("ZdrojMP3"), QStringLiteral("/nova/"));
        ini.ZapsatLogickou(QStringLiteral("Nastaveni"), QStringLiteral("PoPrehraniZavritFRM"), false);
        QCOMPARE(PrecistSoubor(Soubor()),
                 QByteArray("; moje nastaveni\n\n[nastaveni]\n; hudba\nZdrojMP3=/nova/\n"
                            "ZdrojTXT=/texty/\nPoPrehraniZavritFRM=0\n\n; konec sekce\n"
                            "[Pismo]\nJmeno=Arial\n"));
        QCOMPARE(QFile::permissions(Soubor()) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
                 opravneni);
    }

    void novyKlicNaKonecSouboruBezKonceRadku() {
        ZapsatSoubor(Soubor(), "[a]\r\nb=1");
        TIniSoubor ini(Soubor());
        ini.ZapsatCislo(QStringLiteral("a"), QStringLiteral("c"), 2);
        QCOMPARE(PrecistSoubor(Soubor()), QByteArray("[a]\r\nb=1\r\nc=2\r\n"));
    }

    // Lines that are not rewritten keep their Windows-1250 bytes, a new Czech value is stored in the same
    // code page, and a value that the code page cannot hold moves the file to UTF-8 without losing a letter.
    void kodovaniSouboruZustava() {
        const QByteArray radek1250 = "Jmeno=\xC8"
                                     "esk\xE9 p\xEDsmo";
        ZapsatSoubor(Soubor(), "[Pismo]\r\n" + radek1250 + "\r\n");
        TIniSoubor ini(Soubor());
        QCOMPARE(ini.CistRetezec(QStringLiteral("Pismo"), QStringLiteral("Jmeno"), {}),
                 QStringLiteral("České písmo"));

        ini.ZapsatRetezec(QStringLiteral("Nastaveni"), QStringLiteral("ZdrojMP3"),
                          QStringLiteral("/Hudba/Písně/"));
        QCOMPARE(PrecistSoubor(Soubor()),
                 "[Pismo]\r\n" + radek1250 + "\r\n\r\n[Nastaveni]\r\nZdrojMP3=/Hudba/P\xEDsn\xEC/\r\n");

        ini.ZapsatRetezec(QStringLiteral("Nastaveni"), QStringLiteral("ZdrojTXT"), QStringLiteral("/歌詞/"));
        QVERIFY(PrecistSoubor(Soubor()).contains("ZdrojTXT=/\xE6\xAD\x8C\xE8\xA9\x9E/"));
        QCOMPARE(ini.CistRetezec(QStringLiteral("Pismo"), QStringLiteral("Jmeno"), {}),
                 QStringLiteral("České písmo"));
        QCOMPARE(ini.CistRetezec(QStringLiteral("Nastaveni"), QStringLiteral("ZdrojMP3"), {}),
                 QStringLiteral("/Hudba/Písně/"));
        QCOMPARE(ini.CistRetezec(QStringLiteral("Nastaveni"), QStringLiteral("ZdrojTXT"), {}),
                 QStringLiteral("/歌詞/"));
    }

    void bomZustava() {
        ZapsatSoubor(Soubor(), "\xEF\xBB\xBF[a]\r\nb=1\r\n");
        TIniSoubor ini(Soubor());
        ini.ZapsatCislo(QStringLiteral("a"), QStringLiteral("b"), 2);
        QCOMPARE(PrecistSoubor(Soubor()), QByteArray("\xEF\xBB\xBF[a]\r\nb=2\r\n"));
    }

    void odmitnutyZapis_data() {
        QTest::addColumn<QString>("jmeno");
        QTest::addColumn<bool>("jenProCteni");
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
            QFAIL("the write was not refused");
        } catch (const TChyba& chyba) {
            QCOMPARE(chyba.Text(), QStringLiteral("Unable to write to ") + QDir::toNativeSeparators(cesta));
        }
        QCOMPARE(PrecistSoubor(cesta), jenProCteni ? puvodni : QByteArray());
        QFile::setPermissions(cesta, QFile::ReadOwner | QFile::WriteOwner);
        QCOMPARE(QDir(m_slozka.path()).entryList(QDir::Files | QDir::Hidden).size(), jenProCteni ? 1 : 0);
    }

    // While one thread rewrites a large file over and over, another reads it: every read must find
    // either the old or the new file whole, never a file cut short.
    void souborNikdyNeniNapulZapsany() {
        const QByteArray vypln(512 * 1024, 'x');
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
        for (int i = 1; i <= 40; ++i)
            ini.ZapsatCislo(QStringLiteral("a"), QStringLiteral("b"), i % 2 ? 1 : 22);
        hotovo = true;
        ctenar.join();
        QVERIFY(cteni > 0);
        QCOMPARE(vadnych.load(), 0);
        QCOMPARE(ini.CistCislo(QStringLiteral("a"), QStringLiteral("b"), -1), 22);
    }
};

QTEST_GUILESS_MAIN(TestIniSoubor)
#include "tst_inisoubor.moc"
