/*
 * Joins the typed key descriptions to the text-based INI layer: each overload unpacks section,
 * name and default, and calls the TIniSoubor or TZapisy method for its type.
 */
#include "settings/Klice.h"

namespace {

template <typename T> QString Sekce(const TKlic<T>& klic) {
    return QString::fromLatin1(klic.Sekce);
}
template <typename T> QString Nazev(const TKlic<T>& klic) {
    return QString::fromLatin1(klic.Nazev);
}

} // namespace

QString Cist(const TIniSoubor& soubor, const TKlicRetezce& klic) {
    // The default is decoded as UTF-8, while section and key names go through Latin-1, so names
    // should stay plain ASCII.
    return soubor.CistRetezec(Sekce(klic), Nazev(klic), QString::fromUtf8(klic.Vychozi));
}

int Cist(const TIniSoubor& soubor, const TKlicCisla& klic) {
    return soubor.CistCislo(Sekce(klic), Nazev(klic), klic.Vychozi);
}

bool Cist(const TIniSoubor& soubor, const TKlicLogicky& klic) {
    return soubor.CistLogickou(Sekce(klic), Nazev(klic), klic.Vychozi);
}

// Only adds to zapisy; the file changes when TIniSoubor::Zapsat gets the collection.
void Zapsat(TZapisy& zapisy, const TKlicRetezce& klic, const QString& hodnota) {
    zapisy.ZapsatRetezec(Sekce(klic), Nazev(klic), hodnota);
}

void Zapsat(TZapisy& zapisy, const TKlicCisla& klic, int hodnota) {
    zapisy.ZapsatCislo(Sekce(klic), Nazev(klic), hodnota);
}

void Zapsat(TZapisy& zapisy, const TKlicLogicky& klic, bool hodnota) {
    zapisy.ZapsatLogickou(Sekce(klic), Nazev(klic), hodnota);
}
