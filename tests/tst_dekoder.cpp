#include "common/Chyba.h"
#include "media/Dekoder.h"
#include "tests/Pomocnik.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <vector>

namespace {

QString Pripravek(const QString& jmeno) {
    return QStringLiteral(KALVORA_DATA "/") + jmeno;
}

// The whole decoded sound, interleaved left and right.
std::vector<qint16> DekodovatVse(TDekoder& dekoder) {
    std::vector<qint16> vzorky;
    std::vector<qint16> blok(4096 * TDekoder::Kanalu);
    while (const qint64 bajtu = dekoder.Cist(reinterpret_cast<char*>(blok.data()), qint64(blok.size()) * 2))
        vzorky.insert(vzorky.end(), blok.begin(), blok.begin() + bajtu / 2);
    return vzorky;
}

// Upward zero crossings of one channel in the samples [od, po), i.e. periods of a tone.
int Periody(const std::vector<qint16>& vzorky, int kanal, qint64 od, qint64 po) {
    int periody = 0;
    for (qint64 i = od + 1; i < po; ++i)
        if (vzorky[2 * (i - 1) + kanal] < 0 && vzorky[2 * i + kanal] >= 0)
            ++periody;
    return periody;
}

} // namespace

class TestDekoder : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_slozka;

private Q_SLOTS:
    void delka_data() {
        QTest::addColumn<QString>("soubor");
        QTest::addColumn<qint64>("vzorku");
        QTest::addColumn<qint64>("ms");
        // 2 s of sound at 44.1 kHz are 88200 samples; the tag tells the encoder's delay and padding.
        QTest::newRow("CBR with a LAME tag") << "ton-cbr.mp3" << qint64(88200) << qint64(2000);
        QTest::newRow("VBR with a Xing tag") << "vbr-xing.mp3" << qint64(88200) << qint64(2000);
        // No tag: nothing to cut, so all 78 frames of 1152 samples (an estimate from the first
        // frame's bit rate would say 30678).
        QTest::newRow("VBR without a Xing tag") << "vbr-bez-xingu.mp3" << qint64(78 * 1152) << qint64(2038);
        QTest::newRow("mono 22.05 kHz, doubled rate") << "mono-22050.mp3" << qint64(88200) << qint64(2000);
        // libmpg123's resampler ends 2 samples (0.05 ms) short of the exact 88200.
        QTest::newRow("48 kHz, resampled") << "stereo-48000.mp3" << qint64(88198) << qint64(2000);
        // The cut leaves 46 whole frames of sound.
        QTest::newRow("cut off") << "zkraceny.mp3" << qint64(46 * 1152) << qint64(1202);
    }
    void delka() {
        QFETCH(QString, soubor);
        QFETCH(qint64, vzorku);
        QFETCH(qint64, ms);
        TDekoder dekoder(Pripravek(soubor));
        QCOMPARE(dekoder.DelkaVzorku(), vzorku);
        QCOMPARE(dekoder.DelkaMs(), ms);
        // The length is what decoding really gives, to the sample.
        QCOMPARE(qint64(DekodovatVse(dekoder).size()) / TDekoder::Kanalu, vzorku);
        QVERIFY(dekoder.JeNaKonci());
        QCOMPARE(dekoder.Cist(nullptr, 4096), 0);
    }

    void jedenFormat_data() {
        QTest::addColumn<QString>("soubor");
        QTest::addColumn<bool>("mono");
        QTest::newRow("44.1 kHz stereo") << "ton-cbr.mp3" << false;
        QTest::newRow("22.05 kHz mono") << "mono-22050.mp3" << true;
        QTest::newRow("48 kHz stereo") << "stereo-48000.mp3" << false;
    }
    void jedenFormat() {
        QFETCH(QString, soubor);
        QFETCH(bool, mono);
        TDekoder dekoder(Pripravek(soubor));
        const std::vector<qint16> vzorky = DekodovatVse(dekoder);
        // The 440 Hz tone keeps its pitch at 44.1 kHz in both channels: 440 periods in the middle second.
        for (const int kanal : {0, 1})
            QVERIFY2(qAbs(Periody(vzorky, kanal, 22050, 66150) - 440) <= 1, qPrintable(soubor));
        // A mono file sounds the same in both.
        if (mono)
            for (qint64 i = 0; i < qint64(vzorky.size()); i += 2)
                QCOMPARE(vzorky[i], vzorky[i + 1]);
        QVERIFY(*std::max_element(vzorky.begin(), vzorky.end()) > 12000);
    }

    void posun() {
        TDekoder cely(Pripravek("vbr-xing.mp3"));
        const std::vector<qint16> vse = DekodovatVse(cely);
        TDekoder dekoder(Pripravek("vbr-xing.mp3"));
        for (const qint64 kam : {qint64(50000), qint64(1234), qint64(0), qint64(88000)}) {
            dekoder.Posunout(kam);
            QCOMPARE(dekoder.Vzorek(), kam);
            QVERIFY(!dekoder.JeNaKonci());
            std::vector<qint16> blok(100 * TDekoder::Kanalu);
            QCOMPARE(dekoder.Cist(reinterpret_cast<char*>(blok.data()), 400), 400);
            // Sample-exact: the same sound as when decoded from the start.
            QVERIFY(std::equal(blok.begin(), blok.end(), vse.begin() + 2 * kam));
        }
        dekoder.Posunout(dekoder.DelkaVzorku());
        QVERIFY(dekoder.JeNaKonci());
    }

    void spatnySoubor_data() {
        QTest::addColumn<QString>("jmeno");
        QTest::addColumn<QByteArray>("obsah");
        QTest::addColumn<QString>("duvod");
        QByteArray nahodne(64 * 1024, Qt::Uninitialized);
        QRandomGenerator generator(20240611);
        generator.fillRange(reinterpret_cast<quint32*>(nahodne.data()), nahodne.size() / 4);
        const QString bezZvuku = QStringLiteral("neobsahuje zvuk MP3.");
        QTest::newRow("empty") << "prazdny.mp3" << QByteArray("") << bezZvuku;
        QTest::newRow("text") << "text.mp3" << QByteArray("Ahoj, tohle je text písně.\r\n").repeated(200)
                              << bezZvuku;
        QTest::newRow("WAV renamed") << "wav.mp3" << PrecistSoubor(Pripravek("wav-prejmenovany.mp3"))
                                     << bezZvuku;
        QTest::newRow("random bytes") << "nahodny.mp3" << nahodne << bezZvuku;
        QTest::newRow("missing") << "chybi.mp3" << QByteArray() << "neexistuje.";
    }
    void spatnySoubor() {
        QFETCH(QString, jmeno);
        QFETCH(QByteArray, obsah);
        QFETCH(QString, duvod);
        QVERIFY(!obsah.isNull() || duvod == "neexistuje."); // the WAV fixture must be there
        const QString cesta = m_slozka.filePath(jmeno);
        if (!obsah.isNull())
            ZapsatSoubor(cesta, obsah);
        try {
            TDekoder dekoder(cesta);
            QFAIL("the file opened");
        } catch (const TChyba& chyba) {
            QCOMPARE(chyba.Text(), QStringLiteral("Soubor „%1“ nelze otevřít: %2").arg(cesta, duvod));
        }
    }
};

QTEST_MAIN(TestDekoder)
#include "tst_dekoder.moc"
