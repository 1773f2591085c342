// Fills the song list from folders of 10,000 and 100,000 songs and sets the time against the bare
// enumeration of the same folder, measured in the same run; reports the share of the fill that the Czech
// sort takes (and its time against a plain std::sort of the same names and against ICU's Czech collation
// through QCollator, which the program does not use), the longest stretch of the fill in
// which no pending event was served, and the time from a key typed into the filter field until the list shows
// the matches. Run: QT_QPA_PLATFORM=offscreen build/bench/bench_seznam

#include "common/Skladby.h"
#include "forms/Hlavni_f.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCollator>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double Median(std::vector<double> hodnoty) {
    std::sort(hodnoty.begin(), hodnoty.end());
    return hodnoty[hodnoty.size() / 2];
}

// For scale: the same names in ICU's Czech order, numbers by value, by sort keys made once per name.
void SeraditIcu(QStringList& jmena) {
    QCollator icu(QLocale(QLocale::Czech, QLocale::CzechRepublic));
    icu.setNumericMode(true);
    std::vector<std::pair<QCollatorSortKey, qsizetype>> klice;
    klice.reserve(size_t(jmena.size()));
    for (qsizetype i = 0; i < jmena.size(); ++i)
        klice.emplace_back(icu.sortKey(jmena[i]), i);
    std::sort(klice.begin(), klice.end(),
              [](const auto& a, const auto& b) { return a.first.compare(b.first) < 0; });
    QStringList serazene;
    serazene.reserve(jmena.size());
    for (const auto& [klic, i] : klice)
        serazene.append(jmena[i]);
    jmena = std::move(serazene);
}

double Milisekundy(const QElapsedTimer& hodiny) {
    return double(hodiny.nsecsElapsed()) / 1e6;
}

// Types the text into the list, one key at a time, and takes it back with Backspace; each key counts
// until the list has been laid out and drawn again. Returns the time of each key.
std::vector<double> Filtrovat(THlavni& okno, const QString& text) {
    auto* seznam = okno.findChild<QAbstractItemView*>(QStringLiteral("TreeView1"));
    seznam->setFocus();
    QCoreApplication::processEvents();
    std::vector<double> casy;
    const auto stisknout = [&](Qt::Key klavesa, QChar znak) {
        QElapsedTimer hodiny;
        hodiny.start();
        if (znak.isNull())
            QTest::keyClick(QApplication::focusWidget(), klavesa);
        else
            QTest::keyClick(QApplication::focusWidget(), znak.toLatin1());
        QCoreApplication::processEvents();
        casy.push_back(Milisekundy(hodiny));
    };
    for (const QChar znak : text)
        stisknout(Qt::Key_unknown, znak);
    const auto* pole = okno.findChild<QLineEdit*>(QStringLiteral("Ed_Filtr"));
    if (pole->text() != text || seznam->model()->rowCount() == 0)
        qFatal("the filter did not work");
    for (qsizetype i = 0; i < text.size(); ++i)
        stisknout(Qt::Key_Backspace, QChar());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    return casy;
}

void Zmerit(int pocet) {
    QTemporaryDir program, hudba;
    for (int i = 0; i < pocet; ++i) {
        QFile soubor(hudba.filePath(QStringLiteral("Interpret %1 - Skladba číslo %1.mp3").arg(i)));
        if (!soubor.open(QIODevice::WriteOnly))
            qFatal("cannot create the folder");
    }

    std::vector<double> vycet, naplneni, razeni, binarne, icu, mezery, klavesy;
    for (int opakovani = 0; opakovani < 5; ++opakovani) {
        QElapsedTimer hodiny;
        hodiny.start();
        int nalezeno = 0;
        for (QDirIterator it(hudba.path(), QDir::Files); it.hasNext(); it.next())
            ++nalezeno;
        vycet.push_back(Milisekundy(hodiny));

        // The sort on its own, on the names the folder gives.
        QStringList jmena;
        TVycetSkladeb skladby(hudba.path());
        for (QString jmeno; skladby.Dalsi(jmeno);)
            jmena.append(jmeno);
        // For scale: the same names put in the order of their UTF-16 units by std::sort.
        QStringList kopie = jmena;
        hodiny.restart();
        std::sort(kopie.begin(), kopie.end());
        binarne.push_back(Milisekundy(hodiny));
        kopie = jmena;
        hodiny.restart();
        SeraditIcu(kopie);
        icu.push_back(Milisekundy(hodiny));
        hodiny.restart();
        SeraditSkladby(jmena);
        razeni.push_back(Milisekundy(hodiny));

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
        // A large folder is read on a thread of its own: the fill ends when the list has every song.
        const auto* model = okno.findChild<QAbstractItemView*>(QStringLiteral("TreeView1"))->model();
        QElapsedTimer cekani;
        cekani.start();
        while (model->rowCount() != pocet && cekani.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        const double doba = Milisekundy(hodiny);
        nejdelsi = std::max(nejdelsi, odPosledni.nsecsElapsed());
        tikani.stop();
        if (model->rowCount() != pocet || nalezeno != pocet)
            qFatal("the list is not complete");
        naplneni.push_back(doba);
        mezery.push_back(double(nejdelsi) / 1e6);

        // Words of the names, as a singer types them: every name matches at first, then fewer and fewer.
        const std::vector<double> casy = Filtrovat(okno, QStringLiteral("skladba 12"));
        klavesy.insert(klavesy.end(), casy.begin(), casy.end());
    }
    const double v = Median(vycet), n = Median(naplneni), r = Median(razeni), b = Median(binarne);
    std::printf(
        "%7d songs: fill %8.1f ms, bare enumeration %7.1f ms, ratio %5.2f; Czech sort %6.1f ms (%4.1f %% "
        "of the fill, %4.2f x std::sort by code units, %4.2f x ICU's collation); longest stretch without "
        "events %5.1f ms; "
        "filter per key: median %5.1f ms, slowest %5.1f ms (medians of 5, %zu keys)\n",
        pocet, n, v, n / v, r, 100.0 * r / n, r / b, r / Median(icu), Median(mezery), Median(klavesy),
        *std::max_element(klavesy.begin(), klavesy.end()), klavesy.size());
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
