// The file of each song's key and tempo: whatever it holds, what is read is within its ranges, and
// what is written reads back the same.

#include "prehravani/PametLadeni.h"
#include "tests/fuzz/Fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* vstup, size_t velikost) {
    const QByteArray data = Vstup(vstup, velikost);

    bool poskozeno = false;
    const QMap<QString, TLadeni> ladeni = RozebratPametLadeni(data, &poskozeno);
    KONTROLA(!poskozeno || ladeni.isEmpty());
    for (auto i = ladeni.cbegin(); i != ladeni.cend(); ++i) {
        KONTROLA(i.value() == i.value().Omezene());
        KONTROLA(!i.value().JePuvodni());
    }
    const QByteArray zapsano = ZapsatPametLadeni(ladeni);
    bool znovu = true;
    KONTROLA(RozebratPametLadeni(zapsano, &znovu) == ladeni);
    KONTROLA(!znovu);
    KONTROLA(ZapsatPametLadeni(RozebratPametLadeni(zapsano)) == zapsano);
    return 0;
}
