// Plays a long MP3 into the sound server with our playback device and with `mpg123 -o pulse`, one after
// the other, each for the same time, while parec records the null sink's monitor. Prints for each the
// CPU time per second of playback, the peak memory and the time to the first sound, and our figures
// against mpg123's; the same process idle without a song shows what Qt itself costs. Run by bench/media.sh,
// which makes the song and starts a private sound server.

#include "media/MediaPrehravac.h"
#include "media/Ukonceni.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTextStream>
#include <QTimer>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <optional>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char** environ;

namespace {

double TedMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// The child: opens the song, plays it for the given seconds, closes it. Tells the driver when it opened.
int Hrat(const QString& soubor, int sekund) {
    TMediaPrehravac prehravac;
    prehravac.NastavitNazevSouboru(soubor);
    std::printf("otevreni %.3f\n", TedMs());
    std::fflush(stdout);
    prehravac.Otevrit();
    prehravac.Prehrat();
    QTimer::singleShot(sekund * 1000, &prehravac, [&prehravac] {
        prehravac.Zavrit();
        QCoreApplication::quit();
    });
    return QCoreApplication::exec();
}

// The same process with Qt loaded and nothing played: what the device adds is measured against it.
int Nehrat(int sekund) {
    QTimer::singleShot(sekund * 1000, [] { QCoreApplication::quit(); });
    return QCoreApplication::exec();
}

// The peak resident memory of a running process. Read from /proc rather than from wait4: a child that
// posix_spawn starts inherits its parent's peak up to the exec, and that would count the benchmark too.
double SpickaPametiMiB(pid_t pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& radek : status.readAll().split('\n'))
        if (radek.startsWith("VmHWM:"))
            return radek.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

// Records the sink's monitor and tells when the first sound after a moment reached it.
class TPosluchac {
public:
    TPosluchac() {
        QObject::connect(&m_parec, &QProcess::readyReadStandardOutput, &m_parec, [this] { Prijmout(); });
        m_parec.start("parec", {"-d", "test_sink.monitor", "--format=s16le", "--rate=44100", "--channels=2",
                                "--raw", "--latency-msec=20"});
        m_parec.waitForStarted(5000);
    }
    ~TPosluchac() {
        m_parec.terminate();
        m_parec.waitForFinished(3000);
    }
    void Cekat(double odMs) {
        m_odMs = odMs;
        m_prvniZvukMs.reset();
    }
    std::optional<double> PrvniZvukMs() const { return m_prvniZvukMs; }

private:
    void Prijmout() {
        const QByteArray data = m_parec.readAllStandardOutput();
        const double ted = TedMs();
        const auto* vzorky = reinterpret_cast<const qint16*>(data.constData());
        const qint64 pocet = data.size() / 4;
        // The sample i of this chunk reached the monitor no later than now minus the rest of the chunk.
        for (qint64 i = 0; i < pocet && !m_prvniZvukMs; ++i) {
            const double cas = ted - (pocet - i) * 1000.0 / 44100;
            if (cas >= m_odMs && std::abs(vzorky[2 * i]) > 300)
                m_prvniZvukMs = cas;
        }
    }
    QProcess m_parec;
    double m_odMs = 1e300;
    std::optional<double> m_prvniZvukMs;
};

struct TVysledek {
    QString nazev;
    double cpuMsZaSekundu = 0;
    double pametMiB = 0;
    double prvniZvukOdStartuMs = NAN;
    double prvniZvukOdOtevreniMs = NAN;
};

// Starts a player, lets it play for `sekund` (then stops it if it is still running), and measures it.
TVysledek Zmerit(TPosluchac& posluchac, const QString& nazev, QStringList prikaz, int sekund, bool zastavit) {
    TVysledek vysledek{nazev};
    int roura[2];
    if (pipe(roura) != 0)
        return vysledek;
    posix_spawn_file_actions_t akce;
    posix_spawn_file_actions_init(&akce);
    posix_spawn_file_actions_adddup2(&akce, roura[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&akce, roura[0]);
    std::vector<QByteArray> argumenty;
    for (const QString& a : prikaz)
        argumenty.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& a : argumenty)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const double start = TedMs();
    posluchac.Cekat(start);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], &akce, nullptr, argv.data(), environ) != 0) {
        std::fprintf(stderr, "cannot start %s\n", argv[0]);
        return vysledek;
    }
    posix_spawn_file_actions_destroy(&akce);
    ::close(roura[1]);

    QByteArray vystup;
    rusage zdroje{};
    int stav = 0;
    bool skoncil = false;
    QTimer hodiny;
    QObject::connect(&hodiny, &QTimer::timeout, &hodiny, [&] {
        char blok[256];
        vysledek.pametMiB = qMax(vysledek.pametMiB, SpickaPametiMiB(pid));
        if (TedMs() - start > sekund * 1000.0 + 100 && zastavit)
            ::kill(pid, SIGTERM);
        if (wait4(pid, &stav, WNOHANG, &zdroje) == pid) {
            skoncil = true;
            ssize_t n;
            while ((n = ::read(roura[0], blok, sizeof blok)) > 0)
                vystup.append(blok, n);
            QCoreApplication::exit();
        }
    });
    hodiny.start(20);
    QCoreApplication::exec();
    ::close(roura[0]);
    if (!skoncil)
        return vysledek;
    const double cpuMs = zdroje.ru_utime.tv_sec * 1e3 + zdroje.ru_utime.tv_usec / 1e3 +
                         zdroje.ru_stime.tv_sec * 1e3 + zdroje.ru_stime.tv_usec / 1e3;
    vysledek.cpuMsZaSekundu = cpuMs / sekund;
    if (const auto zvuk = posluchac.PrvniZvukMs()) {
        vysledek.prvniZvukOdStartuMs = *zvuk - start;
        const qsizetype i = vystup.indexOf("otevreni ");
        if (i >= 0)
            vysledek.prvniZvukOdOtevreniMs = *zvuk - vystup.mid(i + 9).split('\n').first().toDouble();
    }
    return vysledek;
}

void Pockat(int ms) {
    QTimer::singleShot(ms, [] { QCoreApplication::exit(); });
    QCoreApplication::exec();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication aplikace(argc, argv);
    const QStringList argumenty = aplikace.arguments();
    if (argumenty.size() == 4 && argumenty[1] == "hrat")
        UkoncitProces(Hrat(argumenty[2], argumenty[3].toInt()));
    if (argumenty.size() == 3 && argumenty[1] == "nehrat")
        return Nehrat(argumenty[2].toInt());
    if (argumenty.size() != 3) {
        std::fprintf(stderr, "usage: %s SONG.mp3 SECONDS\n", argv[0]);
        return 2;
    }
    const QString soubor = argumenty[1];
    const int sekund = argumenty[2].toInt();

    TPosluchac posluchac;
    Pockat(500);
    // A null sink that has never played sleeps for about a second before its first stream is heard,
    // whoever plays it; a short unmeasured run wakes it, so both players start on the same footing.
    Zmerit(posluchac, "warm-up", {"mpg123", "-q", "-o", "pulse", soubor}, 2, true);
    Pockat(1000);
    const TVysledek nas =
        Zmerit(posluchac, "Kalvora (TMediaPrehravac)",
               {aplikace.applicationFilePath(), "hrat", soubor, QString::number(sekund)}, sekund, false);
    Pockat(1000);
    const TVysledek klid =
        Zmerit(posluchac, "  same process, no song",
               {aplikace.applicationFilePath(), "nehrat", QString::number(sekund)}, sekund, false);
    Pockat(1000);
    const TVysledek mpg123 =
        Zmerit(posluchac, "mpg123 -o pulse", {"mpg123", "-q", "-o", "pulse", soubor}, sekund, true);

    QTextStream out(stdout);
    out << QString("%1 s of playback each, same song, same sound server\n").arg(sekund);
    out << QString("%1 %2 %3 %4 %5\n")
               .arg("player", -28)
               .arg("CPU ms per s", 13)
               .arg("peak RSS MiB", 13)
               .arg("start->sound ms", 16)
               .arg("open->sound ms", 15);
    const auto ms = [](double hodnota) {
        return std::isnan(hodnota) ? QString("-") : QString::number(hodnota, 'f', 0);
    };
    for (const TVysledek& v : {nas, klid, mpg123})
        out << QString("%1 %2 %3 %4 %5\n")
                   .arg(v.nazev, -28)
                   .arg(v.cpuMsZaSekundu, 13, 'f', 2)
                   .arg(v.pametMiB, 13, 'f', 1)
                   .arg(ms(v.prvniZvukOdStartuMs), 16)
                   .arg(ms(v.prvniZvukOdOtevreniMs), 15);
    out << QString("ratio Kalvora / mpg123: CPU %1, peak memory %2, start->sound %3\n")
               .arg(nas.cpuMsZaSekundu / mpg123.cpuMsZaSekundu, 0, 'f', 2)
               .arg(nas.pametMiB / mpg123.pametMiB, 0, 'f', 2)
               .arg(nas.prvniZvukOdStartuMs / mpg123.prvniZvukOdStartuMs, 0, 'f', 2);
    out << QString(
               "playback alone (Kalvora minus the same process with no song) / mpg123: CPU %1, memory %2\n")
               .arg((nas.cpuMsZaSekundu - klid.cpuMsZaSekundu) / mpg123.cpuMsZaSekundu, 0, 'f', 2)
               .arg((nas.pametMiB - klid.pametMiB) / mpg123.pametMiB, 0, 'f', 2);
    return 0;
}
