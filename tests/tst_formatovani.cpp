/*
 * Checks the text made from seconds, from a repeated character and from a version number,
 * including zero, negative and missing input. Each table function runs before the test of the same
 * name, which Qt Test then calls once for every row.
 */
#include "common/Formatovani.h"
#include "common/Verze.h"

#include <QTest>

class TestFormatovani : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void formatCasu_data() {
        QTest::addColumn<int>("sekundy");
        QTest::addColumn<QString>("ocekavano");
        constexpr int den = 86400;
        QTest::newRow("zero") << 0 << "0:00:00";
        QTest::newRow("59 s") << 59 << "0:00:59";
        QTest::newRow("one second less than an hour") << 3599 << "0:59:59";
        QTest::newRow("one hour") << 3600 << "1:00:00";
        QTest::newRow("754 s") << 754 << "0:12:34";
        QTest::newRow("one second less than a day") << den - 1 << "23:59:59";
        // Whole days are dropped: 86400 s is 24 hours, shown as 0.
        QTest::newRow("a day wraps") << den << "0:00:00";
        QTest::newRow("a day and one hour") << den + 3600 << "1:00:00";
        QTest::newRow("a day, an hour, a minute and a second") << den + 3661 << "1:01:01";
        // The sign stays with the part it belongs to, and two digits still follow it.
        QTest::newRow("negative seconds only") << -5 << "0:00:-05";
        // -90061 s is -25 h, -1 min and -1 s when divided towards zero; the hours without the
        // whole day are -1.
        QTest::newRow("negative, remainders keep the sign") << -(den + 3661) << "-1:-01:-01";
    }
    void formatCasu() {
        QFETCH(int, sekundy);
        QFETCH(QString, ocekavano);
        QCOMPARE(FormatCasu(sekundy), ocekavano);
    }

    void retezecZnaku_data() {
        QTest::addColumn<QChar>("znak");
        QTest::addColumn<int>("pocet");
        QTest::addColumn<QString>("ocekavano");
        QTest::newRow("five") << QChar(u'=') << 5 << "=====";
        QTest::newRow("one Czech letter") << QChar(u'ř') << 1 << "ř";
        QTest::newRow("zero") << QChar(u'=') << 0 << "";
        // A negative count gives an empty text, as zero does.
        QTest::newRow("negative") << QChar(u'=') << -3 << "";
    }
    void retezecZnaku() {
        QFETCH(QChar, znak);
        QFETCH(int, pocet);
        QFETCH(QString, ocekavano);
        QCOMPARE(RetezecZnaku(znak, pocet), ocekavano);
    }

    void formatovaniVerze_data() {
        QTest::addColumn<QVersionNumber>("verze");
        QTest::addColumn<QString>("ocekavano");
        QTest::newRow("four parts") << QVersionNumber({2, 15, 3, 7}) << "2.15";
        QTest::newRow("1.0.0.0") << QVersionNumber({1, 0, 0, 0}) << "1.0";
        // A missing minor part is shown as 0, but a version with no parts gives no text.
        QTest::newRow("major only") << QVersionNumber(3) << "3.0";
        QTest::newRow("no version") << QVersionNumber() << "";
    }
    void formatovaniVerze() {
        QFETCH(QVersionNumber, verze);
        QFETCH(QString, ocekavano);
        QCOMPARE(FormatovatVerzi(verze), ocekavano);
    }

    // The build's project version is 1.0.0.0.
    void verzeSestaveni() { QCOMPARE(ZjistitVerzi(), QStringLiteral("1.0")); }
};

// Needs no display, as only a QCoreApplication is created.
QTEST_GUILESS_MAIN(TestFormatovani)
#include "tst_formatovani.moc"
