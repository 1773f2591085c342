/*
 * Gives the benchmarks one clock, a wait that keeps Qt's event loop turning, and helpers built on
 * the two. The window search polls snapshots from TXOkna and waits between looks, so timers and
 * process output handled by this thread go on meanwhile. A missing figure is NAN throughout.
 */
#include "Mereni.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTimer>

#include <algorithm>

double TedMs() {
    static const QElapsedTimer hodiny = [] {
        QElapsedTimer h;
        h.start();
        return h;
    }();
    return hodiny.nsecsElapsed() / 1e6;
}

void Pockat(int ms) {
    QTimer::singleShot(ms, [] { QCoreApplication::exit(); });
    QCoreApplication::exec();
}

// NANs go first because they break the ordering std::sort relies on. An even count averages the
// middle two, so 1, 2, 4, 10 give 3; an empty list gives all NAN, which Text shows as a dash.
TSouhrn Souhrn(QList<double> hodnoty) {
    hodnoty.removeIf([](double h) { return std::isnan(h); });
    if (hodnoty.isEmpty())
        return {};
    std::sort(hodnoty.begin(), hodnoty.end());
    const qsizetype n = hodnoty.size();
    const double median = n % 2 ? hodnoty[n / 2] : (hodnoty[n / 2 - 1] + hodnoty[n / 2]) / 2;
    return {median, hodnoty.first(), hodnoty.last()};
}

QString Text(const TSouhrn& s, int mist) {
    if (std::isnan(s.median))
        return QStringLiteral("-");
    return QStringLiteral("%1 [%2–%3]")
        .arg(s.median, 0, 'f', mist)
        .arg(s.min, 0, 'f', mist)
        .arg(s.max, 0, 'f', mist);
}

QString Zatizeni() {
    QFile soubor(QStringLiteral("/proc/loadavg"));
    if (!soubor.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    return QString::fromLatin1(soubor.readAll()).section(' ', 0, 2);
}

std::optional<TXOkna::TOkno> CekatNaOkno(const TXOkna& x, qint64 pid, int kolikate, int ms) {
    const double konec = TedMs() + ms;
    while (TedMs() < konec) {
        // A fresh copy each round, in mapping order, so kolikate 1 is the second window mapped.
        const QList<TXOkna::TOkno> okna = x.Okna(pid);
        if (okna.size() > kolikate && !std::isnan(okna[kolikate].vystaveno))
            return okna[kolikate];
        Pockat(1);
    }
    return std::nullopt;
}

void Aktivovat(uint32_t okno) {
    QProcess xdotool;
    xdotool.start("xdotool", {"windowactivate", "--sync", QString::number(okno)});
    xdotool.waitForFinished(5000);
}
