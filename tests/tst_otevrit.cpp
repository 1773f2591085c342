#include "common/Otevrit.h"
#include "tests/Pomocnik.h"
#include "tests/ZachyceneAdresy.h"
#include "tests/ZaznamProgramu.h"

#include <QTemporaryDir>
#include <QTest>

// The desktop is replaced by a URL handler; programs are real: a small shell script placed first on PATH
// writes each argument it gets on its own line.
class TestOtevrit : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_slozka;
    TZachyceneAdresy m_plocha;
    QString m_puvodniSlozka;

    QString Cesta(const QString& jmeno) const { return m_slozka.filePath(jmeno); }
    QString Vystup() const { return Cesta(QStringLiteral("argumenty.txt")); }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_slozka.isValid());
        const TZaznamProgramu zapisovac(Cesta(QStringLiteral("bin/zapisovac")), Vystup());
        const TZaznamProgramu sMezerami(Cesta(QStringLiteral("Moje programy/zápis argumentů")), Vystup());
        qputenv("PATH", QFile::encodeName(Cesta(QStringLiteral("bin"))) + ':' + qgetenv("PATH"));
        QVERIFY(QDir().mkpath(Cesta(QStringLiteral("Písně a texty"))));
        ZapsatSoubor(Cesta(QStringLiteral("Písně a texty/Podzimní píseň.txt")), "Text\r\n");
        // A command that slipped through to a shell would leave its file here.
        m_puvodniSlozka = QDir::currentPath();
        QVERIFY(QDir::setCurrent(m_slozka.path()));
    }
    void cleanupTestCase() { QDir::setCurrent(m_puvodniSlozka); }
    void init() {
        m_plocha.adresy.clear();
        QFile::remove(Vystup());
    }

    void prazdnySouborNicNeotevre_data() {
        QTest::addColumn<QString>("parametry");
        QTest::newRow("no parameters") << "";
        QTest::newRow("with parameters") << "Podzimní píseň.txt";
    }
    void prazdnySouborNicNeotevre() {
        QFETCH(QString, parametry);
        QVERIFY(!Otevrit(QString(), parametry));
        QVERIFY(m_plocha.adresy.isEmpty());
    }

    void bezParametruNaPlochu_data() {
        QTest::addColumn<QString>("soubor");
        QTest::addColumn<QUrl>("adresa");
        const QString slozka = Cesta(QStringLiteral("Písně a texty/"));
        QTest::newRow("folder") << slozka << QUrl::fromLocalFile(slozka);
        QTest::newRow("folder given relative") << "Písně a texty/" << QUrl::fromLocalFile(slozka);
        QTest::newRow("text file") << slozka + "Podzimní píseň.txt"
                                   << QUrl::fromLocalFile(slozka + "Podzimní píseň.txt");
        QTest::newRow("web address") << "http://kalvora.example.org"
                                     << QUrl(QStringLiteral("http://kalvora.example.org"));
    }
    void bezParametruNaPlochu() {
        QFETCH(QString, soubor);
        QFETCH(QUrl, adresa);
        QVERIFY(Otevrit(soubor, QString()));
        QCOMPARE(m_plocha.adresy, QList<QUrl>{adresa});
    }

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
        QCOMPARE(QString::fromUtf8(PrecistSoubor(Vystup())), parametr + u'\n');
        QVERIFY(!QFile::exists(Cesta(QStringLiteral("x"))));
        QVERIFY(m_plocha.adresy.isEmpty());
    }

    void chybejiciProgramVratiFalse() {
        QVERIFY(!Otevrit(QStringLiteral("kalvora-zadny-takovy-program"), QStringLiteral("a")));
        QVERIFY(!Otevrit(Cesta(QStringLiteral("Písně a texty/Podzimní píseň.txt")), QStringLiteral("a")));
    }
};

QTEST_MAIN(TestOtevrit)
#include "tst_otevrit.moc"
