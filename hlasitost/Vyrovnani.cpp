/*
 * Works out one gain per song, from its cached measure or a short estimate, and puts it at the
 * head of the playback chain.
 */
#include "hlasitost/Vyrovnani.h"

#include "hlasitost/PametHlasitosti.h"
#include "media/UzelZesileni.h"

#include <algorithm>

namespace {

// Below the absolute gate nothing is loud: such a song is left as it is.
constexpr double HraniceTicha = -70.0;

} // namespace

double ZesileniVyrovnani(const THlasitostSkladby& hlasitost) {
    if (hlasitost.Lufs <= HraniceTicha)
        return 0;
    // The smaller gain wins: at -24 LUFS with a peak of -3 dB, 8 would reach the target, but only
    // 2 is given.
    return std::min(CilovaHlasitost - hlasitost.Lufs, NejvyssiSpicka - hlasitost.SpickaDb);
}

double ZesileniSkladby(const QString& soubor, TZdrojZvuku& zdroj, const TPametHlasitosti& pamet) {
    if (const std::optional<THlasitostSkladby> zmereno = pamet.Najit(soubor))
        return ZesileniVyrovnani(*zmereno);
    const qint64 odkud = zdroj.Vzorek();
    const std::optional<THlasitostSkladby> odhad = ZmeritZdroj(zdroj, VzorkuOdhadu);
    zdroj.Posunout(odkud);
    return odhad ? ZesileniVyrovnani(*odhad) : 0;
}

void PridatZesileni(TMediaPrehravac::TOtevirani& otevirani, double zesileni) {
    // The earlier builder is moved into the new one, so it still runs, after the gain node is
    // added.
    otevirani.Sestaveni = [zesileni, dalsi = std::move(otevirani.Sestaveni)](TRetezec& retezec) {
        retezec.Pridat(std::make_unique<TUzelZesileni>(zesileni));
        if (dalsi)
            dalsi(retezec);
    };
}
