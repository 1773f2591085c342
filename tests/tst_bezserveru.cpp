#include "common/Chyba.h"
#include "media/MediaPrehravac.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// With no sound server to reach, a song does not open, and says why.
class TestBezServeru : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_slozka;

private Q_SLOTS:
    void initTestCase() {
        // Before anything asks Qt for the sound devices: a socket where no server listens.
        qputenv("PULSE_SERVER", QFile::encodeName("unix:" + m_slozka.filePath("zadny-server")));
    }

    void otevritSelze() {
        TMediaPrehravac prehravac;
        prehravac.NastavitNazevSouboru(QStringLiteral(KALVORA_DATA "/ton-cbr.mp3"));
        try {
            prehravac.Otevrit();
            QFAIL("opened without a sound server");
        } catch (const TChyba& chyba) {
            QCOMPARE(chyba.Text(),
                     QStringLiteral("Zvuk nelze přehrát: není k dispozici žádné zvukové zařízení."));
        }
        QVERIFY(!prehravac.JeOtevreno());
        QVERIFY_THROWS_EXCEPTION(TChybaProgramu, prehravac.Prehrat());
        prehravac.Zavrit();
    }
};

QTEST_MAIN(TestBezServeru)
#include "tst_bezserveru.moc"
