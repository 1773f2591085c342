// Even loudness without a window: the EBU R128 measure against ffmpeg's figures and tones whose loudness
// is known, the gain it gives, the cache file, the measuring in the background, and the gain node in
// the controller's chain, off and on.

#include "hlasitost/Mereni.h"
#include "hlasitost/MereniNaPozadi.h"
#include "hlasitost/PametHlasitosti.h"
#include "hlasitost/Vyrovnani.h"
#include "media/Dekoder.h"
#include "media/UzelZesileni.h"
#include "prehravani/Prehravani.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

namespace {

const QString Data = QStringLiteral(KALVORA_DATA "/hlasitost/");

// Sound made in the test, as the outputs play it.
class TZdrojVPameti : public TZdrojZvuku {
public:
    explicit TZdrojVPameti(std::vector<qint16> hodnoty) : m_hodnoty(std::move(hodnoty)) {}

    qint64 Cist(char* data, qint64 maxBajtu) override {
        const qint64 vzorku = std::min(maxBajtu / BajtuNaVzorek, DelkaVzorku() - m_vzorek);
        std::memcpy(data, m_hodnoty.data() + m_vzorek * Kanalu, size_t(vzorku * BajtuNaVzorek));
        m_vzorek += vzorku;
        return vzorku * BajtuNaVzorek;
    }
    void Posunout(qint64 vzorek) override { m_vzorek = qBound<qint64>(0, vzorek, DelkaVzorku()); }
    qint64 Vzorek() const override { return m_vzorek; }
    qint64 DelkaVzorku() const override { return qint64(m_hodnoty.size()) / Kanalu; }
    bool JeNaKonci() const override { return m_vzorek >= DelkaVzorku(); }

private:
    std::vector<qint16> m_hodnoty;
    qint64 m_vzorek = 0;
};

// A sine of amplituda (of full scale) at hz with the phase faze, sekund long, in both channels (or in
// the left alone).
std::vector<qint16> Sinus(double hz, double amplituda, double sekund, double faze = 0,
                          bool obaKanaly = true) {
    const qint64 vzorku = qint64(sekund * TZdrojZvuku::Vzorkovani);
    std::vector<qint16> hodnoty(size_t(vzorku * 2));
    for (qint64 i = 0; i < vzorku; ++i) {
        const double h =
            amplituda * 32767 * std::sin(2 * std::numbers::pi * hz * i / TZdrojZvuku::Vzorkovani + faze);
        hodnoty[size_t(2 * i)] = qint16(std::lround(h));
        hodnoty[size_t(2 * i + 1)] = obaKanaly ? qint16(std::lround(h)) : 0;
    }
    return hodnoty;
}

double Db(double amplituda) {
    return 20 * std::log10(amplituda);
}

// RMS level of both channels in dB of full scale.
double Uroven(const QByteArray& data) {
    const auto* h = reinterpret_cast<const qint16*>(data.constData());
    double soucet = 0;
    for (qsizetype i = 0; i < data.size() / 2; ++i)
        soucet += double(h[i]) * h[i];
    return 10 * std::log10(soucet / double(data.size() / 2)) - Db(32768);
}

QByteArray Dekodovat(const QString& soubor) {
    TDekoder dekoder(soubor);
    QByteArray vse;
    QByteArray blok(65536, Qt::Uninitialized);
    while (const qint64 bajtu = dekoder.Cist(blok.data(), blok.size()))
        vse.append(blok.constData(), bajtu);
    return vse;
}

// Plays the whole chain into a buffer at once: what the controller's chain gives, byte for byte.
class TZachyceni : public TZvukovyVystup {
public:
    explicit TZachyceni(QByteArray& data) : m_data(data) {}
    void Otevrit(std::unique_ptr<TRetezec> retezec) override { m_retezec = std::move(retezec); }
    void Spustit(quint64 pozadavek) override {
        QByteArray blok(65536, Qt::Uninitialized);
        while (const qint64 bajtu = m_retezec->Cist(blok.data(), blok.size()))
            m_data.append(blok.constData(), bajtu);
        m_pozice.Zverejnit(m_retezec->Vzorek());
        QMetaObject::invokeMethod(
            this, [this, pozadavek] { emit Dohrano(pozadavek); }, Qt::QueuedConnection);
    }
    void Zastavit() override {}
    void Posunout(qint64 vzorek) override { m_retezec->Posunout(vzorek); }
    void Prepnout() override {}

private:
    QByteArray& m_data;
    std::unique_ptr<TRetezec> m_retezec;
};

} // namespace

class TestHlasitost : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // The fixtures as ffmpeg -af ebur128=peak=true measured them (tests/data/hlasitost/make-fixtures.sh).
    void podleFfmpeg_data() {
        QTest::addColumn<QString>("soubor");
        QTest::addColumn<double>("lufs");
        QTest::addColumn<double>("spicka");
        QFile reference(Data + QStringLiteral("reference.tsv"));
        QVERIFY(reference.open(QIODevice::ReadOnly));
        int radku = 0;
        for (const QByteArray& radek : reference.readAll().split('\n')) {
            const QList<QByteArray> pole = radek.split('\t');
            if (pole.size() != 3)
                continue;
            ++radku;
            QTest::newRow(pole[0].constData())
                << QString::fromUtf8(pole[0]) << pole[1].toDouble() << pole[2].toDouble();
        }
        QVERIFY(radku >= 6);
    }
    void podleFfmpeg() {
        QFETCH(QString, soubor);
        QFETCH(double, lufs);
        QFETCH(double, spicka);
        const std::optional<THlasitostSkladby> zmereno = ZmeritSoubor(Data + soubor);
        QVERIFY(zmereno);
        QVERIFY2(std::abs(zmereno->Lufs - lufs) <= 0.3, qPrintable(QString::number(zmereno->Lufs)));
        QVERIFY2(std::abs(zmereno->SpickaDb - spicka) <= 0.3, qPrintable(QString::number(zmereno->SpickaDb)));
    }

    // Tones whose figures the standard gives: a 1 kHz sine in both channels is as loud in LUFS as its
    // peak in dBFS; in one channel 3.01 LU less; a sine at a quarter of the rate sampled at 45° has
    // samples 3 dB under its peak, which only the true peak sees.
    void znamaHlasitost_data() {
        QTest::addColumn<double>("hz");
        QTest::addColumn<double>("amplituda");
        QTest::addColumn<double>("faze");
        QTest::addColumn<bool>("obaKanaly");
        QTest::addColumn<double>("lufs");
        QTest::addColumn<double>("spicka");
        QTest::newRow("1 kHz -20 dBFS stereo") << 1000.0 << 0.1 << 0.0 << true << -20.0 << -20.0;
        QTest::newRow("1 kHz -20 dBFS left") << 1000.0 << 0.1 << 0.0 << false << -23.01 << -20.0;
        QTest::newRow("1 kHz -6 dBFS stereo") << 1000.0 << 0.5 << 0.0 << true << Db(0.5) << Db(0.5);
        QTest::newRow("fs/4 at 45°, true peak -0.5 dBTP")
            << TZdrojZvuku::Vzorkovani / 4.0 << 0.944 << std::numbers::pi / 4 << true << double(NAN)
            << Db(0.944);
    }
    void znamaHlasitost() {
        QFETCH(double, hz);
        QFETCH(double, amplituda);
        QFETCH(double, faze);
        QFETCH(bool, obaKanaly);
        QFETCH(double, lufs);
        QFETCH(double, spicka);
        TZdrojVPameti zdroj(Sinus(hz, amplituda, 3, faze, obaKanaly));
        const std::optional<THlasitostSkladby> zmereno = ZmeritZdroj(zdroj);
        QVERIFY(zmereno);
        if (!std::isnan(lufs))
            QVERIFY2(std::abs(zmereno->Lufs - lufs) <= 0.3, qPrintable(QString::number(zmereno->Lufs)));
        QVERIFY2(std::abs(zmereno->SpickaDb - spicka) <= 0.3, qPrintable(QString::number(zmereno->SpickaDb)));
    }

    void ticho() {
        TZdrojVPameti zdroj(std::vector<qint16>(44100 * 2 * 2, 0));
        const std::optional<THlasitostSkladby> zmereno = ZmeritZdroj(zdroj);
        QVERIFY(zmereno);
        QCOMPARE(*zmereno, THlasitostSkladby{});
        QCOMPARE(ZesileniVyrovnani(*zmereno), 0.0);
    }

    void zesileni_data() {
        QTest::addColumn<double>("lufs");
        QTest::addColumn<double>("spicka");
        QTest::addColumn<double>("zesileni");
        QTest::newRow("quiet, room to spare") << -20.0 << -10.0 << 4.0;
        QTest::newRow("loud") << -10.0 << -0.5 << -6.0;
        QTest::newRow("quiet with a high peak: the peak decides") << -20.0 << -2.0 << 1.0;
        QTest::newRow("at the target, peak at the ceiling") << -16.0 << -1.0 << 0.0;
        QTest::newRow("peak past full scale") << -18.0 << 0.8 << -1.8;
        QTest::newRow("below the gate") << -75.0 << -60.0 << 0.0;
    }
    void zesileni() {
        QFETCH(double, lufs);
        QFETCH(double, spicka);
        QFETCH(double, zesileni);
        QCOMPARE(ZesileniVyrovnani({lufs, spicka}), zesileni);
    }

    // A song not measured yet is estimated from its first 10 s, and the source is back at its start.
    void odhadZeZacatku() {
        std::vector<qint16> hodnoty = Sinus(1000, Std(-30), 10);
        const std::vector<qint16> hlasite = Sinus(1000, Std(-10), 5);
        hodnoty.insert(hodnoty.end(), hlasite.begin(), hlasite.end());
        TZdrojVPameti zdroj(hodnoty);
        TPametHlasitosti pamet(m_dir.filePath(QStringLiteral("odhad.json")));
        const double zesileni =
            ZesileniSkladby(m_dir.filePath(QStringLiteral("nezmereno.mp3")), zdroj, pamet);
        QVERIFY2(std::abs(zesileni - 14.0) <= 0.3, qPrintable(QString::number(zesileni)));
        QCOMPARE(zdroj.Vzorek(), 0);
        // Measured, the whole song counts.
        TDekoder dekoder(Data + QStringLiteral("sinus-20.mp3"));
        pamet.Vlozit(KlicSouboru(Data + QStringLiteral("sinus-20.mp3")), {-26.0, -12.0});
        QCOMPARE(ZesileniSkladby(Data + QStringLiteral("sinus-20.mp3"), dekoder, pamet), 10.0);
        QCOMPARE(dekoder.Vzorek(), 0);
    }

    void uzelZesileni_data() {
        QTest::addColumn<double>("decibely");
        QTest::addColumn<int>("vstup");
        QTest::addColumn<int>("vystup");
        QTest::newRow("0 dB") << 0.0 << 12345 << 12345;
        QTest::newRow("+6.02 dB doubles") << Db(2) << -1000 << -2000;
        QTest::newRow("-6.02 dB halves, rounded") << Db(0.5) << 1001 << 501;
        QTest::newRow("held within 16 bits") << 12.0 << 20000 << 32767;
        QTest::newRow("held within 16 bits, negative") << 12.0 << -20000 << -32768;
    }
    void uzelZesileni() {
        QFETCH(double, decibely);
        QFETCH(int, vstup);
        QFETCH(int, vystup);
        TRetezec retezec(std::make_unique<TZdrojVPameti>(std::vector<qint16>(200, qint16(vstup))));
        retezec.Pridat(std::make_unique<TUzelZesileni>(decibely));
        std::vector<qint16> data(200);
        QCOMPARE(retezec.Cist(reinterpret_cast<char*>(data.data()), 400), 400);
        QCOMPARE(int(data.front()), vystup);
        QCOMPARE(int(data.back()), vystup);
    }

    // Every 16-bit value, rounded half away from zero and held within 16 bits, as std::lround gives it.
    void uzelZesileniKazdeHodnoty_data() {
        QTest::addColumn<double>("decibely");
        QTest::newRow("-6.02 dB, halves") << Db(0.5);
        QTest::newRow("-14.3 dB") << -14.3;
        QTest::newRow("+0.1 dB") << 0.1;
        QTest::newRow("+9.7 dB, clipped") << 9.7;
    }
    void uzelZesileniKazdeHodnoty() {
        QFETCH(double, decibely);
        std::vector<qint16> vstup(65536);
        for (int i = 0; i < 65536; ++i)
            vstup[size_t(i)] = qint16(i - 32768);
        TRetezec retezec(std::make_unique<TZdrojVPameti>(vstup));
        retezec.Pridat(std::make_unique<TUzelZesileni>(decibely));
        std::vector<qint16> data(vstup.size());
        QCOMPARE(retezec.Cist(reinterpret_cast<char*>(data.data()), qint64(data.size() * 2)),
                 qint64(data.size() * 2));
        const double nasobek = std::pow(10.0, decibely / 20.0);
        for (size_t i = 0; i < vstup.size(); ++i) {
            const long cekano = std::clamp(std::lround(vstup[i] * nasobek), -32768L, 32767L);
            if (data[i] != cekano)
                QFAIL(qPrintable(
                    QStringLiteral("%1 -> %2, expected %3").arg(vstup[i]).arg(data[i]).arg(cekano)));
        }
    }

    // Through the controller's chain: off, every byte is the decoder's; on, the song plays at the gain of
    // its estimate, and from the next open at that of its measure.
    void vRetezciPrehravani_data() {
        QTest::addColumn<bool>("zapnuto");
        QTest::addColumn<bool>("zmereno");
        QTest::newRow("off") << false << false;
        QTest::newRow("on, estimated") << true << false;
        QTest::newRow("on, measured") << true << true;
    }
    void vRetezciPrehravani() {
        QFETCH(bool, zapnuto);
        QFETCH(bool, zmereno);
        const QString mp3 = Data + QStringLiteral("sinus-11.mp3");
        auto pamet = std::make_shared<TPametHlasitosti>(m_dir.filePath(QStringLiteral("retezec.json")));
        if (zmereno)
            pamet->Vlozit(KlicSouboru(mp3), {-19.0, -12.0}); // +3 dB
        QByteArray data;
        TPrehravani prehravani([&data] { return std::make_unique<TZachyceni>(data); }, false);
        if (zapnuto)
            prehravani.NastavitVyrovnani(pamet);
        prehravani.NastavitSkladby(
            {{QStringLiteral("sinus-11"), mp3, m_dir.filePath(QStringLiteral("x.txt"))}});
        prehravani.Spustit();
        QTRY_COMPARE_WITH_TIMEOUT(prehravani.Stav(), TPrehravani::TStav::Dohrano, 20000);
        const QByteArray puvodni = Dekodovat(mp3);
        QCOMPARE(data.size(), puvodni.size());
        if (!zapnuto) {
            QVERIFY(data == puvodni);
            return;
        }
        const double zesileni = Uroven(data) - Uroven(puvodni);
        // Estimated: the 3 s song is all its start, at -11.4 LUFS: 4.6 dB down.
        const double cekano = zmereno ? 3.0 : -16.0 + 11.4;
        QVERIFY2(std::abs(zesileni - cekano) <= 0.3, qPrintable(QString::number(zesileni)));
    }

    // The cache: what is saved is read by the next start; a file changed since (its size or its time) is
    // not measured any more, nor is one that is gone.
    void pamet() {
        const QString cache = m_dir.filePath(QStringLiteral("cache/Kalvora/hlasitost.json"));
        const QString pisen = m_dir.filePath(QStringLiteral("pisen.mp3"));
        QVERIFY(QFile::copy(Data + QStringLiteral("sinus-20.mp3"), pisen));
        {
            TPametHlasitosti pamet(cache);
            QCOMPARE(pamet.Pocet(), 0);
            pamet.Vlozit(KlicSouboru(pisen), {-20.4, -20.3});
            pamet.Vlozit({m_dir.filePath(QStringLiteral("jina ,\"\n.mp3")), 123, -456}, {-9.5, 0.5});
            // A file that is not there has nothing to keep.
            pamet.Vlozit(KlicSouboru(m_dir.filePath(QStringLiteral("chybi.mp3"))), {-9.5, 0.5});
            QVERIFY(pamet.Ulozit());
        }
        TPametHlasitosti pamet(cache);
        QCOMPARE(pamet.Pocet(), 2);
        QCOMPARE(pamet.Najit(pisen), (THlasitostSkladby{-20.4, -20.3}));
        QCOMPARE(pamet.Najit(TKlicSouboru{m_dir.filePath(QStringLiteral("jina ,\"\n.mp3")), 123, -456}),
                 (THlasitostSkladby{-9.5, 0.5}));
        QFile soubor(pisen);
        QVERIFY(soubor.open(QIODevice::ReadWrite));
        QVERIFY(soubor.setFileTime(soubor.fileTime(QFileDevice::FileModificationTime).addSecs(-60),
                                   QFileDevice::FileModificationTime));
        soubor.close();
        QVERIFY(!pamet.Najit(pisen));
        pamet.Vlozit(KlicSouboru(pisen), {-21.0, -20.0});
        QVERIFY(pamet.Najit(pisen));
        QVERIFY(soubor.open(QIODevice::Append));
        soubor.write("x");
        soubor.close();
        QVERIFY(!pamet.Najit(pisen));
        QVERIFY(QFile::remove(pisen));
        QVERIFY(!pamet.Najit(pisen));
    }

    void poskozenaPamet_data() {
        QTest::addColumn<QByteArray>("obsah");
        QTest::newRow("garbage") << QByteArray("\x00\xff nic", 6);
        QTest::newRow("cut off") << QByteArray(R"({"verze":1,"skladby":[{"cesta":"/a.mp3","velikost":1,)");
        QTest::newRow("another version") << QByteArray(
            R"({"verze":2,"skladby":[{"cesta":"/a.mp3","velikost":1,"zmeneno":1,"lufs":-9,"spicka":-1}]})");
        QTest::newRow("an array") << QByteArray("[1,2]");
        QTest::newRow("sizes that are no whole numbers of a file") << QByteArray(
            R"({"verze":1,"skladby":[{"cesta":"/a.mp3","velikost":1.5,"zmeneno":1,"lufs":-9,)"
            R"("spicka":-1},{"cesta":"/a.mp3","velikost":1e300,"zmeneno":1,"lufs":-9,"spicka":-1},)"
            R"({"cesta":"/a.mp3","velikost":-1,"zmeneno":1,"lufs":-9,"spicka":-1}]})");
        QTest::newRow("entries of wrong types") << QByteArray(
            R"({"verze":1,"skladby":[{"cesta":1,"velikost":1,"zmeneno":1,"lufs":-9,"spicka":-1},)"
            R"({"cesta":"/a.mp3","velikost":"1","zmeneno":1,"lufs":-9,"spicka":-1},)"
            R"({"cesta":"/a.mp3","velikost":1,"zmeneno":1,"lufs":1e999,"spicka":-1}, 7]})");
    }
    void poskozenaPamet() {
        QFETCH(QByteArray, obsah);
        const QString cache = m_dir.filePath(QStringLiteral("poskozena.json"));
        QFile soubor(cache);
        QVERIFY(soubor.open(QIODevice::WriteOnly | QIODevice::Truncate));
        soubor.write(obsah);
        soubor.close();
        TPametHlasitosti pamet(cache);
        QCOMPARE(pamet.Pocet(), 0);
        // The next save replaces it with a whole one.
        pamet.Vlozit({QStringLiteral("/b.mp3"), 5, 7}, {-12.0, -3.0});
        QVERIFY(pamet.Ulozit());
        QCOMPARE(TPametHlasitosti(cache).Najit(TKlicSouboru{QStringLiteral("/b.mp3"), 5, 7}),
                 (THlasitostSkladby{-12.0, -3.0}));
    }

    // A process killed while it saves the cache leaves a whole file: the old one or the new one. The
    // kill comes after the first, second or third save has been told, at any point of the next.
    void pametPrezijeZabiti() {
        const QString cache = m_dir.filePath(QStringLiteral("zabiti/hlasitost.json"));
        for (int kolo = 0; kolo < 20; ++kolo) {
            QFile::remove(cache);
            QProcess pomocnik;
            pomocnik.start(QStringLiteral(KALVORA_POMOCNIK_HLASITOSTI), {cache});
            QVERIFY(pomocnik.waitForStarted());
            const int ulozeni = 1 + kolo % 3;
            QByteArray vystup;
            while (vystup.count('\n') < ulozeni) {
                QVERIFY(pomocnik.waitForReadyRead(20000));
                vystup += pomocnik.readAllStandardOutput();
            }
            QTest::qWait(QRandomGenerator::global()->bounded(0, 20));
            pomocnik.kill();
            QVERIFY(pomocnik.waitForFinished());
            // Save n holds 999 + n songs.
            const int pocet = TPametHlasitosti(cache).Pocet();
            QVERIFY2(pocet >= 999 + ulozeni,
                     qPrintable(QStringLiteral("%1 after %2 saves").arg(pocet).arg(ulozeni)));
        }
    }

    // The background measures every song of the list, counts those it cannot decode as done, saves the
    // cache, and a second run only counts the songs measured already.
    void naPozadi() {
        const QString slozka = m_dir.filePath(QStringLiteral("slozka/"));
        QVERIFY(QDir().mkpath(slozka));
        QStringList soubory;
        for (const char* jmeno : {"sinus-20.mp3", "sinus-11.mp3", "spicka.mp3"}) {
            QVERIFY(QFile::copy(Data + QString::fromLatin1(jmeno), slozka + QString::fromLatin1(jmeno)));
            soubory.append(slozka + QString::fromLatin1(jmeno));
        }
        QFile rozbity(slozka + QStringLiteral("rozbity.mp3"));
        QVERIFY(rozbity.open(QIODevice::WriteOnly));
        rozbity.write("nic");
        rozbity.close();
        soubory.append(rozbity.fileName());
        const QString cache = m_dir.filePath(QStringLiteral("pozadi.json"));
        {
            auto pamet = std::make_shared<TPametHlasitosti>(cache);
            TMereniNaPozadi mereni(pamet);
            QSignalSpy postup(&mereni, &TMereniNaPozadi::Postup);
            mereni.Merit(soubory.mid(0, 3));
            mereni.Predradit({soubory[3]});
            QTRY_COMPARE_WITH_TIMEOUT(mereni.Hotovo(), 4, 120000);
            QCOMPARE(mereni.Celkem(), 4);
            QCOMPARE(pamet->Pocet(), 3);
            QVERIFY(postup.size() >= 3);
            QCOMPARE(*pamet->Najit(soubory[1]), *ZmeritSoubor(soubory[1]));
        }
        auto pamet = std::make_shared<TPametHlasitosti>(cache);
        QCOMPARE(pamet->Pocet(), 3);
        TMereniNaPozadi mereni(pamet);
        QSignalSpy postup(&mereni, &TMereniNaPozadi::Postup);
        mereni.Merit(soubory);
        QTRY_COMPARE_WITH_TIMEOUT(mereni.Hotovo(), 4, 120000);
        // The broken file is tried again, the others only counted.
        QVERIFY(postup.size() <= 2);
    }

    // Destroyed in the middle of a long list, it stops without measuring the rest.
    void zastaveniUprostred() {
        auto pamet = std::make_shared<TPametHlasitosti>(m_dir.filePath(QStringLiteral("zastaveni.json")));
        QStringList soubory;
        for (int i = 0; i < 50; ++i) {
            soubory.append(m_dir.filePath(QStringLiteral("odkaz-%1.mp3").arg(i)));
            QVERIFY(QFile::link(Data + QStringLiteral("sum-stereo.mp3"), soubory.back()));
        }
        auto mereni = std::make_unique<TMereniNaPozadi>(pamet);
        mereni->Merit(soubory);
        mereni.reset();
        QVERIFY2(pamet->Pocet() < 50, qPrintable(QString::number(pamet->Pocet())));
    }

private:
    static double Std(double db) { return std::pow(10.0, db / 20); }

    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(TestHlasitost)
#include "tst_hlasitost.moc"
