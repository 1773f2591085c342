// The setlist's playlist file: whatever it holds, reading never fails, what is written reads back to the
// same files in the same order, from the folder it was written for and from another one, and a second
// write is the first one byte for byte.

#include "program/SouborProgramu.h"
#include "tests/fuzz/Fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* vstup, size_t velikost) {
    const QByteArray data = Vstup(vstup, velikost);
    const QString slozka = QStringLiteral("/hudba/programy");
    const TObsahProgramu obsah = CistProgram(data, slozka);
    KONTROLA(obsah.Aktualni >= 0);
    KONTROLA(obsah.Polozky.isEmpty() ? obsah.Aktualni == 0 : obsah.Aktualni < obsah.Polozky.size());

    const QByteArray zapsano = ZapsatProgram(obsah, slozka);
    KONTROLA(zapsano.startsWith("#EXTM3U\n"));
    KONTROLA(!zapsano.contains('\r'));
    const TObsahProgramu zpet = CistProgram(zapsano, slozka);
    KONTROLA(zpet.Polozky.size() == obsah.Polozky.size());
    KONTROLA(zpet.Aktualni == obsah.Aktualni);
    KONTROLA(zpet.Volby == obsah.Volby);
    for (qsizetype i = 0; i < obsah.Polozky.size(); ++i) {
        KONTROLA(zpet.Polozky[i].Cesta == obsah.Polozky[i].Cesta);
        KONTROLA(!obsah.Polozky[i].Cesta.isEmpty() || zpet.Polozky[i].Umisteni == obsah.Polozky[i].Umisteni);
        KONTROLA(zpet.Polozky[i].Predtim == obsah.Polozky[i].Predtim);
    }
    KONTROLA(zpet.Zaver == obsah.Zaver);
    KONTROLA(ZapsatProgram(zpet, slozka) == zapsano);

    const QString jinam = QStringLiteral("/jinde/hluboko");
    const TObsahProgramu odjinud = CistProgram(ZapsatProgram(obsah, jinam), jinam);
    KONTROLA(odjinud.Polozky.size() == obsah.Polozky.size());
    for (qsizetype i = 0; i < obsah.Polozky.size(); ++i)
        KONTROLA(odjinud.Polozky[i].Cesta == obsah.Polozky[i].Cesta);
    return 0;
}
