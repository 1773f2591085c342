// Even loudness heard through the private sound server: two songs 9 dB apart reach the sink within 1 dB
// of each other, and none clips.

#include "hlasitost/Mereni.h"
#include "hlasitost/PametHlasitosti.h"
#include "prehravani/Prehravani.h"
#include "tests/Nahravka.h"

#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdlib>

namespace {

const QString Data = QStringLiteral(KALVORA_DATA "/hlasitost/");

// Positions are frames of two interleaved 16-bit samples, so frame 100 starts at index 200; the
// end is exclusive and an empty range gives 0. Widening to int before abs lets -32768 become 32768
// instead of overflowing.
int NejvetsiHodnota(const QByteArray& data, qint64 od, qint64 po) {
    const auto* h = reinterpret_cast<const qint16*>(data.constData());
    int nejvic = 0;
    for (qint64 i = 2 * od; i < 2 * po; ++i)
        nejvic = std::max(nejvic, std::abs(int(h[i])));
    return nejvic;
}

} // namespace

class TestHlasitostZvuk : public QObject {
    Q_OBJECT

private:
    // Started once in initTestCase, before the recording takes it.
    QElapsedTimer m_hodiny;

private Q_SLOTS:
    void initTestCase() {
        KALVORA_POTREBUJE_ZVUK();
        m_hodiny.start();
    }

    // The quieter song measured in the cache, the louder one estimated as it opens.
    void dveSkladbyStejneHlasite() {
        QTemporaryDir slozka;
        auto pamet = std::make_shared<TPametHlasitosti>(slozka.filePath(QStringLiteral("hlasitost.json")));
        const QString tichy = Data + QStringLiteral("sinus-20.mp3");
        const QString hlasity = Data + QStringLiteral("sinus-11.mp3");
        pamet->Vlozit(KlicSouboru(tichy), *ZmeritSoubor(tichy));
        TNahravka nahravka(m_hodiny);
        nahravka.Spustit();
        // One recording spans both songs, and each must reach Dohrano before the next starts, so
        // the first stretch of sound is the quieter song.
        for (const QString& mp3 : {tichy, hlasity}) {
            TPrehravani prehravani({}, false);
            prehravani.NastavitVyrovnani(pamet);
            prehravani.NastavitSkladby(
                {{QStringLiteral("skladba"), mp3, slozka.filePath(QStringLiteral("x.txt"))}});
            prehravani.Spustit();
            QTRY_COMPARE_WITH_TIMEOUT(prehravani.Stav(), TPrehravani::TStav::Dohrano, 15000);
        }
        QTest::qWait(300);
        nahravka.Zastavit();
        const QList<TUsekZvuku> useky = nahravka.Useky();
        // The indexing below relies on exactly two stretches; a failed check leaves the test here.
        QVERIFY2(useky.size() == 2, qPrintable(Popis(useky)));
        // Drops 22050 frames, half a second at 44100 Hz, from each end: 0 to 132300 becomes 22050
        // to 110250. A stretch must therefore last over a second.
        const auto stred = [](const TUsekZvuku& usek) {
            return std::pair{usek.od + 44100 / 2, usek.po - 44100 / 2};
        };
        const auto [od1, po1] = stred(useky[0]);
        const auto [od2, po2] = stred(useky[1]);
        const double prvni = Uroven(nahravka.Data(), od1, po1);
        const double druha = Uroven(nahravka.Data(), od2, po2);
        // Compares the songs only with each other; the next check ties the first to the target, so
        // the second may be up to 2 dB off it.
        QVERIFY2(std::abs(prvni - druha) <= 1.0,
                 qPrintable(QStringLiteral("%1 dB, %2 dB").arg(prvni).arg(druha)));
        // At the target: a sine at -16 LUFS is -19 dBFS RMS.
        QVERIFY2(std::abs(prvni + 19.0) <= 1.0, qPrintable(QString::number(prvni)));
        // Peaks are sought in the whole stretch, including the ends left out of the levels.
        for (const TUsekZvuku& usek : useky)
            QVERIFY(NejvetsiHodnota(nahravka.Data(), usek.od, usek.po) < 32767);
    }
};

QTEST_GUILESS_MAIN(TestHlasitostZvuk)
#include "tst_hlasitost_zvuk.moc"
