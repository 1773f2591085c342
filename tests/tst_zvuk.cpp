#include "media/MediaPrehravac.h"
#include "tests/HlavniSeZvukem.h"
#include "tests/Nahravka.h"

#include <QSignalSpy>
#include <QTest>

namespace {

QString Pripravek(const QString& jmeno) {
    return QStringLiteral(KALVORA_DATA "/") + jmeno;
}

QString Popis(const QList<TUsek>& useky) {
    QStringList popis;
    for (const TUsek& usek : useky)
        popis.append(QStringLiteral("%1 ms at %2").arg(usek.DelkaMs()).arg(usek.od));
    return popis.join(QStringLiteral(", "));
}

} // namespace

// Real sound: the device plays into the null sink of the private sound server that the test command
// starts, and parec records what arrived there.
class TestZvuk : public QObject {
    Q_OBJECT

private:
    QElapsedTimer m_hodiny;

private Q_SLOTS:
    void initTestCase() {
        if (qEnvironmentVariableIsEmpty("KALVORA_ZVUKOVY_SERVER"))
            QSKIP("Needs the private sound server with the null sink test_sink that scripts/test.sh starts.");
        m_hodiny.start();
    }

    void celyTon_data() {
        QTest::addColumn<QString>("soubor");
        QTest::newRow("44.1 kHz stereo") << "ton-cbr.mp3";
        QTest::newRow("22.05 kHz mono") << "mono-22050.mp3";
        QTest::newRow("48 kHz stereo") << "stereo-48000.mp3";
    }
    void celyTon() {
        QFETCH(QString, soubor);
        TNahravka nahravka(m_hodiny);
        nahravka.Spustit();
        TMediaPrehravac prehravac;
        prehravac.NastavitNazevSouboru(Pripravek(soubor));
        prehravac.Otevrit();
        QSignalSpy spy(&prehravac, &TMediaPrehravac::Oznameni);
        prehravac.Prehrat();
        QVERIFY(spy.wait(prehravac.Delka() + 3000));
        const double konecMs = m_hodiny.nsecsElapsed() / 1e6;
        QCOMPARE(spy.at(0).at(0).value<TDuvodOznameni>(), TDuvodOznameni::Dohrano);
        QCOMPARE(prehravac.Pozice(), prehravac.Delka());
        QTest::qWait(300);
        nahravka.Zastavit();
        QCOMPARE(spy.count(), 1);

        const QList<TUsek> useky = nahravka.Useky();
        QVERIFY2(useky.size() == 1, qPrintable(Popis(useky)));
        // The whole tone, in one piece and at its pitch.
        QVERIFY2(qAbs(useky[0].DelkaMs() - prehravac.Delka()) <= 50, qPrintable(Popis(useky)));
        QVERIFY(qAbs(nahravka.Periody(useky[0]) - 440 * useky[0].DelkaMs() / 1000) <= 10);
        // The end was told only after the last sound had reached the sink.
        QVERIFY2(konecMs >= nahravka.CasMs(useky[0].po),
                 qPrintable(QStringLiteral("end told at %1 ms, last sound at %2 ms")
                                .arg(konecMs)
                                .arg(nahravka.CasMs(useky[0].po))));
    }

    void zastaveniAPokracovani() {
        TNahravka nahravka(m_hodiny);
        nahravka.Spustit();
        TMediaPrehravac prehravac;
        prehravac.NastavitNazevSouboru(Pripravek("ton-cbr.mp3"));
        prehravac.Otevrit();
        QSignalSpy spy(&prehravac, &TMediaPrehravac::Oznameni);
        prehravac.Prehrat();
        QTest::qWait(800);
        prehravac.Zastavit();
        const qint64 zastaveno = prehravac.Pozice();
        QVERIFY2(zastaveno > 300 && zastaveno < 1000, qPrintable(QString::number(zastaveno)));
        QTest::qWait(400);
        QCOMPARE(prehravac.Pozice(), zastaveno);
        prehravac.Prehrat();
        QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 2, 5000);
        QCOMPARE(spy.at(0).at(0).value<TDuvodOznameni>(), TDuvodOznameni::Preruseno);
        QCOMPARE(spy.at(1).at(0).value<TDuvodOznameni>(), TDuvodOznameni::Dohrano);
        QTest::qWait(300);
        nahravka.Zastavit();

        // The position is what was heard; after the pause the rest follows, nothing lost or played twice.
        const QList<TUsek> useky = nahravka.Useky();
        QVERIFY2(useky.size() == 2, qPrintable(Popis(useky)));
        QVERIFY2(qAbs(useky[0].DelkaMs() - zastaveno) <= 50, qPrintable(Popis(useky)));
        QVERIFY2(qAbs(useky[0].DelkaMs() + useky[1].DelkaMs() - 2000) <= 50, qPrintable(Popis(useky)));
        QVERIFY(useky[1].od - useky[0].po > 44100 * 3 / 10);
    }
};

KALVORA_TEST_SE_ZVUKEM(TestZvuk)
#include "tst_zvuk.moc"
