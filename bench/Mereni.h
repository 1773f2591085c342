#pragma once

// What the benchmarks that watch other programs share: one clock, waiting with the event loop running
// (so that recorders and the X watcher go on), figures as median [min–max], the windows of a process.

#include "XOkna.h"

#include <QList>
#include <QString>

#include <optional>

// Milliseconds on the benchmark's clock, which starts at the first call.
double TedMs();
// Runs the event loop for the time.
void Pockat(int ms);

struct TSouhrn {
    double median = NAN;
    double min = NAN;
    double max = NAN;
};
// Leaves out the missing figures (NAN).
TSouhrn Souhrn(QList<double> hodnoty);
QString Text(const TSouhrn& s, int mist);
// The load average over 1, 5 and 15 minutes.
QString Zatizeni();

// The n-th window (from 0) of the process, once it has been mapped and exposed, within the time.
std::optional<TXOkna::TOkno> CekatNaOkno(const TXOkna& x, qint64 pid, int kolikate = 0, int ms = 20000);
// Gives the window the focus, as a click on it would; returns once the window manager has.
void Aktivovat(uint32_t okno);
