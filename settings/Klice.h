/*
 * Describes each setting once, as a compile-time constant that carries its section, key name,
 * default and value type. The type of the constant picks the overload of Cist or Zapsat, so a
 * number can't be read as a flag by mistake. Reading goes straight to a TIniSoubor, while writing
 * collects entries in a TZapisy for one common save.
 */
#pragma once

#include "settings/IniSoubor.h"

#include <QString>

// A key of the settings file as it is written once for every read and write of it: its section, its name
// and what a missing or unreadable value reads as.
template <typename T> struct TKlic {
    const char* Sekce;
    const char* Nazev;
    // For strings T is const char*, which lets the constants be constexpr; Cist turns it into a
    // QString.
    T Vychozi;
};
using TKlicRetezce = TKlic<const char*>;
using TKlicCisla = TKlic<int>;
using TKlicLogicky = TKlic<bool>;

namespace Klice {
inline constexpr TKlicRetezce ZdrojMP3{"Nastaveni", "ZdrojMP3", ""};
inline constexpr TKlicRetezce ZdrojTXT{"Nastaveni", "ZdrojTXT", ""};
inline constexpr TKlicLogicky PoPrehraniZavritFRM{"Nastaveni", "PoPrehraniZavritFRM", false};
inline constexpr TKlicRetezce PosledniSkladba{"Nastaveni", "PosledniSkladba", ""};
inline constexpr TKlicCisla Hlasitost{"Nastaveni", "Hlasitost", 0};
inline constexpr TKlicRetezce ZvukovyVystup{"Nastaveni", "ZvukovyVystup", ""};
// The constant's name may differ from the key's. The quoted text is what the file holds, so
// changing it would leave stored values unread.
inline constexpr TKlicRetezce PopisZvukovehoVystupu{"Nastaveni", "ZvukovyVystupPopis", ""};
inline constexpr TKlicLogicky NaCelouObrazovku{"Nastaveni", "PrehravacNaCelouObrazovku", false};
inline constexpr TKlicLogicky VyrovnatHlasitost{"Nastaveni", "VyrovnatHlasitost", true};
inline constexpr TKlicLogicky JineFormaty{"Nastaveni", "ZobrazovatJineFormaty", false};

inline constexpr TKlicCisla Skript{"Pismo", "Skript", 0};
inline constexpr TKlicCisla Barva{"Pismo", "Barva", 0};
inline constexpr TKlicCisla Vyska{"Pismo", "Vyska", -1};
inline constexpr TKlicRetezce Jmeno{"Pismo", "Jmeno", "Courier New"};
inline constexpr TKlicCisla Velikost{"Pismo", "Velikost", 14};
inline constexpr TKlicLogicky Tucne{"Pismo", "Tucne", false};
inline constexpr TKlicLogicky Kurziva{"Pismo", "Kurziva", false};
// Written in decimal, as 16777215; a hexadecimal "$FFFFFF" in the file reads as the same number.
inline constexpr TKlicCisla Pozadi{"Pismo", "Pozadi", 0xFFFFFF};
inline constexpr TKlicLogicky PodleObrazovky{"Pismo", "VelikostPodleObrazovky", false};
} // namespace Klice

// Each call reads the file again, so several values read in a row may come from different states
// of it.
QString Cist(const TIniSoubor& soubor, const TKlicRetezce& klic);
int Cist(const TIniSoubor& soubor, const TKlicCisla& klic);
bool Cist(const TIniSoubor& soubor, const TKlicLogicky& klic);

void Zapsat(TZapisy& zapisy, const TKlicRetezce& klic, const QString& hodnota);
void Zapsat(TZapisy& zapisy, const TKlicCisla& klic, int hodnota);
void Zapsat(TZapisy& zapisy, const TKlicLogicky& klic, bool hodnota);
