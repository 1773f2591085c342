#include "common/Chyba.h"
#include "media/Dekoder.h"
#include "media/HlavickaMp3.h"
#include "tests/Pomocnik.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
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

// The fixture with one field of its Xing/Info header or LAME tag overwritten: pole bytes from the tag's
// name on (8: frame count; the LAME tag's delay and padding lie 21 bytes into it).
QByteArray ZmenitHlavicku(const char* fixtura, int pole, quint32 hodnota, int bajtu = 4) {
    QByteArray data = PrecistSoubor(Pripravek(fixtura));
    qsizetype tag = data.indexOf("Xing");
    if (tag < 0)
        tag = data.indexOf("Info");
    if (pole >= 100)
        tag = data.indexOf("LAME") - 100;
    for (int i = 0; i < bajtu; ++i)
        data[tag + pole + i] = char(hodnota >> (8 * (bajtu - 1 - i)));
    return data;
}

// An ID3v2 tag of the given version that holds a picture of obsah bytes, as taggers write a cover.
QByteArray ZnackaId3(qint64 obsah, int verze = 3) {
    QByteArray ramec = "APIC" + QByteArray(4, '\0') + QByteArray(2, '\0') + "\0image/jpeg\0\3\0" +
                       QByteArray(qsizetype(obsah), '\x55');
    for (int i = 0; i < 4; ++i)
        ramec[4 + i] = char((ramec.size() - 10) >> (8 * (3 - i)));
    QByteArray hlavicka = "ID3" + QByteArray(1, char(verze)) + QByteArray(2, '\0');
    for (int i = 0; i < 4; ++i)
        hlavicka += char((ramec.size() >> (7 * (3 - i))) & 0x7F);
    return hlavicka + ramec;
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
        // Its Info header claims 4,294,914,952 frames in 464 bytes: not believed, the header is decoded
        // as the silent frame it is, and the file opens at once with the two frames it has.
        QTest::newRow("Info header claiming billions of frames")
            << "slow-open-info-frame-count.mp3" << qint64(2 * 1152) << qint64(52);
    }
    void delka() {
        QFETCH(QString, soubor);
        QFETCH(qint64, vzorku);
        QFETCH(qint64, ms);
        TDekoder dekoder(Pripravek(soubor));
        QCOMPARE(dekoder.DelkaVzorku(), vzorku);
        QCOMPARE(TZdrojZvuku::VzorkyNaMs(dekoder.DelkaVzorku(), dekoder.DelkaVzorku()), ms);
        // The length is what decoding really gives, to the sample.
        QCOMPARE(qint64(DekodovatVse(dekoder).size()) / TDekoder::Kanalu, vzorku);
        QVERIFY(dekoder.JeNaKonci());
        QCOMPARE(dekoder.Cist(nullptr, 4096), 0);
    }

    // The frame count of a header is believed only where the file can hold it; a byte count is not held
    // against it, so that a cut-off file keeps its gapless length.
    void verohodnostHlavicky_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("verohodny");
        QTest::newRow("CBR with a LAME tag") << PrecistSoubor(Pripravek("ton-cbr.mp3")) << true;
        QTest::newRow("VBR with a Xing tag") << PrecistSoubor(Pripravek("vbr-xing.mp3")) << true;
        QTest::newRow("no tag") << PrecistSoubor(Pripravek("vbr-bez-xingu.mp3")) << true;
        QTest::newRow("cut off") << PrecistSoubor(Pripravek("zkraceny.mp3")) << true;
        QTest::newRow("not MPEG") << PrecistSoubor(Pripravek("wav-prejmenovany.mp3")) << true;
        QTest::newRow("reproducer") << PrecistSoubor(Pripravek("slow-open-info-frame-count.mp3")) << false;
        // 16,717 bytes of MPEG-2 at 22.05 kHz hold at most 16,717 / 26 frames of 26 bytes (8 kb/s).
        QTest::newRow("22.05 kHz, frames that fit")
            << ZmenitHlavicku("mono-22050.mp3", 8, 16717 / 26) << true;
        QTest::newRow("22.05 kHz, one frame too many")
            << ZmenitHlavicku("mono-22050.mp3", 8, 16717 / 26 + 1) << false;
        QTest::newRow("48 kHz, 2^32 - 1 frames")
            << ZmenitHlavicku("stereo-48000.mp3", 8, 0xFFFFFFFF) << false;
        QTest::newRow("44.1 kHz, 2^32 - 1 frames") << ZmenitHlavicku("ton-cbr.mp3", 8, 0xFFFFFFFF) << false;
        QTest::newRow("byte count past the end") << ZmenitHlavicku("ton-cbr.mp3", 12, 0xFFFFFFFF) << true;
        // The delay and padding of the LAME tag, 12 bits each, against one frame of 576 samples.
        QTest::newRow("delay and padding longer than the frames")
            << ZmenitHlavicku("mono-22050.mp3", 8, 1) << false;
        QTest::newRow("largest delay and padding of a long file")
            << ZmenitHlavicku("ton-cbr.mp3", 121, 0xFFFFFF, 3) << true;
    }
    void verohodnostHlavicky() {
        QFETCH(QByteArray, data);
        QFETCH(bool, verohodny);
        QVERIFY(!data.isEmpty());
        QCOMPARE(InfoRamecVerohodny(data, data.size()), verohodny);
    }

    // How long an ID3v2 tag says it is, its header included; 0 for bytes that are no tag's header.
    void delkaZnacky_data() {
        QTest::addColumn<QByteArray>("hlavicka");
        QTest::addColumn<qint64>("delka");
        QTest::newRow("a cover of 300 KiB") << ZnackaId3(300 * 1024) << qint64(ZnackaId3(300 * 1024).size());
        QTest::newRow("the largest size")
            << QByteArray("ID3\3\0\0\x7F\x7F\x7F\x7F", 10) << qint64(10 + 0xFFFFFFF);
        QTest::newRow("version 4 with a footer")
            << QByteArray("ID3\4\0\x10\0\0\1\0", 10) << qint64(10 + 128 + 10);
        QTest::newRow("a footer flag before version 4")
            << QByteArray("ID3\3\0\x10\0\0\1\0", 10) << qint64(10 + 128);
        QTest::newRow("a size byte with its top bit") << QByteArray("ID3\3\0\0\0\0\x80\0", 10) << qint64(0);
        QTest::newRow("version 0xFF") << QByteArray("ID3\xFF\0\0\0\0\1\0", 10) << qint64(0);
        QTest::newRow("too short") << QByteArray("ID3\3\0\0\0\0\1", 9) << qint64(0);
        QTest::newRow("a frame") << PrecistSoubor(Pripravek("ton-cbr.mp3")) << qint64(0);
    }
    void delkaZnacky() {
        QFETCH(QByteArray, hlavicka);
        QFETCH(qint64, delka);
        QCOMPARE(DelkaZnackyId3v2(hlavicka), delka);
    }

    // A header that claims billions of frames is checked in the first frame, however large the tags in
    // front of it and however many: such files open at once, with the two frames they have, as the header
    // alone does (a check of the file's first bytes saw no frame behind a cover of 300 KiB, believed the
    // header and took half a minute to give up).
    void lzivaHlavickaZaZnackami_data() {
        QTest::addColumn<QByteArray>("data");
        const QByteArray lziva = PrecistSoubor(Pripravek("slow-open-info-frame-count.mp3"));
        QTest::newRow("the cover of 300 KiB as found")
            << PrecistSoubor(Pripravek("obal-300k-lzive-info.mp3"));
        QTest::newRow("two tags of 200 KiB") << ZnackaId3(200 * 1024) + ZnackaId3(200 * 1024) + lziva;
        QTest::newRow("forty tags of 10 KiB") << ZnackaId3(10 * 1024).repeated(40) + lziva;
        // libmpg123 walks bytes that look like free-format frames, however many, before the frame it
        // takes first (a fuzzer's find: a minute in mpg123_getformat for 66 KB).
        QTest::newRow("30 KiB of free-format headers in front")
            << ZnackaId3(300 * 1024) + QByteArray("\xFF\xFB\0\0\xFF\xFB\x04\0", 8).repeated(30 * 128) + lziva;
        QTest::newRow("version 4 with a footer")
            << ZnackaId3(300 * 1024, 4).replace(5, 1, "\x10") + "3DI" + QByteArray(7, '\0') + lziva;
    }
    void lzivaHlavickaZaZnackami() {
        QFETCH(QByteArray, data);
        QVERIFY(data.size() > 256 * 1024);
        const QString cesta = m_slozka.filePath(QStringLiteral("obal.mp3"));
        ZapsatSoubor(cesta, data);
        TDekoder dekoder(cesta);
        QCOMPARE(dekoder.DelkaVzorku(), 2 * 1152);
        QCOMPARE(qint64(DekodovatVse(dekoder).size()) / TDekoder::Kanalu, 2 * 1152);
    }

    // Files whose headers claim what they cannot hold open with the length of the sound they really have.
    void neverohodnaHlavicka_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("22.05 kHz mono, 2^32 - 16 frames") << ZmenitHlavicku("mono-22050.mp3", 8, 0xFFFFFFF0);
        QTest::newRow("48 kHz, 2^32 - 16 frames") << ZmenitHlavicku("stereo-48000.mp3", 8, 0xFFFFFFF0);
        QTest::newRow("22.05 kHz mono, one frame") << ZmenitHlavicku("mono-22050.mp3", 8, 1);
    }
    void neverohodnaHlavicka() {
        QFETCH(QByteArray, data);
        const QString cesta = m_slozka.filePath(QStringLiteral("hlavicka.mp3"));
        ZapsatSoubor(cesta, data);
        TDekoder dekoder(cesta);
        const qint64 delka = dekoder.DelkaVzorku();
        // Two seconds of sound, and the frames that libmpg123 no longer cuts for gapless playback.
        QVERIFY2(delka >= 88200 && delka < 88200 + 4 * 1152, qPrintable(QString::number(delka)));
        QCOMPARE(qint64(DekodovatVse(dekoder).size()) / TDekoder::Kanalu, delka);
    }

    // A damaged file decodes to less than its frames promise: the song ends where the sound ends, and its
    // length becomes what was decoded.
    void poskozenySouborKonciDrive() {
        TDekoder dekoder(Pripravek("decodes-shorter-than-length.mp3"));
        QCOMPARE(dekoder.DelkaVzorku(), 119808);
        QCOMPARE(qint64(DekodovatVse(dekoder).size()) / TDekoder::Kanalu, 92585);
        QVERIFY(dekoder.JeNaKonci());
        QCOMPARE(dekoder.DelkaVzorku(), 92585);
        QCOMPARE(TZdrojZvuku::VzorkyNaMs(dekoder.DelkaVzorku(), dekoder.DelkaVzorku()), 2099);
        QCOMPARE(dekoder.Vzorek(), 92585);
        dekoder.Posunout(100000);
        QCOMPARE(dekoder.Vzorek(), 92585);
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

    // A position never leaves [0, length], whatever libmpg123 reports.
    void posunVMezichDelky_data() {
        QTest::addColumn<QString>("soubor");
        QTest::addColumn<qint64>("kam");
        QTest::addColumn<qint64>("vzorek");
        // 13 bytes of free-format Layer I frames of 1920 samples in all; libmpg123 reports a seek to the
        // end at sample 10584.
        QTest::newRow("to the end of free-format frames")
            << "seek-past-end.bin" << qint64(1920) << qint64(1920);
        QTest::newRow("past the end of free-format frames")
            << "seek-past-end.bin" << qint64(5000) << qint64(1920);
        QTest::newRow("past the end") << "ton-cbr.mp3" << qint64(100000) << qint64(88200);
        QTest::newRow("before the start") << "ton-cbr.mp3" << qint64(-500) << qint64(0);
    }
    void posunVMezichDelky() {
        QFETCH(QString, soubor);
        QFETCH(qint64, kam);
        QFETCH(qint64, vzorek);
        TDekoder dekoder(Pripravek(soubor));
        for (int i = 0; i < 2; ++i) {
            dekoder.Posunout(kam);
            QCOMPARE(dekoder.Vzorek(), vzorek);
            QCOMPARE(dekoder.JeNaKonci(), vzorek == dekoder.DelkaVzorku());
        }
        // Nor does decoding carry it past the length.
        dekoder.Posunout(0);
        DekodovatVse(dekoder);
        QCOMPARE(dekoder.Vzorek(), dekoder.DelkaVzorku());
    }

    // A FIFO is refused at once: opening it would wait for a writer.
    void fifoNeotevira() {
        const QString cesta = m_slozka.filePath(QStringLiteral("roura.mp3"));
        QCOMPARE(::mkfifo(QFile::encodeName(cesta).constData(), 0600), 0);
        try {
            TDekoder dekoder(cesta);
            QFAIL("the FIFO opened");
        } catch (const TChyba& chyba) {
            QCOMPARE(chyba.Text(),
                     QStringLiteral("Soubor „%1“ nelze otevřít: není to obyčejný soubor.").arg(cesta));
            QCOMPARE(chyba.Duvod(), QStringLiteral("Soubor nelze číst: není to obyčejný soubor."));
        }
    }

    // The text names the file and says why; its reason says why in a sentence of its own.
    void spatnySoubor_data() {
        QTest::addColumn<QString>("jmeno");
        QTest::addColumn<QByteArray>("obsah");
        QTest::addColumn<QString>("duvod");
        QTest::addColumn<QString>("veta");
        QByteArray nahodne(64 * 1024, Qt::Uninitialized);
        QRandomGenerator generator(20240611);
        generator.fillRange(reinterpret_cast<quint32*>(nahodne.data()), nahodne.size() / 4);
        const QString bezZvuku = QStringLiteral("neobsahuje zvuk MP3.");
        const QString bezZvukuVeta = QStringLiteral("Soubor neobsahuje zvuk MP3.");
        const QString poskozeny = QStringLiteral("je poškozený.");
        const QString poskozenyVeta = QStringLiteral("Soubor je poškozený.");
        const QByteArray mp3 = PrecistSoubor(Pripravek("ton-cbr.mp3"));
        QTest::newRow("empty") << "prazdny.mp3" << QByteArray("") << bezZvuku << bezZvukuVeta;
        QTest::newRow("text") << "text.mp3" << QByteArray("Ahoj, tohle je text písně.\r\n").repeated(200)
                              << bezZvuku << bezZvukuVeta;
        QTest::newRow("WAV renamed") << "wav.mp3" << PrecistSoubor(Pripravek("wav-prejmenovany.mp3"))
                                     << bezZvuku << bezZvukuVeta;
        QTest::newRow("random bytes") << "nahodny.mp3" << nahodne << bezZvuku << bezZvukuVeta;
        QTest::newRow("an MP3 cut inside its first frame")
            << "useknuty.mp3" << mp3.left(200) << poskozeny << poskozenyVeta;
        QTest::newRow("an ID3 tag and nothing after it")
            << "jen-tag.mp3" << QByteArray("ID3\x03\x00\x00\x00\x00\x00\x10", 10) + QByteArray(16, '\0')
            << poskozeny << poskozenyVeta;
        QTest::newRow("an MP3 frame's header and noise")
            << "sum.mp3" << mp3.left(4) + nahodne.left(5000) << poskozeny << poskozenyVeta;
        QTest::newRow("missing") << "chybi.mp3" << QByteArray() << "neexistuje."
                                 << "Soubor neexistuje.";
    }
    void spatnySoubor() {
        QFETCH(QString, jmeno);
        QFETCH(QByteArray, obsah);
        QFETCH(QString, duvod);
        QFETCH(QString, veta);
        QVERIFY(!obsah.isNull() || duvod == "neexistuje."); // the WAV fixture must be there
        const QString cesta = m_slozka.filePath(jmeno);
        if (!obsah.isNull())
            ZapsatSoubor(cesta, obsah);
        try {
            TDekoder dekoder(cesta);
            QFAIL("the file opened");
        } catch (const TChyba& chyba) {
            QCOMPARE(chyba.Text(), QStringLiteral("Soubor „%1“ nelze otevřít: %2").arg(cesta, duvod));
            QCOMPARE(chyba.Duvod(), veta);
        }
    }
};

QTEST_MAIN(TestDekoder)
#include "tst_dekoder.moc"
