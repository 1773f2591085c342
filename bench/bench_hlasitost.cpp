// The loudness measure's speed: seconds of audio measured per second of CPU, for our measure (the MP3
// decoder and libebur128 with the true peak) and for `ffmpeg -af ebur128=peak=true` on the same file, in
// alternating runs, with the ratio of each run. Then, with --okno N, how long the event loop of this
// thread is held up at most while N songs are measured in the background.
//
//     bench_hlasitost SONG.mp3 [RUNS] [--okno N]

#include "hlasitost/Mereni.h"
#include "hlasitost/MereniNaPozadi.h"
#include "hlasitost/PametHlasitosti.h"
#include "media/Dekoder.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <sys/resource.h>
#include <vector>

namespace {

// User and system time together. RUSAGE_SELF covers all threads of this process, RUSAGE_CHILDREN
// only children that have ended and been waited for.
double CpuSekund(int kdo) {
    rusage vyuziti{};
    getrusage(kdo, &vyuziti);
    return double(vyuziti.ru_utime.tv_sec + vyuziti.ru_stime.tv_sec) +
           double(vyuziti.ru_utime.tv_usec + vyuziti.ru_stime.tv_usec) / 1e6;
}

// Needs at least one value. An even count takes the upper of the middle two, without averaging: 1,
// 2, 3, 4 give 3.
double Median(std::vector<double> hodnoty) {
    std::sort(hodnoty.begin(), hodnoty.end());
    return hodnoty[hodnoty.size() / 2];
}

void Vypsat(const char* co, const std::vector<double>& hodnoty) {
    std::printf("%-28s median %8.1f  min %8.1f  max %8.1f\n", co, Median(hodnoty),
                *std::min_element(hodnoty.begin(), hodnoty.end()),
                *std::max_element(hodnoty.begin(), hodnoty.end()));
}

// Measures pocet songs in the background while a 1 ms timer ticks on this thread; whatever holds
// the event loop up shows as a longer distance between two ticks.
int Okno(const QString& pisen, int pocet) {
    QTemporaryDir slozka;
    QStringList soubory;
    for (int i = 0; i < pocet; ++i) {
        soubory.append(slozka.filePath(QStringLiteral("skladba %1.mp3").arg(i)));
        // Each song is a link to the same file under its own name. The target must be absolute, as
        // a relative one would be looked up from the temporary folder.
        if (!QFile::link(QFileInfo(pisen).absoluteFilePath(), soubory.back()))
            return 1;
    }
    auto pamet = std::make_shared<TPametHlasitosti>(slozka.filePath(QStringLiteral("hlasitost.json")));
    TMereniNaPozadi mereni(pamet);
    QElapsedTimer hodiny;
    hodiny.start();
    qint64 posledni = 0;
    qint64 nejdelsi = 0;
    QTimer tikani;
    QObject::connect(&tikani, &QTimer::timeout, &tikani, [&] {
        // Ticks at 10, 11 and 40 ms leave 29 as the longest gap.
        nejdelsi = std::max(nejdelsi, hodiny.elapsed() - posledni);
        posledni = hodiny.elapsed();
    });
    tikani.start(1);
    // Connected before Merit starts the work, so that the last progress report, which ends the
    // event loop, is not missed.
    QObject::connect(&mereni, &TMereniNaPozadi::Postup, &tikani, [&](int hotovo, int celkem) {
        if (hotovo == celkem)
            QCoreApplication::quit();
    });
    mereni.Merit(soubory);
    QCoreApplication::exec();
    std::printf("%d songs measured in the background in %.1f s; the event loop's longest gap: %lld ms "
                "(a timer of 1 ms)\n",
                pocet, hodiny.elapsed() / 1000.0, static_cast<long long>(nejdelsi));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication aplikace(argc, argv);
    QStringList argumenty = aplikace.arguments().mid(1);
    int okno = 0;
    if (const qsizetype i = argumenty.indexOf(QStringLiteral("--okno")); i >= 0 && i + 1 < argumenty.size()) {
        okno = argumenty[i + 1].toInt();
        // Taking out the option and its value leaves the positional words: SONG.mp3 7 --okno 20
        // becomes SONG.mp3 7. A value that is not a number reads as 0, which skips the background
        // part.
        argumenty.remove(i, 2);
    }
    if (argumenty.isEmpty()) {
        std::fprintf(stderr, "bench_hlasitost SONG.mp3 [RUNS] [--okno N]\n");
        return 2;
    }
    const QString pisen = argumenty[0];
    const int behu = argumenty.size() > 1 ? argumenty[1].toInt() : 5;
    // The length in seconds, used for both programs so that their speeds share one numerator.
    const double zvuku = double(TDekoder(pisen).DelkaVzorku()) / TZdrojZvuku::Vzorkovani;
    std::vector<double> nase, ffmpeg, pomer;
    for (int beh = 0; beh < behu; ++beh) {
        double pred = CpuSekund(RUSAGE_SELF);
        const std::optional<THlasitostSkladby> vysledek = ZmeritSoubor(pisen);
        const double nasCas = CpuSekund(RUSAGE_SELF) - pred;
        pred = CpuSekund(RUSAGE_CHILDREN);
        QProcess proces;
        // The null output discards the decoded sound, so no file is written.
        proces.start(QStringLiteral("ffmpeg"), {"-nostats", "-hide_banner", "-threads", "1", "-i", pisen,
                                                "-af", "ebur128=peak=true", "-f", "null", "-"});
        // Waits without a time limit. The wait also has to come before the next CpuSekund, because
        // ffmpeg's time joins the children's total only once it has been collected; reading the
        // total before and after isolates this run from the earlier ones.
        if (!proces.waitForFinished(-1) || proces.exitCode() != 0) {
            std::fprintf(stderr, "ffmpeg failed\n");
            return 1;
        }
        const double ffCas = CpuSekund(RUSAGE_CHILDREN) - pred;
        nase.push_back(zvuku / nasCas);
        ffmpeg.push_back(zvuku / ffCas);
        // CPU times are divided the other way round from the speeds, so above 1 means ours used
        // less: 200 s of audio in 0.5 s and 2 s of CPU gives speeds 400 and 100 and a ratio of 4.
        // Pairing within one run keeps slow changes in the machine's load from skewing it.
        pomer.push_back(ffCas / nasCas);
        if (beh == 0)
            std::printf("%.0f s of audio: %.2f LUFS, %.2f dBTP\n", zvuku, vysledek->Lufs, vysledek->SpickaDb);
    }
    std::printf("seconds of audio per second of CPU, %d alternating runs:\n", behu);
    Vypsat("Kalvora (mpg123 + ebur128)", nase);
    Vypsat("ffmpeg -af ebur128", ffmpeg);
    std::printf("%-28s median %8.2f  (higher: ours is faster)\n", "ratio ours / ffmpeg", Median(pomer));
    return okno > 0 ? Okno(pisen, okno) : 0;
}
