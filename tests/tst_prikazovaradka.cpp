/*
 * Tests the command line step by step. RozebratPrikazovouRadku sorts the arguments, OveritSkladbu
 * looks at the named file and OveritGrafiku at the environment; the three return the same kind of
 * result: start, answer or refuse, with a text, an exit code and a song. The last test runs the
 * built program as a child process and checks that such results reach standard output, standard
 * error and the exit code. The code is 0 for a start or an answer, 2 for refused arguments or
 * songs and 1 for missing graphics.
 */
#include "common/PrikazovaRadka.h"
#include "common/Verze.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using Druh = TPrikazovaRadka::Druh;

class TestPrikazovaRadka : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The kind travels as int, so the enum needs no registration as a metatype. The column zacatek
    // holds just the beginning of the text, so the rows need not repeat the whole help.
    void rozbor_data() {
        QTest::addColumn<QStringList>("argumenty");
        QTest::addColumn<int>("co");
        QTest::addColumn<QString>("zacatek");
        QTest::addColumn<int>("kod");
        QTest::addColumn<QString>("skladba");
        QTest::newRow("nothing starts the window") << QStringList() << int(Druh::Spustit) << "" << 0 << "";
        QTest::newRow("version") << QStringList{"--version"} << int(Druh::Odpovedet) << "Kalvora 2.15\n"
                                 << 0 << "";
        QTest::newRow("help") << QStringList{"--help"} << int(Druh::Odpovedet) << "Použití: kalvora [--help"
                              << 0 << "";
        QTest::newRow("the first answer wins")
            << QStringList{"--help", "--version"} << int(Druh::Odpovedet) << "Použití:" << 0 << "";
        // Before Qt has taken its options they still stand in the list.
        QTest::newRow("answers beside Qt's options")
            << QStringList{"-platform", "offscreen", "--version"} << int(Druh::Odpovedet) << "Kalvora 2.15\n"
            << 0 << "";
        QTest::newRow("an unknown option") << QStringList{"--fullscreen"} << int(Druh::Odmitnout)
                                           << "kalvora: neznámý argument „--fullscreen“.\n"
                                           << 2 << "";
        // No file is made for this row: parsing takes the name as given and leaves the look at the
        // disk to OveritSkladbu.
        QTest::newRow("a song") << QStringList{"Píseň.mp3"} << int(Druh::Spustit) << "" << 0 << "Píseň.mp3";
        // After -- a leading dash no longer makes an option, so a file with such a name can be
        // given.
        QTest::newRow("a song after --")
            << QStringList{"--", "-Píseň.mp3"} << int(Druh::Spustit) << "" << 0 << "-Píseň.mp3";
        // The refusal wins although the song comes first, and the song is not passed on.
        QTest::newRow("an unknown option beside a song")
            << QStringList{"Píseň.mp3", "--jiny"} << int(Druh::Odmitnout)
            << "kalvora: neznámý argument „--jiny“.\n"
            << 2 << "";
        QTest::newRow("two songs") << QStringList{"Píseň.mp3", "Kometa.mp3"} << int(Druh::Odmitnout)
                                   << "kalvora: přehrát lze jen jednu skladbu, „Kometa.mp3“ je navíc.\n"
                                   << 2 << "";
        QTest::newRow("single-dash version is unknown") << QStringList{"-version"} << int(Druh::Odmitnout)
                                                        << "kalvora: neznámý argument „-version“" << 2 << "";
        // An empty argument is refused rather than taken for a song; an empty Skladba stands for
        // no song at all.
        QTest::newRow("an empty argument")
            << QStringList{""} << int(Druh::Odmitnout) << "kalvora: neznámý argument „“" << 2 << "";
    }
    void rozbor() {
        QFETCH(QStringList, argumenty);
        QFETCH(int, co);
        QFETCH(QString, zacatek);
        QFETCH(int, kod);
        QFETCH(QString, skladba);
        // A fixed version is passed in, so the rows do not depend on that of the build.
        const TPrikazovaRadka prikaz =
            RozebratPrikazovouRadku(argumenty, QStringLiteral("kalvora"), QStringLiteral("2.15"));
        QCOMPARE(int(prikaz.Co), co);
        QVERIFY2(prikaz.Text.isEmpty() ? zacatek.isEmpty() : prikaz.Text.startsWith(zacatek),
                 qPrintable(prikaz.Text));
        QCOMPARE(prikaz.KodUkonceni, kod);
        QCOMPARE(prikaz.Skladba, skladba);
        // The rows compare only how a text begins, so its closing line end is checked here.
        if (prikaz.Co != Druh::Spustit)
            QVERIFY(prikaz.Text.endsWith(u'\n'));
    }

    // The song of the command line: an MP3 file that is there, given by its absolute path; anything
    // else is refused with the reason.
    void skladba_data() {
        QTest::addColumn<QString>("soubor"); // within the test's folder
        QTest::addColumn<QString>("chyba");  // %1 the file as given; empty: it plays
        QTest::newRow("an MP3") << "Píseň.mp3"
                                << "";
        QTest::newRow("any letter case") << "Kometa.MP3"
                                         << "";
        QTest::newRow("missing") << "Není.mp3"
                                 << "kalvora: soubor „%1“ neexistuje.\n";
        QTest::newRow("another kind") << "Zvuk.wav"
                                      << "kalvora: „%1“ není soubor MP3 ani program (.m3u8).\n";
        // The folder has the suffix of a song and does exist, so the refusal is about its kind and
        // not about a missing file.
        QTest::newRow("a folder") << "Složka.mp3"
                                  << "kalvora: „%1“ není soubor MP3 ani program (.m3u8).\n";
        QTest::newRow("a setlist") << "Večer.m3u8"
                                   << "";
        QTest::newRow("a setlist of another player") << "Koncert.M3U"
                                                     << "";
    }
    void skladba() {
        QFETCH(QString, soubor);
        QFETCH(QString, chyba);
        QTemporaryDir slozka;
        // The files are empty, so those that pass do so by name and presence, not by content.
        // Není.mp3 is not among them, as its row wants it missing.
        for (const char* jmeno : {"Píseň.mp3", "Kometa.MP3", "Zvuk.wav", "Večer.m3u8", "Koncert.M3U"}) {
            QFile f(slozka.filePath(QString::fromUtf8(jmeno)));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QVERIFY(QDir(slozka.path()).mkdir(QStringLiteral("Složka.mp3")));
        // Given as a file manager gives it, or relative to the current folder.
        const QString puvodni = QDir::currentPath();
        // The current folder belongs to the whole process. It is set back before the comparisons,
        // since a failing one leaves the function and later tests would then run in a folder that
        // has been deleted.
        QVERIFY(QDir::setCurrent(slozka.path()));
        const TPrikazovaRadka prikaz = OveritSkladbu(soubor, QStringLiteral("kalvora"));
        QVERIFY(QDir::setCurrent(puvodni));
        QCOMPARE(prikaz.Text, chyba.isEmpty() ? QString() : chyba.arg(soubor));
        QCOMPARE(int(prikaz.Co), int(chyba.isEmpty() ? Druh::Spustit : Druh::Odmitnout));
        QCOMPARE(prikaz.KodUkonceni, chyba.isEmpty() ? 0 : 2);
        QCOMPARE(prikaz.Skladba, chyba.isEmpty() ? slozka.filePath(soubor) : QString());
    }

    void grafika_data() {
        QTest::addColumn<QStringList>("promenne");
        QTest::addColumn<QStringList>("argumenty");
        QTest::addColumn<bool>("spustit");
        QTest::newRow("X11") << QStringList{"DISPLAY=:0"} << QStringList{} << true;
        QTest::newRow("Wayland") << QStringList{"WAYLAND_DISPLAY=wayland-0"} << QStringList{} << true;
        QTest::newRow("a platform chosen")
            << QStringList{"QT_QPA_PLATFORM=offscreen"} << QStringList{} << true;
        QTest::newRow("a platform as argument") << QStringList{} << QStringList{"-platform", "vnc"} << true;
        QTest::newRow("nothing") << QStringList{} << QStringList{} << false;
        // An empty value names no display, so it has to count like a missing variable.
        QTest::newRow("set but empty")
            << QStringList{"DISPLAY=", "WAYLAND_DISPLAY="} << QStringList{} << false;
    }
    void grafika() {
        QFETCH(QStringList, promenne);
        QFETCH(QStringList, argumenty);
        QFETCH(bool, spustit);
        // It starts empty, so the DISPLAY of the session that runs the test does not get in.
        QProcessEnvironment prostredi;
        // The second section runs from the first = to the end: DISPLAY=:0 gives DISPLAY and :0,
        // while DISPLAY= gives an empty value.
        for (const QString& promenna : promenne)
            prostredi.insert(promenna.section(u'=', 0, 0), promenna.section(u'=', 1));
        const TPrikazovaRadka prikaz = OveritGrafiku(argumenty, QStringLiteral("kalvora"), prostredi);
        QCOMPARE(prikaz.Co == Druh::Spustit, spustit);
        QCOMPARE(prikaz.KodUkonceni, spustit ? 0 : 1);
    }

    // Only key words are looked for, so the wording around them may change.
    void napovedaPopisujeObeVolby() {
        const QString text =
            RozebratPrikazovouRadku({QStringLiteral("--help")}, QStringLiteral("kalvora"), QString()).Text;
        for (const char* cast :
             {"--help", "--version", "SKLADBA.mp3", "Kalvora.ini", "~/.config/Kalvora/", "man kalvora"})
            QVERIFY2(text.contains(QString::fromUtf8(cast)), cast);
    }

    // The real program: what it prints, where, and how it ends. --version and --help need no display;
    // Qt's own options stay Qt's and only what remains is refused.
    void program_data() {
        QTest::addColumn<QStringList>("argumenty");
        QTest::addColumn<QString>("vystup");
        QTest::addColumn<QString>("chyby");
        QTest::addColumn<int>("kod");
        // The expected texts come from the same function and the build's own version, so rows that
        // use it check that the program passes the text on, not its wording.
        const auto prikaz = [](const QStringList& argumenty) {
            return RozebratPrikazovouRadku(argumenty, QStringLiteral("kalvora"), ZjistitVerzi()).Text;
        };
        QTest::newRow("version") << QStringList{"--version"} << prikaz({"--version"}) << "" << 0;
        QTest::newRow("help") << QStringList{"--help"} << prikaz({"--help"}) << "" << 0;
        QTest::newRow("unknown after Qt's options")
            << QStringList{"-platform", "offscreen", "-style", "fusion", "--nastaveni"} << ""
            << prikaz({"--nastaveni"}) << 2;
        QTest::newRow("a song that is not there")
            << QStringList{"-platform", "offscreen", "/nenalezeno/Píseň.mp3"} << ""
            << "kalvora: soubor „/nenalezeno/Píseň.mp3“ neexistuje.\n"
            << 2;
        // Code 2 and not 1: the arguments are judged before the missing display.
        QTest::newRow("unknown without a display")
            << QStringList{"--nastaveni"} << "" << prikaz({"--nastaveni"}) << 2;
        QTest::newRow("no display")
            << QStringList{} << ""
            << "kalvora: okno nelze otevřít, chybí grafické prostředí (není nastavena proměnná DISPLAY ani "
               "WAYLAND_DISPLAY).\n"
            << 1;
    }
    void program() {
        QFETCH(QStringList, argumenty);
        QFETCH(QString, vystup);
        QFETCH(QString, chyby);
        QFETCH(int, kod);
        QProcess proces;
        QProcessEnvironment prostredi = QProcessEnvironment::systemEnvironment();
        // With these gone, the arguments of a row decide whether the program has a platform to run
        // on.
        for (const char* promenna : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            prostredi.remove(QString::fromLatin1(promenna));
        // A desktop session has one; without it Qt writes a warning of its own to standard error.
        const QTemporaryDir behove;
        prostredi.insert(QStringLiteral("XDG_RUNTIME_DIR"), behove.path());
        proces.setProcessEnvironment(prostredi);
        proces.start(QStringLiteral(KALVORA_PROGRAM), argumenty);
        // False after 30 s and also when the program could not be started, so a missing binary
        // ends the test here.
        QVERIFY(proces.waitForFinished(30000));
        // Checked before the exit code, which means nothing after a crash.
        QCOMPARE(proces.exitStatus(), QProcess::NormalExit);
        QCOMPARE(QString::fromUtf8(proces.readAllStandardOutput()), vystup);
        // Compared in full, so a single warning from Qt fails the row; this is why the runtime
        // folder is set above.
        QCOMPARE(QString::fromUtf8(proces.readAllStandardError()), chyby);
        QCOMPARE(proces.exitCode(), kod);
    }
};

// The program runs as a child process, so the test itself does without a display.
QTEST_GUILESS_MAIN(TestPrikazovaRadka)
#include "tst_prikazovaradka.moc"
