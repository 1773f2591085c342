// What opening a song costs the player with lyrics of every size: lyrics of 1,000, 10,000 and 100,000
// timed lines, one timed line of 1, 2 and 4 MB, and the lyrics files and MP3 files that once froze the
// window. Each case runs in a process of its own, the cases alternating, and the song without lyrics is
// measured in every round as the reference. For each it prints, as medians over the rounds: the time from the
// Play command until the lyrics are shown whole, the window's longest stall meanwhile and through a tap and
// the frames after it (the longest gap between two turns of the event loop), and the peak memory above the
// reference's, also per MB of the file. The sound goes to the test clock's output, which never waits.
// Run: QT_QPA_PLATFORM=offscreen build/bench/bench_otevreni [--runs N]

#include "forms/Prehravac_f.h"
#include "prehravani/Prehravani.h"
#include "settings/Nastaveni.h"
#include "tests/NepratelskeTexty.h"
#include "tests/podpora/TestovaciVystup.h"
#include "texty/CasovanyText.h"
#include "zobrazeni/OblastTextu.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

QByteArray CasovaneRadky(int radku) {
    QByteArray text = "Kometa\r\n======\r\n\r\n";
    for (int i = 0; i < radku; ++i)
        text += ZnackaCasu(1000 + qint64(i) * 2000) + "Řádek " + QByteArray::number(i) + " o kometě\r\n";
    return text;
}

// One timed line of about this many bytes, the file just under its size (the limit is 4 MB).
QByteArray JedenRadek(qint64 bajtu) {
    const QByteArray zacatek = "Kometa\r\n======\r\n[00:01.00]";
    return zacatek + QByteArray("slovo ").repeated(int((bajtu - zacatek.size() - 8) / 6)) + "\r\n";
}

struct TPripad {
    const char* Nazev;
    std::function<QByteArray()> Text; // none: the song has no lyrics file
    const char* Mp3 = "ticho.mp3";    // the song, a fixture of the tests
};

const std::vector<TPripad>& Pripady() {
    static const std::vector<TPripad> pripady{
        {"without lyrics (reference)", {}},
        {"1,000 timed lines",
         [] {
             return CasovaneRadky(1000);
         }},
        {"10,000 timed lines",
         [] {
             return CasovaneRadky(10000);
         }},
        {"100,000 timed lines",
         [] {
             return CasovaneRadky(100000);
         }},
        {"one line of 1 MB",
         [] {
             return JedenRadek(1 << 20);
         }},
        {"one line of 2 MB",
         [] {
             return JedenRadek(2 << 20);
         }},
        {"one line of 4 MB",
         [] {
             return JedenRadek(4 << 20);
         }},
        {"deep brackets, 1.7 MB", HlubokeZavorky},
        {"100,000 untimed lines", StoTisicRadku},
        {"100,000 timed lines, 10 ms apart", StoTisicCasovanychRadku},
        {"50,000 tags on one line", PadesatTisicZnacek},
        {"50 MB plain (not read)", PadesatMegabajtu},
        {"one line of 10 MB (not read)", RadekDesetMegabajtu},
        {"MP3: a 300 KiB cover, a lying Info", {}, "obal-300k-lzive-info.mp3"},
        {"MP3: an Info of 4.29 billion frames", {}, "slow-open-info-frame-count.mp3"},
        {"MP3: decodes shorter than its length", {}, "decodes-shorter-than-length.mp3"},
    };
    return pripady;
}

// The longest time between two turns of the event loop while it lives.
class TMeridloZaseku : public QObject {
public:
    TMeridloZaseku() {
        m_casovac.setInterval(0);
        connect(&m_casovac, &QTimer::timeout, this, [this] {
            m_nejdele = std::max(m_nejdele, m_od.nsecsElapsed());
            m_od.restart();
        });
        m_od.start();
        m_casovac.start();
    }
    // The longest gap so far; the next starts anew.
    double Vzit() {
        const double ms = std::max(m_nejdele, m_od.nsecsElapsed()) / 1e6;
        m_nejdele = 0;
        return ms;
    }

private:
    QTimer m_casovac;
    QElapsedTimer m_od;
    qint64 m_nejdele = 0;
};

// Runs the event loop until hotovo holds (checked each millisecond).
void Pockat(const std::function<bool()>& hotovo) {
    QEventLoop smycka;
    QTimer kontrola;
    QObject::connect(&kontrola, &QTimer::timeout, &smycka, [&] {
        if (hotovo())
            smycka.quit();
    });
    kontrola.start(1);
    smycka.exec();
}

// One case, in this process, on the lyrics file txt (none: no lyrics): prints "ms open_stall_ms
// tap_stall_ms peak_kB".
int Pripad(int argc, char** argv, const QString& txt, const QString& fixtura) {
    QApplication aplikace(argc, argv);
    QTemporaryDir slozka;
    const QString mp3 = slozka.filePath(QStringLiteral("Kometa.mp3"));
    QFile::copy(QStringLiteral(KALVORA_DATA "/") + fixtura, mp3);
    TTestovaciHodiny hodiny;
    TPismo pismo;
    pismo.Velikost = 28;

    TMeridloZaseku meridlo;
    QElapsedTimer cas;
    cas.start();
    // As the main window's Play command does it, from within the event loop.
    TPrehravani prehravani(hodiny.Tovarna(), false);
    std::unique_ptr<TPrehravac> okno;
    QTimer::singleShot(0, &prehravani, [&] {
        prehravani.NastavitSkladby(
            {TSkladba{QStringLiteral("Kometa"), mp3,
                      txt.isEmpty() ? slozka.filePath(QStringLiteral("zadny.txt")) : txt}});
        prehravani.Spustit();
        okno = std::make_unique<TPrehravac>(prehravani, pismo, nullptr);
        okno->setGeometry(0, 0, 1920, 1080);
        okno->setWindowState(Qt::WindowMaximized);
        okno->show();
    });
    Pockat([&] {
        return okno && prehravani.Stav() != TPrehravani::TStav::Oteviram && !prehravani.NacitaText() &&
               okno->findChild<TOblastTextu*>()->Naplneno();
    });
    const double otevreno = cas.nsecsElapsed() / 1e6;
    const double zasekOtevreni = meridlo.Vzit();
    // A tap 1.5 s in and the frames of a second after it.
    hodiny.Posunout(1500);
    QTest::keyClick(okno->findChild<QPushButton*>(QStringLiteral("Tl_Stop")), Qt::Key_T);
    QElapsedTimer po;
    po.start();
    Pockat([&] { return po.elapsed() >= 1000; });
    const double zasekKlepnuti = meridlo.Vzit();
    // The peak of this process's own memory (getrusage's would count what the parent had before exec).
    long vrchol = -1;
    QFile stav(QStringLiteral("/proc/self/status"));
    if (stav.open(QIODevice::ReadOnly))
        for (const QByteArray& radek : stav.readAll().split('\n'))
            if (radek.startsWith("VmHWM:"))
                vrchol = radek.mid(6).trimmed().split(' ').value(0).toLong();
    std::printf("%.1f %.1f %.1f %ld\n", otevreno, zasekOtevreni, zasekKlepnuti, vrchol);
    // Nothing to save: the stamp is thrown away with the session.
    okno.reset();
    return 0;
}

double Median(std::vector<double> hodnoty) {
    std::sort(hodnoty.begin(), hodnoty.end());
    return hodnoty[hodnoty.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    if (argc >= 4 && qstrcmp(argv[1], "--pripad") == 0)
        return Pripad(argc, argv, QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    int kol = 3;
    if (argc >= 3 && qstrcmp(argv[1], "--runs") == 0)
        kol = std::max(1, std::atoi(argv[2]));
    QCoreApplication aplikace(argc, argv);
    // The files are written here, so that making them counts in no case's memory.
    QTemporaryDir slozka;
    const size_t n = Pripady().size();
    std::vector<QString> soubory(n);
    std::vector<qint64> velikosti(n);
    for (size_t i = 0; i < n; ++i) {
        if (!Pripady()[i].Text)
            continue;
        soubory[i] = slozka.filePath(QString::number(i) + QStringLiteral(".txt"));
        QFile soubor(soubory[i]);
        const QByteArray text = Pripady()[i].Text();
        velikosti[i] = text.size();
        if (!soubor.open(QIODevice::WriteOnly) || soubor.write(text) != text.size())
            return 1;
    }
    QProcessEnvironment prostredi = QProcessEnvironment::systemEnvironment();
    if (!prostredi.contains(QStringLiteral("XDG_RUNTIME_DIR")))
        prostredi.insert(QStringLiteral("XDG_RUNTIME_DIR"), slozka.path());
    std::vector<std::vector<double>> casy(n), zasekyOtevreni(n), zasekyKlepnuti(n), pameti(n);
    for (int kolo = 0; kolo < kol; ++kolo)
        for (size_t i = 0; i < n; ++i) {
            QProcess proces;
            proces.setProcessEnvironment(prostredi);
            proces.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            proces.start(QCoreApplication::applicationFilePath(),
                         {QStringLiteral("--pripad"), soubory[i], QString::fromLatin1(Pripady()[i].Mp3)});
            if (!proces.waitForFinished(600000) || proces.exitCode() != 0) {
                std::fprintf(stderr, "case %s failed\n", Pripady()[i].Nazev);
                return 1;
            }
            const QList<QByteArray> pole = proces.readAllStandardOutput().simplified().split(' ');
            if (pole.size() != 4)
                return 1;
            casy[i].push_back(pole[0].toDouble());
            zasekyOtevreni[i].push_back(pole[1].toDouble());
            zasekyKlepnuti[i].push_back(pole[2].toDouble());
            pameti[i].push_back(pole[3].toDouble() / 1024);
        }
    const double zakladPameti = Median(pameti[0]);
    const double zakladCasu = Median(casy[0]);
    std::printf(
        "%d rounds, medians; memory above the reference's peak (%.0f MB); time also as a ratio to the "
        "reference's (%.0f ms)\n\n",
        kol, zakladPameti, zakladCasu);
    std::printf("%-38s %8s %8s %6s %10s %10s %9s %8s\n", "lyrics", "file MB", "open ms", "ratio",
                "stall open", "stall tap", "+peak MB", "per MB");
    for (size_t i = 0; i < n; ++i) {
        const double mb = velikosti[i] / 1048576.0;
        const double pamet = Median(pameti[i]) - zakladPameti;
        std::printf("%-38s %8.2f %8.1f %6.2f %10.1f %10.1f %9.1f %8s\n", Pripady()[i].Nazev, mb,
                    Median(casy[i]), Median(casy[i]) / zakladCasu, Median(zasekyOtevreni[i]),
                    Median(zasekyKlepnuti[i]), pamet,
                    mb > 0.01 ? qPrintable(QString::number(pamet / mb, 'f', 1)) : "-");
    }
    return 0;
}
