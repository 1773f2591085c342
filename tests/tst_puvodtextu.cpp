#include "common/Chyba.h"
#include "common/Soubory.h"
#include "tests/Pomocnik.h"
#include "texty/RelaceCasovani.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Where a song's lyrics are found: its own lyrics file first, then the ".lrc" files of other programs.
class TestPuvodTextu : public QObject {
    Q_OBJECT

    QTemporaryDir m_slozka;
    QString m_texty;
    QString m_mp3;

    QString Txt() const { return m_texty + QStringLiteral("Kometa.txt"); }
    QString Mp3() const { return m_mp3 + QStringLiteral("Kometa.mp3"); }

private Q_SLOTS:
    void init() {
        QVERIFY(m_slozka.isValid());
        QDir(m_slozka.path()).removeRecursively();
        QVERIFY(QDir().mkpath(m_slozka.filePath(QStringLiteral("texty"))));
        QVERIFY(QDir().mkpath(m_slozka.filePath(QStringLiteral("mp3"))));
        m_texty = m_slozka.filePath(QStringLiteral("texty/"));
        m_mp3 = m_slozka.filePath(QStringLiteral("mp3/"));
        ZapsatSoubor(Mp3(), "ID3");
    }

    // Each place holds its name as the lyrics; the first place that has a file is read.
    void poradi_data() {
        QTest::addColumn<QStringList>("soubory");
        QTest::addColumn<QString>("cteny");
        const QString txt = QStringLiteral("texty/Kometa.txt");
        const QString lrcTexty = QStringLiteral("texty/Kometa.lrc");
        const QString lrcMp3 = QStringLiteral("mp3/Kometa.lrc");
        QTest::newRow("all three: the lyrics file") << QStringList{txt, lrcTexty, lrcMp3} << txt;
        QTest::newRow("an .lrc in the lyrics folder") << QStringList{lrcTexty, lrcMp3} << lrcTexty;
        QTest::newRow("an .lrc beside the song") << QStringList{lrcMp3} << lrcMp3;
        QTest::newRow("an .lrc in capitals")
            << QStringList{QStringLiteral("mp3/Kometa.LRC")} << QStringLiteral("mp3/Kometa.LRC");
        QTest::newRow("none: the note of the missing lyrics file") << QStringList{} << QString();
    }
    void poradi() {
        QFETCH(QStringList, soubory);
        QFETCH(QString, cteny);
        for (const QString& soubor : soubory)
            ZapsatSoubor(m_slozka.filePath(soubor), "[00:01.00]" + soubor.toUtf8());
        const TTextPisne text = NacistTextSkladby(Txt(), Mp3(), QStringLiteral("Kometa"));
        if (cteny.isEmpty()) {
            QVERIFY(text.Zobrazeni.startsWith(QStringLiteral("Soubor s texty nebyl nalezen.")));
            QVERIFY(!text.Casovani);
            QVERIFY(text.Puvod.isEmpty());
            return;
        }
        QCOMPARE(text.Zobrazeni, QStringLiteral("[00:01.00]") + cteny);
        QVERIFY(text.Casovani);
        QVERIFY(text.Casovani->Text().JeCasovany());
        QCOMPARE(text.Casovani->Cil(), Txt());
        QCOMPARE(text.Puvod, cteny.endsWith(QStringLiteral(".txt")) ? QString() : m_slozka.filePath(cteny));
    }

    // A lyrics file that is there but cannot be read is said to be so; the .lrc does not stand in for it.
    void necitelnyTextNeniNahrazen() {
        QVERIFY(QDir().mkpath(Txt()));
        ZapsatSoubor(m_mp3 + QStringLiteral("Kometa.lrc"), "[00:01.00]a");
        const TTextPisne text = NacistTextSkladby(Txt(), Mp3(), QStringLiteral("Kometa"));
        QVERIFY(text.Zobrazeni.startsWith(QStringLiteral("Soubor s texty nelze přečíst")));
    }

    // Tapping lyrics of an .lrc writes them, with the stamps, into a new lyrics file; the .lrc stays.
    void casovaniDoNovehoTxt() {
        const QByteArray lrc("\xFF\xFE[\0t\0i\0:\0K\0]\0\r\0\n\0a\0\r\0\n\0", 24);
        const QString cesta = m_texty + QStringLiteral("Kometa.lrc");
        ZapsatSoubor(cesta, lrc);
        TTextPisne text = NacistTextSkladby(Txt(), Mp3(), QStringLiteral("Kometa"));
        QVERIFY(text.Casovani);
        QCOMPARE(text.Casovani->Oznacit(1500), 1);
        text.Casovani->Ulozit();
        QCOMPARE(PrecistSoubor(cesta), lrc);
        const TCasovanyText novy = RozebratCasovanySoubor(PrecistSoubor(Txt()));
        QCOMPARE(novy.Radky.size(), 3);
        QCOMPARE(novy.Radky[1].Casy, QList<qint64>{1500});
        QCOMPARE(novy.Radky[1].Text, QStringLiteral("a"));
        // What is saved keeps the encoding it was read in.
        QVERIFY(PrecistSoubor(Txt()).startsWith("\xFF\xFE"));
    }

    // A lyrics file made while the song played is not replaced; the message says so.
    void novyTxtMezitimVznikl() {
        ZapsatSoubor(m_mp3 + QStringLiteral("Kometa.lrc"), "a\n");
        TTextPisne text = NacistTextSkladby(Txt(), Mp3(), QStringLiteral("Kometa"));
        QVERIFY(text.Casovani);
        QCOMPARE(text.Casovani->Oznacit(1000), 0);
        ZapsatSoubor(Txt(), "moje slova");
        try {
            text.Casovani->Ulozit();
            QFAIL("saved over a lyrics file made meanwhile");
        } catch (const TChyba& chyba) {
            QVERIFY(chyba.Text().contains(QStringLiteral("během přehrávání vznikl")));
        }
        QCOMPARE(PrecistSoubor(Txt()), QByteArray("moje slova"));
    }
};

QTEST_GUILESS_MAIN(TestPuvodTextu)
#include "tst_puvodtextu.moc"
