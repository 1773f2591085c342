/*
 * Checks Otevrit, which hands a file, folder or address to the desktop's opener when there is no
 * parameter, and otherwise runs the given program with the parameter. initTestCase fills a
 * temporary folder with recording programs and puts its bin folder first on PATH; the tests then
 * compare the recorded arguments with the expected ones. The tests of a failing opener replace
 * PATH for themselves, and cleanup puts it back. Started programs run as separate processes, so
 * the tests wait for their files and for the message boxes.
 */
#include "okna/Otevrit.h"
#include "tests/Pomocnik.h"
#include "tests/ZaznamProgramu.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// A program for a test: a shell script with the given body.
void Skript(const QString& cesta, const QByteArray& telo) {
    ZapsatSoubor(cesta, "#!/bin/sh\n" + telo);
    // Without the execute permission the script could not be started as a program.
    QFile::setPermissions(cesta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace

// The desktop's opener is stood in for by a program named xdg-open first on PATH; the other programs are
// real too: small shell scripts that write each argument they get on its own line.
class TestOtevrit : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_slozka;
    QString m_puvodniSlozka;
    // PATH with the recorders in front: cleanup restores it after each test, and NahraditOtvirac
    // builds on it.
    QByteArray m_cesty;

    QString Cesta(const QString& jmeno) const { return m_slozka.filePath(jmeno); }
    QString Vystup() const { return Cesta(QStringLiteral("argumenty.txt")); }
    QString VystupOtvirace() const { return Cesta(QStringLiteral("otvirac.txt")); }
    // The space and the Czech letters are there to show that a path is neither split nor garbled
    // on its way to the opener. The trailing slash is part of the expected argument.
    QString Pisne() const { return Cesta(QStringLiteral("Písně a texty/")); }
    // For one test, another xdg-open (or none) stands first on PATH.
    void NahraditOtvirac(const QByteArray* telo) {
        const QString slozka = Cesta(QStringLiteral("jiny"));
        // Removes the opener of the previous row; otherwise a row without an opener would still
        // find the old one.
        QDir(slozka).removeRecursively();
        QDir().mkpath(slozka);
        if (telo)
            Skript(slozka + QStringLiteral("/xdg-open"), *telo);
        // Without a body there is no opener at all, nor any other program.
        qputenv("PATH", telo ? QFile::encodeName(slozka) + ':' + m_cesty : QFile::encodeName(slozka));
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_slozka.isValid());
        // The recorder objects end with this function, but the programs they have put on the disk
        // are used by the later tests. Two of them write to the same file, which works because a
        // test runs only one of them.
        const TZaznamProgramu zapisovac(Cesta(QStringLiteral("bin/zapisovac")), Vystup());
        const TZaznamProgramu otvirac(Cesta(QStringLiteral("bin/xdg-open")), VystupOtvirace());
        const TZaznamProgramu sMezerami(Cesta(QStringLiteral("Moje programy/zápis argumentů")), Vystup());
        m_cesty = QFile::encodeName(Cesta(QStringLiteral("bin"))) + ':' + qgetenv("PATH");
        qputenv("PATH", m_cesty);
        QVERIFY(QDir().mkpath(Pisne()));
        ZapsatSoubor(Pisne() + QStringLiteral("Podzimní píseň.txt"), "Text\r\n");
        // A command that slipped through to a shell would leave its file here.
        m_puvodniSlozka = QDir::currentPath();
        // The current folder is also the base for the relative names in the rows, such as "-rf"
        // and "Písně a texty/".
        QVERIFY(QDir::setCurrent(m_slozka.path()));
    }
    // Leaves the temporary folder before m_slozka removes it.
    void cleanupTestCase() { QDir::setCurrent(m_puvodniSlozka); }
    void init() {
        // The tests wait until a record exists, so one left by an earlier test would end the wait
        // at once with the wrong content.
        QFile::remove(Vystup());
        QFile::remove(VystupOtvirace());
    }
    void cleanup() { qputenv("PATH", m_cesty); }

    // An empty file name gives false without any opener or message, whether or not there are
    // parameters.
    void prazdnySouborNicNeotevre_data() {
        QTest::addColumn<QString>("parametry");
        QTest::newRow("no parameters") << "";
        QTest::newRow("with parameters") << "Podzimní píseň.txt";
    }
    void prazdnySouborNicNeotevre() {
        QFETCH(QString, parametry);
        const TZaviracBoxu boxy;
        QVERIFY(!Otevrit(QString(), parametry));
        // That nothing happens cannot be waited for, so an opener started by mistake gets 300 ms
        // to leave its record.
        QTest::qWait(300);
        QVERIFY(!QFile::exists(VystupOtvirace()));
        QCOMPARE(boxy.texty, QStringList());
    }

    // Local names reach the opener as absolute paths, and a web address passes unchanged. A file
    // named "-rf" therefore arrives with its folder in front, and the opener cannot take it for an
    // option.
    void bezParametruNaPlochu_data() {
        QTest::addColumn<QString>("soubor");
        QTest::addColumn<QString>("argument");
        QTest::newRow("folder") << Pisne() << Pisne();
        QTest::newRow("folder given relative") << "Písně a texty/" << Pisne();
        QTest::newRow("text file") << Pisne() + "Podzimní píseň.txt" << Pisne() + "Podzimní píseň.txt";
        QTest::newRow("name like an option") << "-rf" << Cesta(QStringLiteral("-rf"));
        QTest::newRow("web address") << "http://kalvora.example.org"
                                     << "http://kalvora.example.org";
    }
    void bezParametruNaPlochu() {
        QFETCH(QString, soubor);
        QFETCH(QString, argument);
        QVERIFY(Otevrit(soubor, QString()));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(VystupOtvirace()), 10000);
        QCOMPARE(QString::fromUtf8(PrecistSoubor(VystupOtvirace())), argument + u'\n');
    }

    // The parameters are full of characters that a shell would act on: quotes, backquotes, pipes
    // and semicolons. The program must get the whole string as one argument, and the last row does
    // the same with spaces in the program's own path.
    void programDostaneParametrCely_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("parametr");
        QTest::newRow("quotes and shell characters") << "zapisovac"
                                                     << "\"; $(touch x) -rf Píseň";
        QTest::newRow("backquotes, pipe and apostrophe") << "zapisovac"
                                                         << "it's `touch x` | touch x &";
        QTest::newRow("command substitution") << "zapisovac"
                                              << "$(touch x); touch x Píseň";
        QTest::newRow("leading dash") << "zapisovac"
                                      << "-rf";
        QTest::newRow("program path with spaces and Czech letters")
            << Cesta(QStringLiteral("Moje programy/zápis argumentů"))
            << Cesta(QStringLiteral("Písně a texty/Podzimní píseň.txt"));
    }
    void programDostaneParametrCely() {
        QFETCH(QString, program);
        QFETCH(QString, parametr);
        QVERIFY(Otevrit(program, parametr));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(Vystup()), 10000);
        // The recorder writes one line per argument, so a parameter split at its spaces would give
        // several lines and fail here.
        QCOMPARE(QString::fromUtf8(PrecistSoubor(Vystup())), parametr + u'\n');
        // Had a shell run "touch x", the file x would now be in the current folder, which is the
        // temporary one.
        QVERIFY(!QFile::exists(Cesta(QStringLiteral("x"))));
        QVERIFY(!QFile::exists(VystupOtvirace()));
    }

    void chybejiciProgramVratiFalse() {
        TZaviracBoxu boxy;
        QVERIFY(!Otevrit(QStringLiteral("kalvora-zadny-takovy-program"), QStringLiteral("a")));
        // The text file exists but is not a program, and it is reported in the same way as a
        // missing one. The message gives only its file name, without the folder.
        QVERIFY(!Otevrit(Pisne() + QStringLiteral("Podzimní píseň.txt"), QStringLiteral("a")));
        QTRY_COMPARE(
            boxy.texty,
            (QStringList{"Soubor a nelze otevřít: v systému chybí program kalvora-zadny-takovy-program.",
                         "Soubor a nelze otevřít: v systému chybí program Podzimní píseň.txt."}));
    }

    // When the desktop's opener is missing or ends with an error, a message names what was not opened.
    void selhaniOtvirace_data() {
        // The last column is the expected result of Otevrit. It is true whenever the opener could
        // be started, even if it fails afterwards; that failure is told only by the message.
        QTest::addColumn<QByteArray>("otvirac"); // the opener's body; empty: no opener
        QTest::addColumn<QString>("soubor");
        QTest::addColumn<QString>("zprava");
        QTest::addColumn<bool>("spusten");
        // The opener's exit code chooses the message: 2, 3 and 4 each have their own, and another
        // code is quoted as a number. The relative "Chybí/" appears in the message as a full path.
        QTest::newRow("no such file")
            << QByteArray("exit 2\n") << "Chybí/"
            << "Složku " + Cesta(QStringLiteral("Chybí/")) + " nelze otevřít: na disku není." << true;
        QTest::newRow("no application for it")
            << QByteArray("exit 3\n") << Pisne() + "Podzimní píseň.txt"
            << "Soubor " + Pisne() +
                   "Podzimní píseň.txt nelze otevřít: v systému chybí program, který by to otevřel."
            << true;
        QTest::newRow("the application failed")
            << QByteArray("exit 4\n") << "http://kalvora.example.org"
            << "Adresu http://kalvora.example.org nelze otevřít: program, který to měl otevřít, selhal."
            << true;
        QTest::newRow("another error")
            << QByteArray("exit 1\n") << Pisne()
            << "Složku " + Pisne() + " nelze otevřít: program xdg-open skončil s chybou 1." << true;
        // The script kills itself, so there is no exit code to report and the message says that it
        // was ended by force.
        QTest::newRow("killed") << QByteArray("kill -9 $$\n") << Pisne()
                                << "Složku " + Pisne() +
                                       " nelze otevřít: program xdg-open byl násilně ukončen."
                                << true;
        QTest::newRow("no opener") << QByteArray() << Pisne()
                                   << "Složku " + Pisne() +
                                          " nelze otevřít: v systému chybí program xdg-open."
                                   << false;
    }
    void selhaniOtvirace() {
        QFETCH(QByteArray, otvirac);
        QFETCH(QString, soubor);
        QFETCH(QString, zprava);
        QFETCH(bool, spusten);
        // An empty body becomes a null pointer, which means no opener at all rather than an empty
        // script that would succeed.
        NahraditOtvirac(otvirac.isEmpty() ? nullptr : &otvirac);
        TZaviracBoxu boxy;
        QCOMPARE(Otevrit(soubor, QString()), spusten);
        QTRY_COMPARE_WITH_TIMEOUT(boxy.texty, QStringList{zprava}, 10000);
    }

    // The opener runs on its own: the call returns while it still runs, and its failure is told when it
    // ends.
    void otvirecNezdrzuje() {
        // Three marker files keep the script and the test in step: the script creates bezi when it
        // starts, the test creates pokracuj to let it go on, and the script creates konec just
        // before it ends.
        const QString bezi = Cesta(QStringLiteral("bezi")), pokracuj = Cesta(QStringLiteral("pokracuj")),
                      konec = Cesta(QStringLiteral("konec"));
        // The loop gives up after 100 rounds of 0.1 s, about 10 seconds, so the script does not
        // stay behind when the test fails before creating pokracuj.
        const QByteArray telo = "touch '" + QFile::encodeName(bezi) + "'\ni=0\nwhile [ ! -e '" +
                                QFile::encodeName(pokracuj) +
                                "' ] && [ $i -lt 100 ]; do sleep 0.1; i=$((i+1)); done\ntouch '" +
                                QFile::encodeName(konec) + "'\nexit 4\n";
        NahraditOtvirac(&telo);
        TZaviracBoxu boxy;
        QVERIFY(Otevrit(Pisne(), QString()));
        // If Otevrit waited for the opener, the script would have passed its loop and konec would
        // already exist.
        QVERIFY(!QFile::exists(konec));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(bezi), 10000);
        // While the opener is still running there is nothing to report yet.
        QCOMPARE(boxy.texty, QStringList());
        ZapsatSoubor(pokracuj, "");
        QTRY_COMPARE_WITH_TIMEOUT(
            boxy.texty,
            QStringList{"Složku " + Pisne() + " nelze otevřít: program, který to měl otevřít, selhal."},
            10000);
        QVERIFY(QFile::exists(konec));
    }
};

QTEST_MAIN(TestOtevrit)
#include "tst_otevrit.moc"
