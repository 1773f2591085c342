#pragma once

#include "common/Chyba.h"

#include <QString>
#include <QtGlobal>

#include <limits>

// Sound as the outputs play it: 44.1 kHz stereo, signed 16-bit. A sample here is one PCM frame (both
// channels), and positions are samples of the song's own time.
class TZdrojZvuku {
public:
    static constexpr int Vzorkovani = 44100;
    static constexpr int Kanalu = 2;
    static constexpr int BajtuNaVzorek = Kanalu * 2;

    virtual ~TZdrojZvuku() = default;

    // Fills data with whole samples; returns the bytes written, 0 only at the end.
    virtual qint64 Cist(char* data, qint64 maxBajtu) = 0;
    // To the sample vzorek of the song, within [0, length]; whatever the source held is dropped.
    virtual void Posunout(qint64 vzorek) = 0;
    // The song's sample that the next sample read carries: what the source holds inside is counted.
    virtual qint64 Vzorek() const = 0;
    // The song's length; it may shrink once, when a damaged file gives out before it.
    virtual qint64 DelkaVzorku() const = 0;
    // Nothing more to read.
    virtual bool JeNaKonci() const = 0;
    // Samples of the song that the source holds between what it took in and what it gives out.
    virtual qint64 Latence() const { return 0; }
    // Samples that Cist gives without waiting for costly work (a stretcher making them ahead); all of
    // them for a source that makes them as they are read.
    virtual qint64 Pripraveno() const { return std::numeric_limits<qint64>::max(); }
    // Samples of the song that one sample given out stands for: 1 at the song's own tempo, 0.8 at 80 %.
    virtual double Rychlost() const { return 1.0; }

    // Milliseconds that the first vzorky samples of a song of delkaVzorku samples last, rounded down
    // except at the end, so that a song played to its end is exactly as long as its length says.
    static qint64 VzorkyNaMs(qint64 vzorky, qint64 delkaVzorku);
};

// Why a song file cannot be opened: proc completes the sentence that names the file ("Soubor „…“ nelze
// otevřít: je poškozený."), duvod says the same in a sentence of its own.
TChyba ChybaOtevreniSkladby(const QString& soubor, const QString& proc, const QString& duvod);

// The song file soubor opened for a source to read, only a regular one and never waiting on it
// (OtevritBeznySoubor). Throws ChybaOtevreniSkladby when it is missing, a folder, or cannot be read.
int OtevritSouborSkladby(const QString& soubor);
