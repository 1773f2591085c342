#include "formaty/OtevritZdroj.h"
#include "media/MediaPrehravac.h"
#include "tests/HlavniSeZvukem.h"
#include "tests/Nahravka.h"

#include <QSignalSpy>
#include <QTest>

// The songs in other formats than MP3 played into the null sink of the private sound server that the
// test command starts, and recorded there with parec.
class TestFormatyZvuk : public QObject {
    Q_OBJECT

private:
    QElapsedTimer m_hodiny;

private Q_SLOTS:
    void initTestCase() {
        KALVORA_POTREBUJE_ZVUK();
        m_hodiny.start();
    }

    // Each fixture (tests/data/formaty/make-formaty.sh) holds a sine that rises from 300 Hz to 900 Hz:
    // 600 periods a second on average. They play one after another into one recording, each its whole
    // length in one piece.
    void celeSoubory() {
        const QStringList jmena = {"ton.wav", "ton.flac", "ton.ogg", "ton.opus", "ton.m4a"};
        TNahravka nahravka(m_hodiny);
        nahravka.Spustit();
        QList<qint64> delky;
        for (const QString& jmeno : jmena) {
            TMediaPrehravac prehravac;
            TMediaPrehravac::TOtevirani otevirani = prehravac.ZacitOtevirani();
            otevirani.Pripojit(OtevritZdroj(QStringLiteral(KALVORA_DATA "/formaty/") + jmeno));
            prehravac.DokoncitOtevirani(std::move(otevirani));
            QSignalSpy spy(&prehravac, &TMediaPrehravac::Oznameni);
            prehravac.Prehrat();
            QVERIFY(spy.wait(int(prehravac.Delka()) + 3000));
            QCOMPARE(spy.at(0).at(0).value<TDuvodOznameni>(), TDuvodOznameni::Dohrano);
            QCOMPARE(prehravac.Pozice(), prehravac.Delka());
            delky.append(prehravac.Delka());
            // Silence between the songs, so that each is a stretch of its own.
            QTest::qWait(150);
        }
        QTest::qWait(300);
        nahravka.Zastavit();

        const QList<TUsekZvuku> useky = nahravka.Useky();
        QVERIFY2(useky.size() == jmena.size(), qPrintable(Popis(useky)));
        for (qsizetype i = 0; i < jmena.size(); ++i) {
            const QString popis = jmena[i] + QStringLiteral(": ") + Popis(useky);
            QVERIFY2(qAbs(useky[i].DelkaMs() - delky[i]) <= 50, qPrintable(popis));
            const double periody = 600 * useky[i].DelkaMs() / 1000;
            QVERIFY2(qAbs(nahravka.Periody(useky[i]) - periody) <= 10,
                     qPrintable(QStringLiteral("%1: %2 periods, %3 expected")
                                    .arg(jmena[i])
                                    .arg(nahravka.Periody(useky[i]))
                                    .arg(periody)));
        }
    }
};

KALVORA_TEST_SE_ZVUKEM(TestFormatyZvuk)
#include "tst_formaty_zvuk.moc"
