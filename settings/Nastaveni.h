#pragma once

#include "settings/Klice.h"

#include <QString>
#include <QStringList>

// Folders and the close option, kept by the main window for the whole run.
struct TINI {
    QString ZdrojMP3;
    QString ZdrojTXT;
    bool PoPrehraniZavritFRM = false;
    // The player opens in full screen.
    bool NaCelouObrazovku = Klice::NaCelouObrazovku.Vychozi;
};

// The sound server's output the songs play into, by its name (empty: the desktop's default), and its
// description as it was when chosen, for the messages about it.
struct TVystupZvuku {
    QString Nazev;
    QString Popis;
};

// The lyrics font with every attribute the font dialog offers. Underline and strike-out live only
// until the program ends; they are never stored.
struct TPismo {
    int Skript = Klice::Skript.Vychozi;  // character set: 0 ANSI, 238 Central European
    qint32 Barva = Klice::Barva.Vychozi; // colour code: 0x00BBGGRR, or 0xFF0000nn for system colour nn
    QString Jmeno = QString::fromLatin1(Klice::Jmeno.Vychozi);
    int Velikost = Klice::Velikost.Vychozi; // points
    bool Tucne = Klice::Tucne.Vychozi;
    bool Kurziva = Klice::Kurziva.Vychozi;
    bool Podtrzene = false;
    bool Preskrtnute = false;
    qint32 Pozadi = Klice::Pozadi.Vychozi; // background of the lyrics, the same colour code as Barva
    // The player chooses the size that fits its screen, in place of Velikost.
    bool PodleObrazovky = Klice::PodleObrazovky.Vychozi;

    bool operator==(const TPismo&) const = default;
};

// The settings file: Kalvora.ini in the program's folder (cesta ends with a delimiter). An installed
// program (its folder one of slozkyInstalace, by default where the build and the package install it)
// and a folder that cannot be written and holds no such file keep it in the user's configuration folder
// instead: a file that a run as root left beside an installed program would otherwise be every user's,
// and none could save it.
QString CestaNastaveni(const QString& cesta);
QString CestaNastaveni(const QString& cesta, const QStringList& slozkyInstalace);

TINI NacistINI(const TIniSoubor& soubor);
// Each save below writes all its keys in one replacement of the file (TIniSoubor::Zapsat).
void UlozitINI(TIniSoubor& soubor, const TINI& ini);

TPismo NacistPismo(const TIniSoubor& soubor);
// Also stores the height in pixels that the size gives at the screen's resolution (dpi).
void UlozitPismo(TIniSoubor& soubor, const TPismo& pismo, qreal dpi);
int VyskaVPixelech(int velikost, qreal dpi);

// The song played last (section Nastaveni, key PosledniSkladba), so that the next start selects it;
// empty when none was stored. A name with a line break in it is stored as empty.
QString NacistPosledniSkladbu(const TIniSoubor& soubor);
void UlozitPosledniSkladbu(TIniSoubor& soubor, const QString& skladba);

// The player's volume in whole dB (section Nastaveni, key Hlasitost), from NejmensiHlasitost to 0, the
// song as it is; a value outside reads as the nearest within.
inline constexpr int NejmensiHlasitost = -40;
int NacistHlasitost(const TIniSoubor& soubor);
void UlozitHlasitost(TIniSoubor& soubor, int decibely);

TVystupZvuku NacistVystupZvuku(const TIniSoubor& soubor);
void UlozitVystupZvuku(TIniSoubor& soubor, const TVystupZvuku& vystup);

// Whether songs are played at one loudness (section Nastaveni, key VyrovnatHlasitost); on when missing.
bool NacistVyrovnani(const TIniSoubor& soubor);
void UlozitVyrovnani(TIniSoubor& soubor, bool zapnuto);

// Whether the song list shows the songs in other formats than MP3 too (section Nastaveni, key
// ZobrazovatJineFormaty); off when missing.
bool NacistJineFormaty(const TIniSoubor& soubor);
void UlozitJineFormaty(TIniSoubor& soubor, bool zapnuto);
