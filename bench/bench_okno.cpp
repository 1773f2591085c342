// The real program's windows under an X server, watched from outside as the X server sees them
// (bench/okno.sh makes the folders, starts the servers and runs this):
//
//   kalvora_bench_okno seznam --empty FOLDER --songs FOLDER --bare BINARY [--reference FOLDER] [--runs N]
//       The time from the start to the main window (mapped and exposed) and to the full list (the last
//       change of the window's pixels before 1.5 s without one), for a folder without songs, for one of
//       100,000 and for a bare Qt window with a menu and a tree (BINARY --menu-strom), alternating; then,
//       in the large folder, each key of a filter typed into the list until the list's pixels change.
//       With --reference, another build of the program (its FOLDER, the same 100,000 songs) takes its
//       turn in each run, and the keys' median is given against its own in the same run.
//   kalvora_bench_okno synchronizace --program FOLDER [--runs N] [--lines N]
//       The song of FOLDER has a click at the time of each of its timed lines, one a second: after F5, the
//       time between each click as recorded from the sink's monitor (parec) and the first change of the
//       lyrics' pixels near it, quiet and beside two busy loops per processor.
//
// A FOLDER holds the program (Kalvora) beside its settings file. Figures are medians with min and max.
// The benchmark and its recorder run at a higher priority than the program, so that under load it is the
// program that waits, not the measurement; the program runs at the normal priority.

#include "Mereni.h"

#include <QCoreApplication>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTextStream>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <sys/resource.h>
#include <vector>

namespace {

// A program of the benchmark, at the normal priority whatever the benchmark's own.
class TProgram {
public:
    explicit TProgram(const QStringList& prikaz) {
        m_proces.setStandardOutputFile(QProcess::nullDevice());
        m_proces.setStandardErrorFile(QProcess::nullDevice());
        m_proces.setChildProcessModifier([] { setpriority(PRIO_PROCESS, 0, 0); });
        m_start = TedMs();
        m_proces.start(prikaz.first(), prikaz.mid(1));
        m_proces.waitForStarted(5000);
    }
    ~TProgram() {
        m_proces.terminate();
        if (!m_proces.waitForFinished(3000)) {
            m_proces.kill();
            m_proces.waitForFinished(3000);
        }
    }
    qint64 Pid() const { return m_proces.processId(); }
    double Start() const { return m_start; }

private:
    QProcess m_proces;
    double m_start = 0;
};

// The changes of the window's pixels after a moment that cover at least the area (px²) in one rectangle.
QList<TXOkna::TZmena> Zmeny(const TXOkna& x, uint32_t okno, double od, qint64 plocha) {
    QList<TXOkna::TZmena> zmeny = x.Zmeny(okno);
    zmeny.removeIf([&](const TXOkna::TZmena& z) { return z.cas < od || z.Plocha() < plocha; });
    return zmeny;
}

// Waits until the window's pixels have not changed for the stillness (ms), within the time; returns the
// time of the last change, or NAN when they never rested.
double CekatNaKlid(const TXOkna& x, uint32_t okno, double od, int klid, int ms, qint64 plocha = 1) {
    const double konec = TedMs() + ms;
    while (TedMs() < konec) {
        const QList<TXOkna::TZmena> zmeny = Zmeny(x, okno, od, plocha);
        const double posledni = zmeny.isEmpty() ? od : zmeny.last().cas;
        if (TedMs() - posledni >= klid)
            return posledni;
        Pockat(5);
    }
    return NAN;
}

// The list fills the main window's client area: a change of it covers far more than the filter field's
// text or its cursor.
constexpr qint64 PlochaSeznamu = 20000;

int Seznam(TXOkna& x, const QString& prazdna, const QString& pisne, const QString& hole,
           const QString& srovnani, int behu) {
    struct TPripad {
        QString nazev;
        QStringList prikaz;
        bool klavesy = false;
    };
    const QList<TPripad> zakladni{{QStringLiteral("bare Qt, a menu and a tree"), {hole, "--menu-strom"}},
                                  {QStringLiteral("program, no songs"), {prazdna + "/Kalvora"}},
                                  {QStringLiteral("program, 100,000 songs"), {pisne + "/Kalvora"}, true}};
    QList<TPripad> pripady = zakladni;
    if (!srovnani.isEmpty())
        pripady.append({QStringLiteral("reference program, 100,000 songs"), {srovnani + "/Kalvora"}, true});
    QMap<QString, QList<double>> okno, seznam, klavesy, ukazane;
    QList<double> pomerOkna, pomerKlaves, pomerUkazanych;
    const QString filtr = QStringLiteral("skladba 12");
    QTextStream out(stdout);
    for (int beh = 0; beh < behu; ++beh) {
        QList<TPripad> poradi = pripady;
        if (beh % 2)
            std::reverse(poradi.begin(), poradi.end());
        QMap<QString, double> tento;
        QMap<QString, QList<double>> tentoKlavesy, tentoUkazane;
        for (const TPripad& pripad : poradi) {
            TProgram program(pripad.prikaz);
            const std::optional<TXOkna::TOkno> o = CekatNaOkno(x, program.Pid(), 0);
            if (!o) {
                std::fprintf(stderr, "%s: no window\n", qPrintable(pripad.nazev));
                continue;
            }
            x.SledovatZmeny(o->id);
            const double naOkno = o->vystaveno - program.Start();
            const double naSeznam = CekatNaKlid(x, o->id, o->vystaveno, 1500, 30000) - program.Start();
            okno[pripad.nazev].append(naOkno);
            seznam[pripad.nazev].append(naSeznam);
            tento[pripad.nazev] = naOkno;
            QStringList keys;
            if (pripad.klavesy) {
                Aktivovat(o->id);
                CekatNaKlid(x, o->id, TedMs(), 300, 5000);
                // Each key, then Backspace as often: every name matches at first, then fewer and fewer.
                QList<uint32_t> stisky;
                for (const QChar znak : filtr)
                    stisky.append(znak.toLatin1());
                for (qsizetype i = 0; i < filtr.size(); ++i)
                    stisky.append(TXOkna::Backspace);
                for (const uint32_t klavesa : stisky) {
                    // The list's change, and the first change of the window at all (the field's text
                    // or the list): a key whose result shows the same songs changes only the field.
                    const double stisk = x.Stisknout({klavesa});
                    double zmena = NAN, ukazano = NAN;
                    for (const double konec = TedMs() + 3000;
                         TedMs() < konec && std::isnan(zmena) && !(TedMs() > stisk + ukazano + 300);
                         Pockat(1)) {
                        const QList<TXOkna::TZmena> z = Zmeny(x, o->id, stisk, PlochaSeznamu);
                        if (!z.isEmpty())
                            zmena = z.first().cas - stisk;
                        if (const QList<TXOkna::TZmena> vse = Zmeny(x, o->id, stisk, 1); !vse.isEmpty())
                            ukazano = vse.first().cas - stisk;
                    }
                    klavesy[pripad.nazev].append(zmena);
                    tentoKlavesy[pripad.nazev].append(zmena);
                    ukazane[pripad.nazev].append(ukazano);
                    tentoUkazane[pripad.nazev].append(ukazano);
                    keys.append(QStringLiteral("%1/%2").arg(ukazano, 0, 'f', 1).arg(zmena, 0, 'f', 1));
                    CekatNaKlid(x, o->id, TedMs(), 200, 5000, PlochaSeznamu);
                }
            }
            out << QStringLiteral("run %1 %2: window %3 ms, full list %4 ms%5\n")
                       .arg(beh + 1)
                       .arg(pripad.nazev)
                       .arg(naOkno, 0, 'f', 1)
                       .arg(naSeznam, 0, 'f', 1)
                       .arg(keys.isEmpty() ? QString()
                                           : QStringLiteral(", keys (shown/list) %1 ms").arg(keys.join(' ')))
                << Qt::flush;
            Pockat(500);
        }
        if (tento.contains(pripady[0].nazev) && tento.contains(pripady[2].nazev))
            pomerOkna.append(tento[pripady[2].nazev] / tento[pripady[0].nazev]);
        if (pripady.size() > 3 && tentoKlavesy.contains(pripady[2].nazev) &&
            tentoKlavesy.contains(pripady[3].nazev)) {
            pomerKlaves.append(Souhrn(tentoKlavesy[pripady[2].nazev]).median /
                               Souhrn(tentoKlavesy[pripady[3].nazev]).median);
            pomerUkazanych.append(Souhrn(tentoUkazane[pripady[2].nazev]).median /
                                  Souhrn(tentoUkazane[pripady[3].nazev]).median);
        }
    }
    out << QStringLiteral(
               "\nThe real main window, %1 runs; median [min–max]\n| case | to window ms | to full list "
               "ms |\n|---|---|---|\n")
               .arg(behu);
    for (const TPripad& pripad : pripady)
        out << QStringLiteral("| %1 | %2 | %3 |\n")
                   .arg(pripad.nazev, Text(Souhrn(okno[pripad.nazev]), 1),
                        Text(Souhrn(seznam[pripad.nazev]), 1));
    out << QStringLiteral("to window with 100,000 songs × the bare Qt window: %1\n")
               .arg(Text(Souhrn(pomerOkna), 2));
    for (const TPripad& pripad : pripady)
        if (pripad.klavesy)
            out << QStringLiteral(
                       "%1, a filter key over 100,000 songs (%2 keys): until the window shows it (the "
                       "field's text or the list) %3 ms; until the list's pixels change %4 ms (a key "
                       "that changed no row counts as missing: %5)\n")
                       .arg(pripad.nazev)
                       .arg(klavesy[pripad.nazev].size())
                       .arg(Text(Souhrn(ukazane[pripad.nazev]), 1), Text(Souhrn(klavesy[pripad.nazev]), 1))
                       .arg(std::count_if(klavesy[pripad.nazev].begin(), klavesy[pripad.nazev].end(),
                                          [](double k) { return std::isnan(k); }));
    if (!pomerKlaves.isEmpty())
        out << QStringLiteral(
                   "the keys' medians × the reference program's, per run: until shown %1, until the "
                   "list changes %2\n")
                   .arg(Text(Souhrn(pomerUkazanych), 2), Text(Souhrn(pomerKlaves), 2));
    return 0;
}

// Records the sink's monitor and keeps the time of every click: a sample above the threshold after at
// least 300 ms below it.
class TKliknuti {
public:
    TKliknuti() {
        QObject::connect(&m_parec, &QProcess::readyReadStandardOutput, &m_parec, [this] { Prijmout(); });
        m_parec.start("parec", {"-d", "test_sink.monitor", "--format=s16le", "--rate=44100", "--channels=2",
                                "--raw", "--latency-msec=10"});
        m_parec.waitForStarted(5000);
    }
    ~TKliknuti() {
        m_parec.terminate();
        m_parec.waitForFinished(3000);
    }
    QList<double> casy;

private:
    void Prijmout() {
        const QByteArray data = m_parec.readAllStandardOutput();
        const double ted = TedMs();
        const auto* vzorky = reinterpret_cast<const qint16*>(data.constData());
        const qint64 pocet = data.size() / 4;
        // The sample i of this chunk reached the monitor no later than now minus the rest of the chunk.
        for (qint64 i = 0; i < pocet; ++i) {
            if (std::abs(vzorky[2 * i]) < Prah) {
                ++m_ticho;
                continue;
            }
            if (m_ticho >= 44100 * 3 / 10)
                casy.append(ted - (pocet - i) * 1000.0 / 44100);
            m_ticho = 0;
        }
    }
    static constexpr int Prah = 2000;
    QProcess m_parec;
    qint64 m_ticho = 44100;
};

// The player's top panel (time, bar, buttons) is 73 pixels high; below it is the lyrics view.
constexpr int VyskaPanelu = 73;

struct TSynchronizace {
    QList<double> odchylky; // per line: the lyrics' change minus the click, ms
};

TSynchronizace Synchronizace(TXOkna& x, const QString& slozka, int radku) {
    TSynchronizace vysledek;
    TKliknuti kliknuti;
    TProgram program({slozka + "/Kalvora"});
    const std::optional<TXOkna::TOkno> hlavni = CekatNaOkno(x, program.Pid(), 0);
    if (!hlavni) {
        std::fprintf(stderr, "no main window\n");
        return vysledek;
    }
    Pockat(1000);
    Aktivovat(hlavni->id);
    Pockat(200);
    x.Stisknout({TXOkna::F5});
    const std::optional<TXOkna::TOkno> prehravac = CekatNaOkno(x, program.Pid(), 1);
    if (!prehravac) {
        std::fprintf(stderr, "no player window\n");
        return vysledek;
    }
    x.SledovatZmeny(prehravac->id);
    // The first line's click and count-in are left out; then a click a second.
    const double konec = TedMs() + (radku + 6) * 1000.0;
    while (TedMs() < konec && kliknuti.casy.size() < radku + 1)
        Pockat(20);
    Pockat(600);
    QList<TXOkna::TZmena> zmeny = x.Zmeny(prehravac->id);
    zmeny.removeIf([](const TXOkna::TZmena& z) { return z.y < VyskaPanelu; });
    for (qsizetype i = 1; i < kliknuti.casy.size() && i <= radku; ++i) {
        const double klik = kliknuti.casy[i];
        const auto it = std::find_if(zmeny.begin(), zmeny.end(),
                                     [&](const TXOkna::TZmena& z) { return z.cas >= klik - 400; });
        vysledek.odchylky.append(it != zmeny.end() && it->cas < klik + 600 ? it->cas - klik : NAN);
    }
    return vysledek;
}

int Synchronizovat(TXOkna& x, const QString& slozka, int behu, int radku) {
    QTextStream out(stdout);
    QMap<QString, QList<double>> odchylky, nejhorsi;
    QMap<QString, int> chybi;
    const QStringList stavy{QStringLiteral("quiet"), QStringLiteral("two busy loops per processor")};
    for (int beh = 0; beh < behu; ++beh) {
        for (const QString& stav : stavy) {
            std::vector<std::unique_ptr<TProgram>> smycky;
            if (stav != stavy.first())
                for (int i = 0; i < 2 * QThread::idealThreadCount(); ++i)
                    smycky.push_back(std::make_unique<TProgram>(
                        QStringList{"timeout", "120", "sh", "-c", "while :; do :; done"}));
            const TSynchronizace s = Synchronizace(x, slozka, radku);
            smycky.clear();
            QList<double> absolutne;
            QStringList text;
            for (const double o : s.odchylky) {
                if (!std::isnan(o))
                    absolutne.append(std::abs(o));
                text.append(QString::number(o, 'f', 0));
            }
            odchylky[stav] += s.odchylky;
            // A line without a click or a change near it is missing, and no worst line hides it.
            chybi[stav] += radku - absolutne.size();
            if (!absolutne.isEmpty())
                nejhorsi[stav].append(*std::max_element(absolutne.begin(), absolutne.end()));
            out << QStringLiteral("run %1 %2: %3 lines, lyrics minus sound ms: %4\n")
                       .arg(beh + 1)
                       .arg(stav)
                       .arg(s.odchylky.size())
                       .arg(text.join(' '))
                << Qt::flush;
            Pockat(1000);
        }
    }
    out << QStringLiteral(
               "\nThe timed line's change on screen minus its sound (negative: the lyrics are early), %1 "
               "lines a run, %2 runs; median [min–max] over all lines, and the worst line of each run\n"
               "| | lyrics − sound ms | worst |Δ| of a run ms | lines missing |\n|---|---|---|---|\n")
               .arg(radku)
               .arg(behu);
    for (const QString& stav : stavy)
        out << QStringLiteral("| %1 | %2 | %3 | %4 of %5 |\n")
                   .arg(stav, Text(Souhrn(odchylky[stav]), 1), Text(Souhrn(nejhorsi[stav]), 1))
                   .arg(chybi[stav])
                   .arg(radku * behu);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication aplikace(argc, argv);
    TedMs();
    setpriority(PRIO_PROCESS, 0, -10);
    const QStringList argumenty = aplikace.arguments();
    QMap<QString, QString> volby;
    for (int i = 2; i + 1 < argumenty.size(); i += 2)
        volby[argumenty[i]] = argumenty[i + 1];
    const int behu = volby.value("--runs", "5").toInt();
    TXOkna x([] { return TedMs(); });
    if (!x.Pripojeno()) {
        std::fprintf(stderr, "cannot connect to the X server\n");
        return 2;
    }
    QTextStream(stdout) << QStringLiteral("load average at the start: %1\n").arg(Zatizeni()) << Qt::flush;
    int vysledek = 2;
    if (argumenty.value(1) == "seznam" && volby.contains("--empty") && volby.contains("--songs") &&
        volby.contains("--bare"))
        vysledek =
            Seznam(x, volby["--empty"], volby["--songs"], volby["--bare"], volby.value("--reference"), behu);
    else if (argumenty.value(1) == "synchronizace" && volby.contains("--program"))
        vysledek = Synchronizovat(x, volby["--program"], behu, volby.value("--lines", "20").toInt());
    else
        std::fprintf(stderr, "usage: see the head of bench/bench_okno.cpp\n");
    QTextStream(stdout) << QStringLiteral("load average at the end: %1\n").arg(Zatizeni());
    return vysledek;
}
