#pragma once

#include "hlasitost/Mereni.h"
#include "media/MediaPrehravac.h"

class TPametHlasitosti;

// Songs are played at one loudness, and never louder than a true peak just under full scale: the gain is
// lowered for a song whose peak would pass it, so nothing clips without a limiter.
inline constexpr double CilovaHlasitost = -16.0; // LUFS
inline constexpr double NejvyssiSpicka = -1.0;   // dBTP
// An unmeasured song is estimated from its start.
inline constexpr qint64 VzorkuOdhadu = qint64(TZdrojZvuku::Vzorkovani) * 10;

// The gain in dB that brings the song to the target; 0 for silence, which stays silent.
double ZesileniVyrovnani(const THlasitostSkladby& hlasitost);

// The gain for the song of the file soubor, whose sound zdroj gives: its measure from pamet when it was
// measured as the file is now, else an estimate from its first VzorkuOdhadu samples, read from zdroj,
// which is sought back to where it was.
double ZesileniSkladby(const QString& soubor, TZdrojZvuku& zdroj, const TPametHlasitosti& pamet);

// Puts a gain node of zesileni dB in front of the nodes that otevirani builds, for this song alone.
void PridatZesileni(TMediaPrehravac::TOtevirani& otevirani, double zesileni);
