#include "common/Chyba.h"
#include "formaty/OtevritZdroj.h"
#include "formaty/ffmpeg/ZdrojFfmpeg.h"
#include "tests/Pomocnik.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <sys/stat.h>
#include <vector>

namespace {

QString Pripravek(const QString& jmeno) {
    return QStringLiteral(KALVORA_DATA "/formaty/") + jmeno;
}

// The length of a fixture in seconds as ffprobe gave it to the script that made it.
double DelkaPodleFfprobe(const QString& jmeno) {
    for (const QByteArray& radek : PrecistSoubor(Pripravek("delky.txt")).split('\n')) {
        const QList<QByteArray> pole = radek.split(' ');
        if (pole.size() == 2 && pole[0] == jmeno.toUtf8())
            return pole[1].toDouble();
    }
    return -1;
}

// The whole sound from where the source is, interleaved left and right.
std::vector<qint16> CistVse(TZdrojZvuku& zdroj, qint64 nejvic = -1) {
    std::vector<qint16> vzorky;
    std::vector<qint16> blok(3000 * TZdrojZvuku::Kanalu); // not a multiple of any frame size
    while (nejvic < 0 || qint64(vzorky.size()) < nejvic * 2) {
        const qint64 bajtu = zdroj.Cist(reinterpret_cast<char*>(blok.data()), qint64(blok.size()) * 2);
        if (bajtu == 0)
            break;
        vzorky.insert(vzorky.end(), blok.begin(), blok.begin() + bajtu / 2);
    }
    if (nejvic >= 0 && qint64(vzorky.size()) > nejvic * 2)
        vzorky.resize(size_t(nejvic * 2));
    return vzorky;
}

// The mean square difference of a and b (of n samples), b shifted by posun samples.
double Rozdil(const std::vector<qint16>& a, const std::vector<qint16>& b, qint64 odA, qint64 n,
              qint64 posun) {
    double soucet = 0;
    for (qint64 i = 0; i < n; ++i) {
        const qint64 j = i + posun;
        const double d =
            double(a[size_t(2 * (odA + i))]) - (j >= 0 && j < qint64(b.size()) / 2 ? b[size_t(2 * j)] : 0);
        soucet += d * d;
    }
    return soucet / double(n);
}

double Uroven(const std::vector<qint16>& v, qint64 od, qint64 po, int kanal) {
    double soucet = 0;
    for (qint64 i = od; i < po; ++i)
        soucet += double(v[size_t(2 * i + kanal)]) * v[size_t(2 * i + kanal)];
    return 20 * std::log10(std::sqrt(soucet / double(po - od)) / 32768);
}

} // namespace

// The source of the songs in other formats than MP3, on the committed fixtures (made by
// tests/data/formaty/make-formaty.sh): a sine of rising pitch at half of full scale.
class TestFormaty : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_slozka;

private Q_SLOTS:
    void pripravky_data() {
        QTest::addColumn<QString>("jmeno");
        QTest::addColumn<bool>("bezeZtraty"); // 44.1 kHz lossless: every sample as in the file
        QTest::newRow("WAV") << "ton.wav" << true;
        QTest::newRow("FLAC, 48 kHz mono") << "ton.flac" << false;
        QTest::newRow("Ogg Vorbis") << "ton.ogg" << false;
        QTest::newRow("Opus, 48 kHz") << "ton.opus" << false;
        QTest::newRow("M4A (AAC)") << "ton.m4a" << false;
    }

    // The length is ffprobe's within 1 ms, every sample of it is read, no more, and it is the tone at its
    // level in both channels (mono doubled at its own level).
    void delka_data() { pripravky_data(); }
    void delka() {
        QFETCH(QString, jmeno);
        const double sekund = DelkaPodleFfprobe(jmeno);
        QVERIFY(sekund > 0.5);
        const std::unique_ptr<TZdrojZvuku> zdroj = OtevritZdroj(Pripravek(jmeno));
        QVERIFY(dynamic_cast<TZdrojFfmpeg*>(zdroj.get()));
        const qint64 delka = zdroj->DelkaVzorku();
        QVERIFY2(std::abs(delka - sekund * TZdrojZvuku::Vzorkovani) <= TZdrojZvuku::Vzorkovani / 1000.0,
                 qPrintable(QStringLiteral("%1 samples, ffprobe %2 s").arg(delka).arg(sekund)));
        const std::vector<qint16> vse = CistVse(*zdroj);
        QCOMPARE(qint64(vse.size()) / 2, delka);
        QVERIFY(zdroj->JeNaKonci());
        QCOMPARE(zdroj->Vzorek(), delka);
        char zbytek[64];
        QCOMPARE(zdroj->Cist(zbytek, sizeof zbytek), 0);
        // A sine of amplitude 0.5: -9 dBFS.
        for (int kanal = 0; kanal < 2; ++kanal) {
            const double uroven = Uroven(vse, delka / 4, 3 * delka / 4, kanal);
            QVERIFY2(std::abs(uroven + 9.03) < 0.5,
                     qPrintable(QStringLiteral("channel %1: %2 dB").arg(kanal).arg(uroven)));
        }
    }

    // A seek gives the sample that a read from the start gives there: the same sound from the same
    // sample, every sample as it is for 44.1 kHz PCM, within a decoder's rounding for the others.
    void posun_data() {
        QTest::addColumn<QString>("jmeno");
        QTest::addColumn<bool>("bezeZtraty");
        QTest::addColumn<double>("sekundy");
        const QList<double> mista = {0.05, 0.45, 0.8};
        for (const auto& [radek, jmeno, bezeZtraty] : {std::tuple{"WAV", "ton.wav", true},
                                                       {"FLAC", "ton.flac", false},
                                                       {"Vorbis", "ton.ogg", false},
                                                       {"Opus", "ton.opus", false},
                                                       {"AAC", "ton.m4a", false}})
            for (const double misto : mista)
                QTest::addRow("%s at %.2f s", radek, misto)
                    << QString::fromLatin1(jmeno) << bezeZtraty << misto;
    }
    void posun() {
        QFETCH(QString, jmeno);
        QFETCH(bool, bezeZtraty);
        QFETCH(double, sekundy);
        const std::unique_ptr<TZdrojZvuku> cely = OtevritZdroj(Pripravek(jmeno));
        const std::vector<qint16> vse = CistVse(*cely);
        const std::unique_ptr<TZdrojZvuku> zdroj = OtevritZdroj(Pripravek(jmeno));
        CistVse(*zdroj, 5000); // sought from somewhere else than the start
        const qint64 cil = qint64(sekundy * TZdrojZvuku::Vzorkovani) + 7;
        zdroj->Posunout(cil);
        QCOMPARE(zdroj->Vzorek(), cil);
        const std::vector<qint16> od = CistVse(*zdroj);
        QCOMPARE(qint64(od.size()) / 2, zdroj->DelkaVzorku() - cil);
        constexpr qint64 Usek = 2048;
        if (bezeZtraty) {
            QVERIFY(std::equal(od.begin(), od.end(), vse.begin() + 2 * cil));
            return;
        }
        // The same sample: no shift within a few periods of the tone matches better than none.
        const double bezPosunu = Rozdil(vse, od, cil, Usek, 0);
        for (qint64 posun = -20; posun <= 20; ++posun)
            if (posun != 0)
                QVERIFY2(Rozdil(vse, od, cil, Usek, posun) > bezPosunu,
                         qPrintable(QStringLiteral("shifted by %1 matches better").arg(posun)));
        // And the same sound: what differs (AAC's rounding) is 60 dB below it.
        const double signal = std::pow(10, -9.03 / 10) * 32768.0 * 32768.0;
        QVERIFY2(bezPosunu < signal / 1e6,
                 qPrintable(QStringLiteral("%1 dB below").arg(10 * std::log10(signal / bezPosunu))));
    }

    void posunNaKonecANaZacatek() {
        const std::unique_ptr<TZdrojZvuku> zdroj = OtevritZdroj(Pripravek("ton.opus"));
        const qint64 delka = zdroj->DelkaVzorku();
        zdroj->Posunout(delka + 100);
        QCOMPARE(zdroj->Vzorek(), delka);
        QVERIFY(zdroj->JeNaKonci());
        char blok[4096];
        QCOMPARE(zdroj->Cist(blok, sizeof blok), 0);
        zdroj->Posunout(-5);
        QCOMPARE(zdroj->Vzorek(), 0);
        QVERIFY(!zdroj->JeNaKonci());
        QCOMPARE(qint64(CistVse(*zdroj).size()) / 2, delka);
    }

    // MP3 files keep their decoder; the other formats' names in any letter case go to FFmpeg.
    void zdrojPodleJmena() {
        QVERIFY(m_slozka.isValid());
        const QString velka = m_slozka.filePath(QStringLiteral("Píseň.FLAC"));
        QVERIFY(QFile::copy(Pripravek("ton.flac"), velka));
        QVERIFY(dynamic_cast<TZdrojFfmpeg*>(OtevritZdroj(velka).get()));
        QVERIFY(
            !dynamic_cast<TZdrojFfmpeg*>(OtevritZdroj(QStringLiteral(KALVORA_DATA "/ton-cbr.mp3")).get()));
        // A FLAC file named .mp3 is not played by FFmpeg: the MP3 decoder says it holds no MP3.
        const QString mp3 = m_slozka.filePath(QStringLiteral("flac.mp3"));
        QVERIFY(QFile::copy(Pripravek("ton.flac"), mp3));
        QVERIFY_THROWS_EXCEPTION(TChyba, OtevritZdroj(mp3));
    }

    // The program loads the source from its module, which brings FFmpeg with it: the same sound as the
    // source linked here; a folder without the module gives none.
    void modul() {
        QVERIFY(!NacistModulJinychFormatu(m_slozka.path()));
        const TOtevritJinyFormat otevrit = NacistModulJinychFormatu(QStringLiteral(KALVORA_MODUL));
        QVERIFY(otevrit);
        const std::unique_ptr<TZdrojZvuku> zModulu(otevrit(Pripravek("ton.flac")));
        TZdrojFfmpeg primo(Pripravek("ton.flac"));
        QCOMPARE(zModulu->DelkaVzorku(), primo.DelkaVzorku());
        QByteArray a(4096, 0), b(4096, 0);
        QCOMPARE(zModulu->Cist(a.data(), a.size()), primo.Cist(b.data(), b.size()));
        QCOMPARE(a, b);
        // Its errors are the program's own.
        QVERIFY_THROWS_EXCEPTION(TChyba,
                                 std::unique_ptr<TZdrojZvuku>(otevrit(m_slozka.filePath("zadny.flac"))));
    }

    // A damaged file plays what it holds up to where it gives out, and is as long as that.
    void poskozenyKonec_data() {
        QTest::addColumn<QString>("jmeno");
        QTest::addColumn<int>("bajtu");
        QTest::newRow("FLAC cut off") << "ton.flac" << 40000;
        QTest::newRow("Ogg cut off") << "ton.ogg" << 7000;
        QTest::newRow("WAV cut off") << "ton.wav" << 100044;
    }
    void poskozenyKonec() {
        QFETCH(QString, jmeno);
        QFETCH(int, bajtu);
        const QString cesta = m_slozka.filePath(QStringLiteral("useknuty-") + jmeno);
        ZapsatSoubor(cesta, PrecistSoubor(Pripravek(jmeno)).left(bajtu));
        const std::unique_ptr<TZdrojZvuku> cely = OtevritZdroj(Pripravek(jmeno));
        TZdrojFfmpeg zdroj(cesta);
        const qint64 precteno = qint64(CistVse(zdroj).size()) / 2;
        QCOMPARE(zdroj.DelkaVzorku(), precteno);
        QVERIFY(zdroj.JeNaKonci());
        QVERIFY(precteno > 0);
        QVERIFY2(precteno < cely->DelkaVzorku() * 4 / 5, qPrintable(QString::number(precteno)));
    }

    // Files that hold nothing to play say so in Czech, naming the file; their reason says it without.
    void spatnySoubor_data() {
        QTest::addColumn<QString>("jmeno");
        QTest::addColumn<QByteArray>("obsah");
        QTest::addColumn<QString>("duvod");
        QByteArray nahodne(64 * 1024, Qt::Uninitialized);
        QRandomGenerator generator(20261218);
        generator.fillRange(reinterpret_cast<quint32*>(nahodne.data()), nahodne.size() / 4);
        const QString bezZvuku = QStringLiteral("neobsahuje zvuk.");
        const QString poskozeny = QStringLiteral("je poškozený.");
        const QByteArray wav = PrecistSoubor(Pripravek("ton.wav"));
        const QByteArray flac = PrecistSoubor(Pripravek("ton.flac"));
        const QByteArray m4a = PrecistSoubor(Pripravek("ton.m4a"));
        QTest::newRow("empty") << "prazdny.flac" << QByteArray("") << bezZvuku;
        QTest::newRow("text") << "text.ogg" << QByteArray("Ahoj, tohle je text písně.\r\n").repeated(200)
                              << bezZvuku;
        QTest::newRow("random bytes") << "nahodny.m4a" << nahodne << bezZvuku;
        QTest::newRow("an MP3 named .wav")
            << "mp3.wav" << PrecistSoubor(QStringLiteral(KALVORA_DATA "/ton-cbr.mp3")) << bezZvuku;
        QTest::newRow("a WAV header alone") << "hlavicka.wav" << wav.left(44) << poskozeny;
        QTest::newRow("a FLAC header and noise") << "sum.flac" << flac.left(42) + nahodne << poskozeny;
        QTest::newRow("M4A without its sound")
            << "bez-dat.m4a" << m4a.left(m4a.indexOf("mdat") + 4) << poskozeny;
        QTest::newRow("Ogg cut inside its headers")
            << "hlavicky.ogg" << PrecistSoubor(Pripravek("ton.ogg")).left(6000) << poskozeny;
        QTest::newRow("missing") << "chybi.opus" << QByteArray() << "neexistuje.";
    }
    void spatnySoubor() {
        QFETCH(QString, jmeno);
        QFETCH(QByteArray, obsah);
        QFETCH(QString, duvod);
        const QString cesta = m_slozka.filePath(jmeno);
        if (!obsah.isNull())
            ZapsatSoubor(cesta, obsah);
        try {
            TZdrojFfmpeg zdroj(cesta);
            QFAIL(qPrintable(QStringLiteral("the file opened, %1 samples").arg(zdroj.DelkaVzorku())));
        } catch (const TChyba& chyba) {
            QCOMPARE(chyba.Text(), QStringLiteral("Soubor „%1“ nelze otevřít: %2").arg(cesta, duvod));
            QCOMPARE(chyba.Duvod(), QStringLiteral("Soubor ") + duvod);
        }
    }

    // A FIFO or a folder is refused at once: opening a FIFO would wait for a writer.
    void jenBeznySoubor() {
        const QString roura = m_slozka.filePath(QStringLiteral("roura.flac"));
        QCOMPARE(::mkfifo(QFile::encodeName(roura).constData(), 0600), 0);
        QVERIFY_THROWS_EXCEPTION(TChyba, TZdrojFfmpeg{roura});
        const QString slozka = m_slozka.filePath(QStringLiteral("slozka.ogg"));
        QVERIFY(QDir().mkpath(slozka));
        QVERIFY_THROWS_EXCEPTION(TChyba, TZdrojFfmpeg{slozka});
    }
};

QTEST_MAIN(TestFormaty)
#include "tst_formaty.moc"
