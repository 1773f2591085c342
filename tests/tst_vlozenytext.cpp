/*
 * Checks the path of lyrics from an MP3's ID3v2 tag to the screen: timed entries become LRC text,
 * fixture files give up their embedded text, and a lookup picks among lyrics files and the tag.
 * Later tests carry that result further, into tapping new times that are saved to a text file and
 * into the tool tip that names the origin. The tests that write files share one temporary folder,
 * which init() rebuilds before each test function and each data row, so no case finds another's
 * files.
 */
#include "tests/Pomocnik.h"
#include "texty/RelaceCasovani.h"
#include "vlozene/VlozenyText.h"
#include "zobrazeni/OblastTextu.h"
#include "zobrazeni/ZobrazeniTextu.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>

namespace {

// The trailing slash lets rows append a bare file name; "../ticho.mp3" climbs to the data folder
// above, and "." makes the path a folder.
const QString Vlozene = QStringLiteral(KALVORA_DATA "/vlozene/");

} // namespace

// Lyrics stored in the song's MP3 file, and the order of the places where a song's lyrics are looked for.
class TestVlozenyText : public QObject {
    Q_OBJECT

    QTemporaryDir m_slozka;

    QString Txt() const { return m_slozka.filePath(QStringLiteral("texty/Kometa.txt")); }
    QString Mp3() const { return m_slozka.filePath(QStringLiteral("mp3/Kometa.mp3")); }

private Q_SLOTS:
    void init() {
        QVERIFY(m_slozka.isValid());
        // This deletes the temporary folder itself along with its contents. The two mkpath calls
        // bring it back, and they must come before any test body, as QFile::copy does not create
        // missing folders.
        QDir(m_slozka.path()).removeRecursively();
        QVERIFY(QDir().mkpath(m_slozka.filePath(QStringLiteral("texty"))));
        QVERIFY(QDir().mkpath(m_slozka.filePath(QStringLiteral("mp3"))));
    }

    void lrcZeSylt_data() {
        QTest::addColumn<QList<TRadekSylt>>("radky");
        QTest::addColumn<QString>("lrc");
        // 61005 ms is 1 min, 1 s and 5 ms, hence [01:01.005]: the fraction has three digits,
        // padded with zeros.
        QTest::newRow("milliseconds kept") << QList<TRadekSylt>{{QStringLiteral("Letí"), 1234}, {"x", 61005}}
                                           << QStringLiteral("[00:01.234]Letí\n[01:01.005]x");
        // The CR LF pair inside becomes a single blank, while the leading line break and the
        // trailing blank vanish.
        QTest::newRow("line breaks of an entry are blanks, blanks around it go")
            << QList<TRadekSylt>{{QStringLiteral("\na\r\nb "), 0}} << QStringLiteral("[00:00.000]a b");
        // The time -5 is raised to 0, and 99999999999, too big for 32 bits, is lowered to
        // 999:59.999, which is 59999999 ms.
        QTest::newRow("times out of range kept within it") << QList<TRadekSylt>{{"a", -5}, {"b", 99999999999}}
                                                           << QStringLiteral("[00:00.000]a\n[999:59.999]b");
        QTest::newRow("none") << QList<TRadekSylt>{} << QString();
    }
    void lrcZeSylt() {
        QFETCH(QList<TRadekSylt>, radky);
        QFETCH(QString, lrc);
        QCOMPARE(LrcZeSylt(radky), lrc);
    }

    void cteni_data() {
        QTest::addColumn<QString>("soubor");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("ramec");
        // The stored LRC comes back unchanged, with its tag lines and two-digit fractions, unlike
        // the SYLT rows, whose times are written with three digits.
        QTest::newRow("ID3v2.3, USLT in UTF-16 holding LRC")
            << "uslt-lrc-v23.mp3"
            << QStringLiteral("[ti:Kometa]\n[ar:Kalvora]\n[00:01.00]Letí kometa\n[00:02.50]nad krajinou")
            << "ID3v2 USLT";
        QTest::newRow("ID3v2.4, USLT in UTF-8, untimed")
            << "uslt-prosty-v24.mp3" << QStringLiteral("Letí kometa\nnad krajinou") << "ID3v2 USLT";
        QTest::newRow("ID3v2.4, SYLT")
            << "sylt-v24.mp3" << QStringLiteral("[00:01.000]Letí kometa\n[00:02.500]nad krajinou")
            << "ID3v2 SYLT";
        QTest::newRow("ID3v2.3, SYLT in UTF-16")
            << "sylt-v23.mp3" << QStringLiteral("[00:01.000]Letí kometa\n[00:02.500]nad krajinou")
            << "ID3v2 SYLT";
        QTest::newRow("the first USLT with text before SYLT")
            << "oboje-v23.mp3" << QStringLiteral("Žluťoučký kůň") << "ID3v2 USLT";
        QTest::newRow("SYLT timed in MPEG frames is not read")
            << "sylt-snimky-v24.mp3" << QString() << QString();
        QTest::newRow("no tag") << "../ticho.mp3" << QString() << QString();
        QTest::newRow("no MP3") << "../wav-prejmenovany.mp3" << QString() << QString();
        QTest::newRow("a folder") << "." << QString() << QString();
    }
    void cteni() {
        QFETCH(QString, soubor);
        QFETCH(QString, text);
        QFETCH(QString, ramec);
        const std::optional<TVlozenyText> vlozeny = PrecistVlozenyText(Vlozene + soubor);
        // An empty expected text stands for no result at all, so returning an empty text instead
        // of nullopt would fail.
        QCOMPARE(vlozeny.has_value(), !text.isEmpty());
        if (vlozeny) {
            QCOMPARE(vlozeny->Text, text);
            QCOMPARE(vlozeny->Ramec, ramec);
        }
    }

    // The four places in their order: each holds a text of its own, and the first one there counts.
    void poradi_data() {
        QTest::addColumn<QStringList>("soubory");
        QTest::addColumn<QString>("zobrazeni");
        QTest::addColumn<QString>("puvod");
        const QString txt = QStringLiteral("texty/Kometa.txt");
        const QString lrcTexty = QStringLiteral("texty/Kometa.lrc");
        const QString lrcMp3 = QStringLiteral("mp3/Kometa.lrc");
        QTest::newRow("the lyrics file") << QStringList{txt, lrcTexty, lrcMp3} << txt << QString();
        QTest::newRow("the .lrc in the lyrics folder")
            << QStringList{lrcTexty, lrcMp3} << lrcTexty << lrcTexty;
        QTest::newRow("the .lrc beside the song") << QStringList{lrcMp3} << lrcMp3 << lrcMp3;
        // With no lyrics file written, only the SYLT frame of the copied MP3 is left to supply the
        // text.
        QTest::newRow("the song's own") << QStringList{} << "[00:01.000]Letí kometa\n[00:02.500]nad krajinou"
                                        << "ID3v2 SYLT";
    }
    void poradi() {
        QFETCH(QStringList, soubory);
        QFETCH(QString, zobrazeni);
        QFETCH(QString, puvod);
        // The MP3 has embedded lyrics in every row, so the rows with files also prove that a file
        // wins over them.
        QVERIFY(QFile::copy(Vlozene + QStringLiteral("sylt-v24.mp3"), Mp3()));
        // Each file holds its own relative path as its text, so the text shown tells which file
        // was picked.
        for (const QString& soubor : soubory)
            ZapsatSoubor(m_slozka.filePath(soubor), soubor.toUtf8());
        const TTextPisne text = NajitTextSkladby(Txt(), Mp3(), QStringLiteral("Kometa"));
        QCOMPARE(text.Zobrazeni, zobrazeni);
        // An expected origin with a slash is a file, compared by its full path; "ID3v2 SYLT" and
        // the empty origin of the .txt are compared as they are.
        QCOMPARE(text.Puvod, puvod.contains(u'/') ? m_slozka.filePath(puvod) : puvod);
        QVERIFY(text.Casovani);
        // Wherever the text was found, the timing's target is the .txt in the lyrics folder, not
        // the .lrc or the MP3.
        QCOMPARE(text.Casovani->Cil(), Txt());
    }

    // A song with neither a file nor lyrics of its own: the note of the missing lyrics file.
    void bezTextu() {
        QVERIFY(QFile::copy(QStringLiteral(KALVORA_DATA "/ticho.mp3"), Mp3()));
        const TTextPisne text = NajitTextSkladby(Txt(), Mp3(), QStringLiteral("Kometa"));
        QVERIFY(text.Zobrazeni.startsWith(QStringLiteral("Soubor s texty nebyl nalezen.")));
        QVERIFY(!text.Casovani);
        QCOMPARE(PopisPuvodu(text.Puvod), QString());
    }

    // Tapping lyrics stored in the song writes a new lyrics file; the MP3 file stays byte for byte.
    void casovaniDoNovehoTxt() {
        QVERIFY(QFile::copy(Vlozene + QStringLiteral("uslt-lrc-v23.mp3"), Mp3()));
        const QByteArray mp3 = PrecistSoubor(Mp3());
        TTextPisne text = NajitTextSkladby(Txt(), Mp3(), QStringLiteral("Kometa"));
        QVERIFY(text.Casovani);
        QVERIFY(text.Casovani->Text().JeCasovany());
        QCOMPARE(text.Casovani->Oznacit(1500), 3);
        text.Casovani->Ulozit();
        QCOMPARE(PrecistSoubor(Mp3()), mp3);
        QCOMPARE(PrecistSoubor(Txt()),
                 QByteArray("[ti:Kometa]\n[ar:Kalvora]\n[00:01.00]Letí kometa\n[00:01.50]nad krajinou"));
    }

    // The first line of embedded lyrics says where they came from in its tool tip; the others say nothing.
    void tipPrvnihoRadku() {
        QStackedWidget stoh;
        QPlainTextEdit memo;
        TOblastTextu oblast(stoh, memo, [] { return qint64(0); });
        const TTextPisne text =
            TextZDat("[ti:K]\n[00:01.00]Letí\n[00:02.00]kometa\n[00:03.00]nad", "K", QString());
        oblast.NastavitText(text.Zobrazeni, &text.Casovani->Text());
        oblast.NastavitPuvod(PopisPuvodu(QStringLiteral("ID3v2 USLT")));
        stoh.resize(600, 400);
        stoh.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stoh));
        TZobrazeniTextu* pohled = oblast.Zobrazeni();
        QCOMPARE(stoh.currentWidget(), pohled);
        const QRect prvni = pohled->OblastRadku(1);
        const QRect treti = pohled->OblastRadku(3);
        QVERIFY(!prvni.isEmpty() && !treti.isEmpty());
        // Sending the event directly needs neither a real pointer nor the hover delay.
        QHelpEvent nadPrvnim(QEvent::ToolTip, prvni.center(), pohled->mapToGlobal(prvni.center()));
        QApplication::sendEvent(pohled, &nadPrvnim);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), QStringLiteral("Text uložený ve skladbě (ID3v2 USLT)"));
        QHelpEvent nadTretim(QEvent::ToolTip, treti.center(), pohled->mapToGlobal(treti.center()));
        QApplication::sendEvent(pohled, &nadTretim);
        // The tip shown above must disappear here; Qt may hide it with a short delay, so the check
        // polls.
        QTRY_VERIFY(!QToolTip::isVisible());
    }
};

// The widgets in tipPrvnihoRadku need a QApplication, which this macro creates when Qt Widgets is
// in use.
QTEST_MAIN(TestVlozenyText)
#include "tst_vlozenytext.moc"
