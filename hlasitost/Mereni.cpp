/*
 * Feeds 16-bit sound to libebur128 and reads back its loudness and true peak, neither below
 * NejnizsiUroven. ZmeritSoubor opens the source, ZmeritZdroj pulls blocks from it into Pridat, and
 * Vysledek is asked once at the end.
 */
#include "hlasitost/Mereni.h"

#include "formaty/OtevritZdroj.h"

#include <algorithm>
#include <cmath>
#include <ebur128.h>
#include <new>
#include <vector>

namespace {

// Samples read at a time: a tenth of a second.
constexpr qint64 Blok = 4410;

// Amplitude to decibels: 1.0 gives 0, 0.5 about −6.02. Zero has no logarithm, so it gets the
// floor.
double NaDecibely(double linearne) {
    return linearne > 0 ? std::max(NejnizsiUroven, 20 * std::log10(linearne)) : NejnizsiUroven;
}

} // namespace

struct TMereniHlasitosti::TStav {
    ebur128_state* Stav;
    ~TStav() { ebur128_destroy(&Stav); }
};

// The histogram keeps the memory flat for a song of any length; its steps of 0.1 LU are well within
// what evening out needs.
TMereniHlasitosti::TMereniHlasitosti() {
    ebur128_state* stav = ebur128_init(unsigned(TZdrojZvuku::Kanalu), unsigned(TZdrojZvuku::Vzorkovani),
                                       EBUR128_MODE_I | EBUR128_MODE_TRUE_PEAK | EBUR128_MODE_HISTOGRAM);
    if (!stav)
        throw std::bad_alloc();
    m_stav.reset(new TStav{stav});
}

TMereniHlasitosti::~TMereniHlasitosti() = default;

void TMereniHlasitosti::Pridat(const qint16* data, qint64 vzorku) {
    // A negative count would turn into a huge size_t below.
    if (vzorku <= 0)
        return;
    ebur128_add_frames_short(m_stav->Stav, data, size_t(vzorku));
    m_vzorku += vzorku;
}

THlasitostSkladby TMereniHlasitosti::Vysledek() const {
    THlasitostSkladby vysledek;
    double lufs = -HUGE_VAL;
    // With no block above the gate the library reports minus infinity; Lufs then keeps its default
    // floor.
    if (ebur128_loudness_global(m_stav->Stav, &lufs) == EBUR128_SUCCESS && std::isfinite(lufs))
        vysledek.Lufs = std::max(NejnizsiUroven, lufs);
    double spicka = 0;
    for (unsigned kanal = 0; kanal < unsigned(TZdrojZvuku::Kanalu); ++kanal) {
        double tato = 0;
        // The peak is linear and the louder channel wins; it may exceed 1.0 between samples, which
        // gives a positive SpickaDb.
        if (ebur128_true_peak(m_stav->Stav, kanal, &tato) == EBUR128_SUCCESS)
            spicka = std::max(spicka, tato);
    }
    vysledek.SpickaDb = NaDecibely(spicka);
    return vysledek;
}

std::optional<THlasitostSkladby> ZmeritZdroj(TZdrojZvuku& zdroj, qint64 nejviceVzorku,
                                             const std::atomic<bool>* zastavit) {
    TMereniHlasitosti mereni;
    std::vector<qint16> data(size_t(Blok * TZdrojZvuku::Kanalu));
    while (nejviceVzorku < 0 || mereni.Vzorku() < nejviceVzorku) {
        // Looked at once per block, so a stop waits for one read at most; relaxed order suffices
        // for a lone flag.
        if (zastavit && zastavit->load(std::memory_order_relaxed))
            return std::nullopt;
        qint64 chci = Blok;
        // The last block shrinks to the limit: 10000 samples are asked for as 4410, 4410 and 1180
        // when reads come back full.
        if (nejviceVzorku >= 0)
            chci = std::min(chci, nejviceVzorku - mereni.Vzorku());
        const qint64 bajtu =
            zdroj.Cist(reinterpret_cast<char*>(data.data()), chci * TZdrojZvuku::BajtuNaVzorek);
        if (bajtu <= 0)
            break;
        mereni.Pridat(data.data(), bajtu / TZdrojZvuku::BajtuNaVzorek);
    }
    return mereni.Vysledek();
}

std::optional<THlasitostSkladby> ZmeritSoubor(const QString& soubor, const std::atomic<bool>* zastavit) {
    const std::unique_ptr<TZdrojZvuku> zdroj = OtevritZdroj(soubor);
    return ZmeritZdroj(*zdroj, -1, zastavit);
}
