// The loudness cache file: whatever it holds, what is read is within its ranges, and what is written reads
// back the same.

#include "hlasitost/PametHlasitosti.h"
#include "tests/fuzz/Fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* vstup, size_t velikost) {
    const TZaznamyHlasitosti zaznamy = RozebratPametHlasitosti(Vstup(vstup, velikost));
    for (const TZaznamHlasitosti& zaznam : zaznamy) {
        KONTROLA(zaznam.Velikost >= 0);
        KONTROLA(zaznam.Hlasitost.Lufs >= NejnizsiUroven && zaznam.Hlasitost.Lufs < 100);
        KONTROLA(zaznam.Hlasitost.SpickaDb >= NejnizsiUroven && zaznam.Hlasitost.SpickaDb < 100);
    }
    const QByteArray zapsano = ZapsatPametHlasitosti(zaznamy);
    KONTROLA(RozebratPametHlasitosti(zapsano) == zaznamy);
    return 0;
}
