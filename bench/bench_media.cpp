// Playback benchmark: our playback device alone, the real program's maximized player, `mpg123 -o pulse` and
// `paplay` of the decoded WAV play the same song into the same sound server, in an order that alternates
// from run to run. Each is measured in its steady state: the CPU time of the player, the sound server and
// the X server is read from /proc over a fixed span that begins 1.5 s after its first sound, its playing
// window and its last key (what came before is shown apart, as the start-up's CPU), the first sound from a
// recording of the sink's monitor (parec), the peak memory from /proc. A bare Qt program with a maximized
// window is measured beside the real program as the floor of any Qt program; the same program with two
// windows and text (what the program shows while it plays, in plain Qt) is measured beside it for
// information. Figures are medians with min and max over the runs, and ratios against mpg123 and paplay taken
// within each run. bench/media.sh makes the song, starts the sound server and the X server, and runs this.
//
//   kalvora_bench_media hrat SONG SECONDS        the device alone, as a child of the benchmark
//   kalvora_bench_media --song S.mp3 --wav S.wav --server-pid PID [--runs N] [--seconds S]
//       [--device NAME=BENCH_BINARY]... [--program NAME=FOLDER_WITH_Kalvora]... [--bare BINARY]
//       [--bare-two-windows BINARY]      (BINARY --dve-okna)
//       [--x-pid PID] [--before NAME]       (NAME: the code before's name in --device and --program)
//   A program's folder may hold a file "klavesy": keys sent to the player once its sound has started
//   (F11 for full screen), and a file "poslouchat": its sound is then listened to while it is measured,
//   for gaps (an underrun plays silence: runs of 3 ms or more of exact zeros, which the benchmark's song
//   never has), by a recorder that asks the sink for a long latency.
//   A program's folder may also hold "argumenty" (more words of its command line, e.g. a setlist) and
//   "klavesa" (what is measured instead of F5): "P" is F5, then P to pause a second into the song and P again
//   a second later, measured from that second P; "mezernik" is F5 on a setlist whose first song is short,
//   then Space once the next song is cued, measured from Space; either counts only when the recording was
//   silent for half a second before the key (a pause that did not take would measure nothing).
//   With --x-pid the X server's CPU is counted too. Two programs named "untimed" and "timed" (the same
//   song with the same lyrics, without and with time tags) give what the timed lyrics add, against mpg123.

#include "Mereni.h"
#include "media/MediaPrehravac.h"
#include "media/Ukonceni.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <optional>
#include <string_view>
#include <sys/types.h>
#include <utility>

namespace {

// The child: opens the song, plays it for the given seconds, closes it.
int Hrat(const QString& soubor, int sekund) {
    TMediaPrehravac prehravac;
    prehravac.NastavitNazevSouboru(soubor);
    prehravac.Otevrit();
    prehravac.Prehrat();
    QTimer::singleShot(sekund * 1000, &prehravac, [&prehravac] {
        prehravac.Zavrit();
        QCoreApplication::quit();
    });
    return QCoreApplication::exec();
}

// CPU time of every thread of a process so far, in ms, from the scheduler's own nanosecond count.
double CpuMs(qint64 pid) {
    double ns = 0;
    const QDir vlakna(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString& vlakno : vlakna.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(vlakna.filePath(vlakno) + QStringLiteral("/schedstat"));
        if (stat.open(QIODevice::ReadOnly))
            ns += stat.readAll().split(' ').first().toDouble();
    }
    return ns / 1e6;
}

// A figure in kB of a /proc file of a running process, in MiB: VmHWM of status is the peak resident
// memory, Pss of smaps_rollup the proportional share (what the process costs beside the others).
double PametMiB(qint64 pid, const char* soubor, const QByteArray& polozka) {
    QFile f(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(soubor)));
    if (!f.open(QIODevice::ReadOnly))
        return NAN;
    for (const QByteArray& radek : f.readAll().split('\n'))
        if (radek.startsWith(polozka))
            return radek.mid(polozka.size()).trimmed().split(' ').first().toDouble() / 1024.0;
    return NAN;
}

// Records the sink's monitor and tells when the first sound after a moment reached it.
class TPosluchac {
public:
    // latence: what the recorder asks of the sink; a short one wakes the sound server often.
    explicit TPosluchac(int latence = 10) {
        QObject::connect(&m_parec, &QProcess::readyReadStandardOutput, &m_parec, [this] { Prijmout(); });
        m_parec.start("parec", {"-d", "test_sink.monitor", "--format=s16le", "--rate=44100", "--channels=2",
                                "--raw", QStringLiteral("--latency-msec=%1").arg(latence)});
        m_parec.waitForStarted(5000);
        for (int i = 0; i < 500 && !m_prijato; ++i)
            Pockat(10);
    }
    ~TPosluchac() {
        m_parec.terminate();
        m_parec.waitForFinished(3000);
    }
    void Cekat(double odMs) {
        m_odMs = odMs;
        m_prvniZvukMs.reset();
        m_posledniPredOdMs = m_posledniZvukMs;
    }
    std::optional<double> PrvniZvukMs() const { return m_prvniZvukMs; }
    // The last sample louder than the threshold, whenever it came (NAN before any).
    double PosledniZvukMs() const { return m_posledniZvukMs; }
    // How long the monitor had been silent when the moment of Cekat came (infinite when it never sounded):
    // samples still on their way at that moment are counted as they arrive.
    double TichoPredMs() const {
        return std::isnan(m_posledniPredOdMs) ? INFINITY : m_odMs - m_posledniPredOdMs;
    }
    // Silences of 3 ms or more after the first sound, and the longest, in ms.
    int Mezer() const { return m_mezer; }
    double NejdelsiMezeraMs() const { return m_nejdelsi * 1000.0 / 44100; }

private:
    void Prijmout() {
        const QByteArray data = m_parec.readAllStandardOutput();
        const double ted = TedMs();
        m_prijato = true;
        const auto* vzorky = reinterpret_cast<const qint16*>(data.constData());
        const qint64 pocet = data.size() / 4;
        // The sink renders a block at once, so a sample can be younger than its place in the chunk would say
        // (counting back from now put a resumed sound before the key that resumed it): every sample of the
        // chunk gets the chunk's arrival, the latest it can have been played, and a key's time to its sound
        // is never too short.
        for (qint64 i = 0; i < pocet; ++i) {
            const double cas = ted;
            if (std::abs(vzorky[2 * i]) > Prah) {
                m_posledniZvukMs = cas;
                if (cas < m_odMs)
                    m_posledniPredOdMs = cas;
            }
            if (m_prvniZvukMs) {
                if (vzorky[2 * i] == 0 && vzorky[2 * i + 1] == 0) {
                    if (++m_nul == MezeraVzorku)
                        ++m_mezer;
                    m_nejdelsi = std::max(m_nejdelsi, m_nul);
                } else {
                    m_nul = 0;
                }
                continue;
            }
            if (cas >= m_odMs && std::abs(vzorky[2 * i]) > Prah)
                m_prvniZvukMs = cas;
        }
    }
    static constexpr qint64 MezeraVzorku = 44100 * 3 / 1000;
    static constexpr int Prah = 300; // a sample louder than this is sound
    QProcess m_parec;
    double m_odMs = 1e300;
    std::optional<double> m_prvniZvukMs;
    double m_posledniZvukMs = NAN;
    double m_posledniPredOdMs = NAN;
    bool m_prijato = false;
    qint64 m_nul = 0;
    qint64 m_nejdelsi = 0;
    int m_mezer = 0;
};

enum class TDruh { Zvuk, Program, HoleOkno, Audacious };

struct TPrehravac {
    QString nazev;
    QStringList prikaz;
    TDruh druh = TDruh::Zvuk;
    QStringList klavesy;     // sent to the player once it sounds
    bool poslouchat = false; // its sound is listened to for gaps while its CPU is measured
    QString klavesa;         // what is measured instead of F5 (see the head of the file)
    QString slozka;          // Audacious: a fresh home and XDG folders are made under it for every start
    bool vedlejsi = false;   // its CPU is no goal's: measured over a shorter span, to keep the rounds short
};

struct TMereni {
    double klientMsZaS = NAN;
    double serverMsZaS = NAN;
    double xMsZaS = NAN; // the X server's, when its pid is known
    double pametMiB = NAN;
    double pssMiB = NAN; // at the end of the run
    double oknoMs = NAN; // from the start to the first window's first Expose
    double zvukMs = NAN; // from the start (or F5) to the first sound
    int mezer = -1;      // silences while it played, when listened to
    double nejdelsiMezeraMs = NAN;
    // CPU (client + sound server + X server) from the start, or from the key that plays, to the start of
    // the measured span, in ms: what starting costs, outside the figures per second.
    double startCpuMs = NAN;
    double tichoPredMs = NAN; // after a pause or before the cued song: the silence before the key
    double CelkemMsZaS() const { return klientMsZaS + serverMsZaS; }
};

// From the first sound, the window and the last key to the start of the measured span.
constexpr int UstaleniMs = 1500;
// The span of the players whose CPU is no goal's.
constexpr int VedlejsichSekund = 2;

// The X server's watcher, when the benchmark has an X server.
TXOkna* g_x = nullptr;

// After F5 has been heard: the key of a later start, and the time from it to its first sound (NAN for
// none, or when the monitor had not been silent for half a second before the key: then the key would only
// be measured against a song that went on). P: paused a second into the song, started again a second
// later (Audacious pauses and goes on with Ctrl+comma); the keys go to the window that plays, given the
// focus first. Space: the setlist's first song (short) has ended and the next one is cued.
void DalsiKlavesaKeZvuku(TPosluchac& posluchac, const QString& klavesa, bool audacious, uint32_t okno,
                         TMereni& mereni) {
    const bool pauza = klavesa == QStringLiteral("P");
    const QList<uint32_t> klavesaPauzy =
        audacious ? QList<uint32_t>{TXOkna::Ctrl, TXOkna::Carka} : QList<uint32_t>{TXOkna::P};
    if (pauza) {
        Pockat(1000);
        Aktivovat(okno);
        // A player busy with its start may miss the key (Audacious now and then does): pressed again
        // until the recording has been silent since half a second after it.
        for (int pokus = 0; pokus < 3; ++pokus) {
            const double stisknuto = g_x->Stisknout(klavesaPauzy);
            Pockat(1000);
            if (posluchac.PosledniZvukMs() < stisknuto + 500)
                break;
        }
    } else {
        // The first song (1.5 s) ends and the cue shows.
        Pockat(2500);
    }
    // From when the key went to the X server, as F5 is.
    const double od = g_x->Stisknout(pauza ? klavesaPauzy : QList<uint32_t>{TXOkna::Mezernik});
    posluchac.Cekat(od);
    for (int i = 0; i < 1000 && !posluchac.PrvniZvukMs(); ++i)
        Pockat(2);
    mereni.tichoPredMs = posluchac.TichoPredMs();
    mereni.zvukMs =
        posluchac.PrvniZvukMs() && mereni.tichoPredMs >= 500 ? *posluchac.PrvniZvukMs() - od : NAN;
}

TMereni Zmerit(const TPrehravac& prehravac, qint64 serverPid, int sekund, qint64 xPid = 0) {
    TMereni mereni;
    std::optional<TPosluchac> posluchac;
    if (prehravac.druh != TDruh::HoleOkno)
        posluchac.emplace();
    QProcess proces;
    proces.setStandardOutputFile(QProcess::nullDevice());
    proces.setStandardErrorFile(QProcess::nullDevice());
    if (!prehravac.slozka.isEmpty()) {
        // Audacious keeps its playlist and settings in the user's folders: every start gets new empty ones.
        static int starty = 0;
        const QString domov = QStringLiteral("%1/%2").arg(prehravac.slozka).arg(++starty);
        QProcessEnvironment prostredi = QProcessEnvironment::systemEnvironment();
        prostredi.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        for (const auto& [promenna, podslozka] :
             {std::pair{"HOME", "home"}, std::pair{"XDG_CONFIG_HOME", "config"},
              std::pair{"XDG_CACHE_HOME", "cache"}, std::pair{"XDG_DATA_HOME", "data"}}) {
            QDir().mkpath(domov + u'/' + QLatin1String(podslozka));
            prostredi.insert(QLatin1String(promenna), domov + u'/' + QLatin1String(podslozka));
        }
        proces.setProcessEnvironment(prostredi);
    }
    const QString program = prehravac.prikaz.first();
    // The player's CPU with the sound server's and the X server's, so far.
    qint64 pid = 0;
    const auto cpuVse = [&] {
        return (pid > 0 ? CpuMs(pid) : 0) + CpuMs(serverPid) + (xPid > 0 ? CpuMs(xPid) : 0);
    };
    double startCpu = cpuVse();
    const double start = TedMs();
    if (posluchac)
        posluchac->Cekat(start);
    proces.start(program, prehravac.prikaz.mid(1));
    if (!proces.waitForStarted(5000)) {
        std::fprintf(stderr, "cannot start %s\n", qPrintable(program));
        return mereni;
    }
    pid = proces.processId();
    const auto vzdat = [&](const char* proc) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(prehravac.nazev), proc);
        proces.kill();
        proces.waitForFinished(3000);
        return mereni;
    };
    double odMs = start;
    // When the window that shows the playing song was there (mapped and exposed): the player's for the
    // program, the only one for the others.
    double oknoHraje = NAN;
    uint32_t hraje = 0;
    if (prehravac.druh != TDruh::Zvuk) {
        const std::optional<TXOkna::TOkno> okno = CekatNaOkno(*g_x, pid, 0, 15000);
        if (!okno)
            return vzdat("no window");
        mereni.oknoMs = okno->vystaveno - start;
        oknoHraje = okno->vystaveno;
        hraje = okno->id;
        if (prehravac.druh == TDruh::Program || prehravac.druh == TDruh::Audacious) {
            // Idle first, as a user would look before pressing: the program opens the selected song ahead.
            Pockat(1000);
            // F5 in the main window opens the maximized player, which plays the selected song; Ctrl+Return
            // plays Audacious's.
            Aktivovat(okno->id);
            Pockat(200);
            startCpu = cpuVse();
            odMs = g_x->Stisknout(prehravac.druh == TDruh::Program
                                      ? QList<uint32_t>{TXOkna::F5}
                                      : QList<uint32_t>{TXOkna::Ctrl, TXOkna::Enter});
            if (std::isnan(odMs))
                return vzdat("the key is not on the keyboard");
            posluchac->Cekat(odMs);
        }
    }
    double ustaleni = oknoHraje;
    if (posluchac) {
        for (int i = 0; i < 1000 && !posluchac->PrvniZvukMs(); ++i)
            Pockat(10);
        if (!posluchac->PrvniZvukMs())
            return vzdat("no sound");
        mereni.zvukMs = *posluchac->PrvniZvukMs() - odMs;
        ustaleni =
            std::isnan(ustaleni) ? *posluchac->PrvniZvukMs() : std::max(ustaleni, *posluchac->PrvniZvukMs());
        if (prehravac.druh == TDruh::Program) {
            const std::optional<TXOkna::TOkno> hrac = CekatNaOkno(*g_x, pid, 1, 10000);
            if (!hrac)
                return vzdat("no player window");
            ustaleni = std::max(ustaleni, hrac->vystaveno);
            hraje = hrac->id;
        }
        if (!prehravac.klavesa.isEmpty()) {
            DalsiKlavesaKeZvuku(*posluchac, prehravac.klavesa, prehravac.druh == TDruh::Audacious, hraje,
                                mereni);
            if (std::isnan(mereni.zvukMs))
                std::fprintf(stderr, "%s: no sound after the key, or no silence before it (%.0f ms)\n",
                             qPrintable(prehravac.nazev), mereni.tichoPredMs);
            ustaleni = std::max(ustaleni, TedMs());
        }
        if (!prehravac.klavesy.isEmpty()) {
            QProcess xdotool;
            xdotool.start("xdotool", QStringList{"key"} + prehravac.klavesy);
            xdotool.waitForFinished(3000);
            ustaleni = std::max(ustaleni, TedMs());
        }
        // The recorder asks the sink for short latencies, which would cost the sound server more than some
        // players do: it leaves before they are measured, and a recorder that asks for a second listens
        // for gaps instead.
        posluchac.reset();
        if (prehravac.poslouchat) {
            posluchac.emplace(1000);
            posluchac->Cekat(0);
        }
    }
    // Every player is measured in its steady state alike: from a fixed time after its first sound, its
    // window and its last key, so that building the window or going full screen is not counted per second.
    Pockat(std::max(0, int(ustaleni + UstaleniMs - TedMs())));
    const double klient0 = CpuMs(pid);
    const double server0 = CpuMs(serverPid);
    const double x0 = xPid > 0 ? CpuMs(xPid) : NAN;
    mereni.startCpuMs = klient0 + server0 + (xPid > 0 ? x0 : 0) - startCpu;
    const double od = TedMs();
    Pockat(sekund * 1000);
    const double trvaniS = (TedMs() - od) / 1000;
    mereni.klientMsZaS = (CpuMs(pid) - klient0) / trvaniS;
    mereni.serverMsZaS = (CpuMs(serverPid) - server0) / trvaniS;
    mereni.xMsZaS = xPid > 0 ? (CpuMs(xPid) - x0) / trvaniS : NAN;
    mereni.pametMiB = PametMiB(pid, "status", "VmHWM:");
    mereni.pssMiB = PametMiB(pid, "smaps_rollup", "Pss:");
    if (posluchac) {
        mereni.mezer = posluchac->Mezer();
        mereni.nejdelsiMezeraMs = posluchac->NejdelsiMezeraMs();
    }
    if (proces.state() != QProcess::Running)
        std::fprintf(stderr, "%s ended before its time was up\n", qPrintable(prehravac.nazev));
    proces.terminate();
    if (!proces.waitForFinished(3000)) {
        proces.kill();
        proces.waitForFinished(3000);
    }
    return mereni;
}

const QString DveOkna = QStringLiteral("bare Qt, two windows with text");
const QString MenuStrom = QStringLiteral("bare Qt, a menu and a tree");
const QString AudaciousPauza = QStringLiteral("Audacious, pause");

} // namespace

int main(int argc, char** argv) {
    QCoreApplication aplikace(argc, argv);
    TedMs();
    const QStringList argumenty = aplikace.arguments();
    if (argumenty.size() == 4 && argumenty[1] == "hrat")
        UkoncitProces(Hrat(argumenty[2], argumenty[3].toInt()));

    QString pisen;
    QString wav;
    qint64 serverPid = 0;
    qint64 xPid = 0;
    int behu = 5;
    int sekund = 30;
    QString predJmeno; // the name the code before was given with --device and --program
    QList<TPrehravac> prehravace;
    for (int i = 1; i + 1 < argumenty.size(); i += 2) {
        const QString& klic = argumenty[i];
        const QString& hodnota = argumenty[i + 1];
        const QString jmeno = hodnota.section('=', 0, 0);
        const QString cesta = hodnota.section('=', 1);
        if (klic == "--song")
            pisen = hodnota;
        else if (klic == "--wav")
            wav = hodnota;
        else if (klic == "--server-pid")
            serverPid = hodnota.toLongLong();
        else if (klic == "--x-pid")
            xPid = hodnota.toLongLong();
        else if (klic == "--before")
            predJmeno = hodnota;
        else if (klic == "--runs")
            behu = hodnota.toInt();
        else if (klic == "--seconds")
            sekund = hodnota.toInt();
        else if (klic == "--device")
            prehravace.append(
                {QStringLiteral("device alone, ") + jmeno, {cesta, "hrat", QString(), "36000"}});
        else if (klic == "--program") {
            QFile klavesy(cesta + "/klavesy");
            const QStringList seznam =
                klavesy.open(QIODevice::ReadOnly)
                    ? QString::fromUtf8(klavesy.readAll()).split(' ', Qt::SkipEmptyParts)
                    : QStringList();
            const auto obsah = [&cesta](const char* nazev) {
                QFile soubor(cesta + '/' + QLatin1String(nazev));
                return soubor.open(QIODevice::ReadOnly) ? QString::fromUtf8(soubor.readAll()).trimmed()
                                                        : QString();
            };
            const QString dalsi = obsah("argumenty");
            prehravace.append({QStringLiteral("program, ") + jmeno,
                               QStringList{cesta + "/Kalvora"} + dalsi.split(' ', Qt::SkipEmptyParts),
                               TDruh::Program, seznam, QFile::exists(cesta + "/poslouchat"),
                               obsah("klavesa")});
        } else if (klic == "--bare")
            prehravace.append({QStringLiteral("bare Qt, maximized window"), {hodnota}, TDruh::HoleOkno});
        else if (klic == "--bare-two-windows")
            prehravace.append({DveOkna, {hodnota, QStringLiteral("--dve-okna")}, TDruh::HoleOkno});
        else if (klic == "--bare-menu-tree")
            prehravace.append({MenuStrom, {hodnota, QStringLiteral("--menu-strom")}, TDruh::HoleOkno});
        else if (klic == "--audacious") {
            prehravace.append({QStringLiteral("Audacious (its window)"),
                               {"audacious", "-e"},
                               TDruh::Audacious,
                               {},
                               false,
                               {},
                               hodnota});
            prehravace.append(
                {AudaciousPauza, {"audacious", "-e"}, TDruh::Audacious, {}, false, "P", hodnota});
        }
    }
    if (pisen.isEmpty() || wav.isEmpty() || serverPid <= 0) {
        std::fprintf(stderr, "usage: see the head of bench/bench_media.cpp\n");
        return 2;
    }
    for (TPrehravac& prehravac : prehravace) {
        if (prehravac.prikaz.size() == 4)
            prehravac.prikaz[2] = pisen;
        if (prehravac.druh == TDruh::Audacious)
            prehravac.prikaz.append(pisen);
        // The device alone, the bare windows, the later keys and the gaps are there for other figures.
        prehravac.vedlejsi = prehravac.druh == TDruh::HoleOkno || prehravac.prikaz.size() == 4 ||
                             !prehravac.klavesa.isEmpty() || prehravac.poslouchat;
    }
    std::optional<TXOkna> x;
    if (!qEnvironmentVariableIsEmpty("DISPLAY")) {
        x.emplace([] { return TedMs(); });
        if (!x->Pripojeno()) {
            std::fprintf(stderr, "cannot connect to the X server\n");
            return 2;
        }
        g_x = &*x;
    }
    for (const TPrehravac& prehravac : prehravace)
        if (prehravac.druh != TDruh::Zvuk && !g_x) {
            std::fprintf(stderr, "%s needs an X server (DISPLAY)\n", qPrintable(prehravac.nazev));
            return 2;
        }
    prehravace.prepend({QStringLiteral("paplay (decoded WAV)"), {"paplay", wav}});
    prehravace.prepend({QStringLiteral("mpg123 -o pulse"), {"mpg123", "-q", "-o", "pulse", pisen}});

    QTextStream out(stdout);
    out << QStringLiteral("load average at the start: %1\n").arg(Zatizeni()) << Qt::flush;
    // A null sink that has never played sleeps for about a second before its first stream is heard,
    // whoever plays it; a short unmeasured run wakes it, so every player starts on the same footing.
    Zmerit({QStringLiteral("warm-up"), {"mpg123", "-q", "-o", "pulse", pisen}}, serverPid, 2);

    QMap<QString, QList<TMereni>> vysledky;
    QList<QMap<QString, TMereni>> behy;
    for (int beh = 0; beh < behu; ++beh) {
        QList<TPrehravac> poradi = prehravace;
        if (beh % 2)
            std::reverse(poradi.begin(), poradi.end());
        QMap<QString, TMereni> tento;
        const double zacatekBehu = TedMs();
        for (const TPrehravac& prehravac : poradi) {
            const TMereni mereni = Zmerit(
                prehravac, serverPid, prehravac.vedlejsi ? std::min(sekund, VedlejsichSekund) : sekund, xPid);
            out << QStringLiteral(
                       "run %1 %2: client %3 + server %4 + X %7 ms/s, start-up %11 ms, peak %5 MiB, "
                       "PSS %9 MiB, to sound %6 ms%12, to window %10 ms%8\n")
                       .arg(beh + 1)
                       .arg(prehravac.nazev)
                       .arg(mereni.klientMsZaS, 0, 'f', 2)
                       .arg(mereni.serverMsZaS, 0, 'f', 2)
                       .arg(mereni.pametMiB, 0, 'f', 1)
                       .arg(mereni.zvukMs, 0, 'f', 0)
                       .arg(mereni.xMsZaS, 0, 'f', 2)
                       .arg(mereni.mezer < 0 ? QString()
                                             : QStringLiteral(", %1 silences, longest %2 ms")
                                                   .arg(mereni.mezer)
                                                   .arg(mereni.nejdelsiMezeraMs, 0, 'f', 1))
                       .arg(mereni.pssMiB, 0, 'f', 1)
                       .arg(mereni.oknoMs, 0, 'f', 0)
                       .arg(mereni.startCpuMs, 0, 'f', 1)
                       .arg(std::isnan(mereni.tichoPredMs) ? QString()
                                                           : QStringLiteral(" (silent %1 ms before the key)")
                                                                 .arg(mereni.tichoPredMs, 0, 'f', 0))
                << Qt::flush;
            tento[prehravac.nazev] = mereni;
            vysledky[prehravac.nazev].append(mereni);
            Pockat(300);
        }
        out << QStringLiteral("run %1 took %2 s, load average %3\n")
                   .arg(beh + 1)
                   .arg((TedMs() - zacatekBehu) / 1000, 0, 'f', 0)
                   .arg(Zatizeni())
            << Qt::flush;
        behy.append(tento);
    }

    const QString mpg123 = prehravace[0].nazev;
    const QString paplay = prehravace[1].nazev;
    const QString hole = QStringLiteral("bare Qt, maximized window");
    const auto pomery = [&](const QString& nazev, const QString& vuci, auto hodnota) {
        QList<double> pomer;
        for (const auto& beh : behy)
            if (beh.contains(nazev) && beh.contains(vuci))
                pomer.append(hodnota(beh[nazev]) / hodnota(beh[vuci]));
        return Souhrn(pomer);
    };
    const auto pamet = [](const TMereni& m) {
        return m.pametMiB;
    };
    const auto zvuk = [](const TMereni& m) {
        return m.zvukMs;
    };

    out << QStringLiteral("\n%1 runs; median [min–max]\n").arg(behu);
    const QString audacious = QStringLiteral("Audacious (its window)"); // from Ctrl+Return
    const auto sX = [](const TMereni& m) {
        return m.CelkemMsZaS() + (std::isnan(m.xMsZaS) ? 0 : m.xMsZaS);
    };
    const auto pss = [](const TMereni& m) {
        return m.pssMiB;
    };
    const auto okno = [](const TMereni& m) {
        return m.oknoMs;
    };
    // A ratio against a player of the run, or "-" where there is no such player or figure.
    const auto pomer = [&](const TPrehravac& prehravac, const QString& vuci, auto hodnota, int mist) {
        return vysledky.contains(vuci) ? Text(pomery(prehravac.nazev, vuci, hodnota), mist)
                                       : QStringLiteral("-");
    };
    const auto souhrn = [&](const TPrehravac& prehravac, auto hodnota, int mist) {
        QList<double> h;
        for (const TMereni& m : vysledky[prehravac.nazev])
            h.append(hodnota(m));
        return Text(Souhrn(h), mist);
    };
    out << QStringLiteral(
        "CPU while playing (client + sound server + X server) and the time to the first sound:\n"
        "| player | CPU ms/s | client | server | X | × mpg123 | × paplay | to first sound ms | "
        "× mpg123 | × Audacious | start-up CPU ms |\n|---|---|---|---|---|---|---|---|---|---|---|\n");
    for (const TPrehravac& prehravac : prehravace)
        out << QStringLiteral("| %1 | %2 | %3 | %4 | %5 | %6 | %7 | %8 | %9 | %10 | %11 |\n")
                   .arg(prehravac.nazev, souhrn(prehravac, sX, 2),
                        souhrn(
                            prehravac, [](const TMereni& m) { return m.klientMsZaS; }, 2),
                        souhrn(
                            prehravac, [](const TMereni& m) { return m.serverMsZaS; }, 2),
                        souhrn(
                            prehravac, [](const TMereni& m) { return m.xMsZaS; }, 2),
                        pomer(prehravac, mpg123, sX, 2), pomer(prehravac, paplay, sX, 1),
                        souhrn(prehravac, zvuk, 0), pomer(prehravac, mpg123, zvuk, 2))
                   .arg(pomer(prehravac, audacious, zvuk, 2),
                        souhrn(
                            prehravac, [](const TMereni& m) { return m.startCpuMs; }, 1));
    out << QStringLiteral(
               "(CPU per s over %1 s from %2 ms after the first sound, the player's window and its "
               "last key; %3 s for the device alone, the bare windows, \"shifted\", \"pause\" and "
               "\"cued\"; start-up CPU: client + servers from the start, or the key that plays, to "
               "that span)\n")
               .arg(sekund)
               .arg(UstaleniMs)
               .arg(std::min(sekund, VedlejsichSekund));
    out << QStringLiteral(
        "\nMemory (peak resident VmHWM; PSS at the end of the run) and the start to the first "
        "window (mapped and exposed):\n| player | peak MiB | × Audacious | × bare Qt | PSS MiB | "
        "× Audacious | to window ms | × bare Qt, menu and tree |\n|---|---|---|---|---|---|---|---|\n");
    for (const TPrehravac& prehravac : prehravace)
        out << QStringLiteral("| %1 | %2 | %3 | %4 | %5 | %6 | %7 | %8 |\n")
                   .arg(prehravac.nazev, souhrn(prehravac, pamet, 1), pomer(prehravac, audacious, pamet, 2),
                        prehravac.druh == TDruh::Zvuk && !prehravac.nazev.startsWith("device")
                            ? QStringLiteral("-")
                            : pomer(prehravac, hole, pamet, 2),
                        souhrn(prehravac, pss, 1), pomer(prehravac, audacious, pss, 2),
                        souhrn(prehravac, okno, 0),
                        prehravac.druh == TDruh::Zvuk ? QStringLiteral("-")
                                                      : pomer(prehravac, MenuStrom, okno, 2));
    out << QStringLiteral(
        "(to first sound: from the start for mpg123, paplay and the device, from F5 in "
        "the main window for the program, from Ctrl+Return in its window for Audacious; from "
        "the second P (Audacious: Ctrl+comma) for \"pause\", from Space for \"cued\")\n");
    if (vysledky.contains(DveOkna)) {
        out << QStringLiteral("for information, peak memory against %1:").arg(DveOkna);
        for (const TPrehravac& prehravac : prehravace)
            if (prehravac.druh == TDruh::Program)
                out << QStringLiteral(" %1 %2;").arg(prehravac.nazev,
                                                     Text(pomery(prehravac.nazev, DveOkna, pamet), 2));
        out << '\n';
    }

    // What the timed lyrics add, the sound server and the X server counted, per run against mpg123.
    const QString bez = QStringLiteral("program, untimed");
    const QString sCasy = QStringLiteral("program, timed");
    if (vysledky.contains(bez) && vysledky.contains(sCasy) && xPid > 0) {
        QList<double> pridano, pomer;
        for (const auto& beh : behy) {
            if (!beh.contains(bez) || !beh.contains(sCasy) || !beh.contains(mpg123))
                continue;
            const double rozdil =
                beh[sCasy].CelkemMsZaS() + beh[sCasy].xMsZaS - (beh[bez].CelkemMsZaS() + beh[bez].xMsZaS);
            pridano.append(rozdil);
            pomer.append(rozdil / beh[mpg123].CelkemMsZaS());
        }
        QList<double> xBez, xSCasy;
        for (const TMereni& m : vysledky[bez])
            xBez.append(m.xMsZaS);
        for (const TMereni& m : vysledky[sCasy])
            xSCasy.append(m.xMsZaS);
        out << QStringLiteral("\nX server CPU ms/s: untimed %1, timed %2\n")
                   .arg(Text(Souhrn(xBez), 2), Text(Souhrn(xSCasy), 2));
        out << QStringLiteral("timed lyrics add %1 ms/s (program + sound server + X server) = %2 × mpg123 "
                              "(the limit is 0.5×)\n")
                   .arg(Text(Souhrn(pridano), 2), Text(Souhrn(pomer), 2));
    }
    // The key shifted: the stretcher's cost against the same full-screen timed player unshifted and
    // against mpg123, the sound server and the X server counted, and whether it kept up.
    const QString cely = QStringLiteral("program, fullscreen");
    const QString posunuty = QStringLiteral("program, shifted");
    if (vysledky.contains(cely) && vysledky.contains(posunuty)) {
        QList<double> pridano;
        for (const auto& beh : behy)
            if (beh.contains(cely) && beh.contains(posunuty))
                pridano.append(sX(beh[posunuty]) - sX(beh[cely]));
        out << QStringLiteral("\nkey shifted (full screen, timed lyrics): %1 × the unshifted, %2 × mpg123; "
                              "the shift adds %3 ms/s\n")
                   .arg(Text(pomery(posunuty, cely, sX), 2), Text(pomery(posunuty, mpg123, sX), 2),
                        Text(Souhrn(pridano), 2));
        for (const QString& nazev : {cely, posunuty}) {
            if (std::none_of(vysledky[nazev].cbegin(), vysledky[nazev].cend(),
                             [](const TMereni& m) { return m.mezer >= 0; }))
                continue;
            int mezer = 0;
            double nejdelsi = 0;
            for (const TMereni& m : vysledky[nazev]) {
                mezer += std::max(m.mezer, 0);
                if (!std::isnan(m.nejdelsiMezeraMs))
                    nejdelsi = std::max(nejdelsi, m.nejdelsiMezeraMs);
            }
            out << QStringLiteral("%1: %2 silences of 3 ms or more in all runs, the longest %3 ms\n")
                       .arg(nazev)
                       .arg(mezer)
                       .arg(nejdelsi, 0, 'f', 1);
        }
    }

    // Every goal as a ratio within the run, and the same for the code before where it was measured.
    out << QStringLiteral("\nGoals, as ratios within each run, median [min–max]:\n");
    const auto cil = [&](const QString& popis, const QString& nazev, const QString& predNazev, auto hodnota,
                         int mist, const QString& jednotka, const QList<QString>& vuci, const QString& meze) {
        for (const QString& kdo : {nazev, predNazev}) {
            if (kdo.isEmpty() || !vysledky.contains(kdo))
                continue;
            QList<double> h;
            for (const TMereni& m : vysledky[kdo])
                h.append(hodnota(m));
            QString radek =
                QStringLiteral("- %1, %2: %3 %4").arg(popis, kdo, Text(Souhrn(h), mist), jednotka);
            for (const QString& v : vuci)
                radek += QStringLiteral(", × %1 %2")
                             .arg(v, vysledky.contains(v) ? Text(pomery(kdo, v, hodnota), 2)
                                                          : QStringLiteral("-"));
            out << radek
                << QStringLiteral(" (goal: %1)\n")
                       .arg(kdo == nazev ? meze : QStringLiteral("the code before"));
        }
    };
    const QString pred = predJmeno.isEmpty() ? QString() : QStringLiteral("program, ") + predJmeno;
    const auto predS = [&](const QString& pripona) {
        return pred.isEmpty() ? QString() : pred + pripona;
    };
    for (const char* druh : {"now", "untimed", "timed"})
        cil(QStringLiteral("key to first sound, F5"), QStringLiteral("program, ") + QLatin1String(druh),
            druh == std::string_view("now") ? pred : QString(), zvuk, 0, "ms", {audacious, mpg123},
            QStringLiteral("≤ 20 ms, ≤ 1 × Audacious"));
    cil(QStringLiteral("key to first sound, the cued song"), QStringLiteral("program, cued"), predS("-cued"),
        zvuk, 0, "ms", {audacious, mpg123}, QStringLiteral("≤ 20 ms, ≤ 1 × Audacious"));
    cil(QStringLiteral("key to first sound, P after a pause"), QStringLiteral("program, pause"),
        predS("-pause"), zvuk, 0, "ms", {AudaciousPauza, audacious, mpg123},
        QStringLiteral("≤ 20 ms, ≤ 1 × Audacious"));
    cil(QStringLiteral("CPU while playing, maximized, short plain lyrics"), QStringLiteral("program, now"),
        pred, sX, 2, "ms/s", {mpg123}, QStringLiteral("≤ 0.25 × mpg123"));
    for (const char* druh : {"untimed", "timed", "fullscreen"})
        cil(QStringLiteral("CPU while playing, %1 lyrics").arg(QLatin1String(druh)),
            QStringLiteral("program, ") + QLatin1String(druh), QString(), sX, 2, "ms/s", {mpg123},
            QStringLiteral("≤ 0.25 × mpg123"));
    cil(QStringLiteral("peak memory (VmHWM)"), QStringLiteral("program, now"), pred, pamet, 1, "MiB",
        {audacious}, QStringLiteral("≤ 1 × Audacious"));
    cil(QStringLiteral("start to the main window"), QStringLiteral("program, now"), pred, okno, 0, "ms",
        {MenuStrom}, QStringLiteral("≤ 1.05 × bare Qt, a menu and a tree"));
    out << QStringLiteral("load average at the end: %1\n").arg(Zatizeni());
    return 0;
}
