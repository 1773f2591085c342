// Fills the song list from folders of 10,000 and 100,000 songs and sets the time against the bare
// enumeration of the same folder, measured in the same run; also reports the longest stretch of the fill
// in which no pending event was served. Run: QT_QPA_PLATFORM=offscreen build/bench/bench_seznam

#include "forms/Hlavni_f.h"

#include <QApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double Median(std::vector<double> hodnoty) {
    std::sort(hodnoty.begin(), hodnoty.end());
    return hodnoty[hodnoty.size() / 2];
}

void Zmerit(int pocet) {
    QTemporaryDir program, hudba;
    for (int i = 0; i < pocet; ++i) {
        QFile soubor(hudba.filePath(QStringLiteral("Interpret %1 - Skladba číslo %1.mp3").arg(i)));
        if (!soubor.open(QIODevice::WriteOnly))
            qFatal("cannot create the folder");
    }

    std::vector<double> vycet, naplneni, mezery;
    for (int opakovani = 0; opakovani < 5; ++opakovani) {
        QElapsedTimer hodiny;
        hodiny.start();
        int nalezeno = 0;
        for (QDirIterator it(hudba.path(), QDir::Files); it.hasNext(); it.next())
            ++nalezeno;
        vycet.push_back(hodiny.nsecsElapsed() / 1e6);

        THlavni okno(program.path() + u'/');
        okno.show();
        okno.INI().ZdrojMP3 = hudba.path() + u'/';
        // A zero timer fires on every turn of the event loop: the gaps between its shots are the
        // stretches in which no event was served.
        QElapsedTimer odPosledni;
        qint64 nejdelsi = 0;
        QTimer tikani;
        tikani.setInterval(0);
        QObject::connect(&tikani, &QTimer::timeout, &okno, [&] {
            nejdelsi = std::max(nejdelsi, odPosledni.nsecsElapsed());
            odPosledni.restart();
        });
        tikani.start();
        hodiny.restart();
        odPosledni.start();
        okno.NaplnitSeznam();
        const double doba = hodiny.nsecsElapsed() / 1e6;
        nejdelsi = std::max(nejdelsi, odPosledni.nsecsElapsed());
        if (okno.findChild<QTreeWidget*>(QStringLiteral("TreeView1"))->topLevelItemCount() != pocet ||
            nalezeno != pocet)
            qFatal("the list is not complete");
        naplneni.push_back(doba);
        mezery.push_back(nejdelsi / 1e6);
    }
    const double v = Median(vycet), n = Median(naplneni);
    std::printf("%7d songs: fill %8.1f ms, bare enumeration %7.1f ms, ratio %5.2f, longest stretch without "
                "events %5.1f ms (medians of 5)\n",
                pocet, n, v, n / v, Median(mezery));
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplikace(argc, argv);
    Zmerit(10000);
    Zmerit(100000);
    return 0;
}
