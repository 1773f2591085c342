/*
 * Chooses the path of the settings file and moves groups of settings between that file and plain
 * structs or values. Loading reads each key through Cist with a typed key from Klice; saving
 * collects the keys in a TZapisy and passes them to one TIniSoubor::Zapsat. Values are also put in
 * range here: the font size on load, the volume on load and on save, and a song name with line
 * breaks before it is written.
 */
#include "settings/Nastaveni.h"

#include "common/Sestaveni.h"
#include "settings/IniSoubor.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>

QString CestaNastaveni(const QString& cesta) {
    return CestaNastaveni(
        cesta, {QString::fromUtf8(Sestaveni::SlozkaInstalace), QString::fromUtf8(Sestaveni::SlozkaBaliku)});
}

QString CestaNastaveni(const QString& cesta, const QStringList& slozkyInstalace) {
    // An empty path stands for the current directory. The canonical path has links and dots
    // resolved, so two spellings of one folder compare equal; it is empty when the folder does not
    // exist.
    const QString slozkaProgramu =
        QFileInfo(cesta.isEmpty() ? QStringLiteral(".") : cesta).canonicalFilePath();
    const bool instalovany =
        std::any_of(slozkyInstalace.begin(), slozkyInstalace.end(), [&](const QString& s) {
            // Without the emptiness check a missing program folder would equal a missing install
            // folder, both being empty, and count as installed.
            return !slozkaProgramu.isEmpty() && QFileInfo(s).canonicalFilePath() == slozkaProgramu;
        });
    const QString uProgramu = cesta + QStringLiteral("Kalvora.ini");
    // A file already beside the program is used even when the folder is read-only; being writable
    // matters only when there is none yet. For an installed program neither is looked at.
    if (!instalovany && (QFileInfo::exists(uProgramu) || QFileInfo(slozkaProgramu).isWritable()))
        return uProgramu;
    const QString slozka = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    QDir().mkpath(slozka);
    return slozka + QStringLiteral("/Kalvora.ini");
}

namespace {

// An option that is off by default goes into the file once it is on; a file without it keeps it off.
void ZapsatVolbu(TZapisy& zapisy, const TIniSoubor& soubor, const TKlicLogicky& klic, bool hodnota) {
    // Off must still be written over a stored on, or the old value would return at the next load.
    // Off where the file already reads as off adds nothing.
    if (hodnota || Cist(soubor, klic))
        Zapsat(zapisy, klic, hodnota);
}

} // namespace

TINI NacistINI(const TIniSoubor& soubor) {
    TINI ini;
    ini.ZdrojMP3 = Cist(soubor, Klice::ZdrojMP3);
    ini.ZdrojTXT = Cist(soubor, Klice::ZdrojTXT);
    ini.PoPrehraniZavritFRM = Cist(soubor, Klice::PoPrehraniZavritFRM);
    ini.NaCelouObrazovku = Cist(soubor, Klice::NaCelouObrazovku);
    return ini;
}

// One save is one replacement of the file: the keys are written together or not at all.
void UlozitINI(TIniSoubor& soubor, const TINI& ini) {
    TZapisy zapisy;
    Zapsat(zapisy, Klice::ZdrojMP3, ini.ZdrojMP3);
    Zapsat(zapisy, Klice::ZdrojTXT, ini.ZdrojTXT);
    Zapsat(zapisy, Klice::PoPrehraniZavritFRM, ini.PoPrehraniZavritFRM);
    ZapsatVolbu(zapisy, soubor, Klice::NaCelouObrazovku, ini.NaCelouObrazovku);
    soubor.Zapsat(zapisy);
}

TPismo NacistPismo(const TIniSoubor& soubor) {
    TPismo pismo;
    pismo.Skript = Cist(soubor, Klice::Skript);
    pismo.Barva = Cist(soubor, Klice::Barva);
    // The height is stored too, but the size that follows it decides the loaded font.
    pismo.Jmeno = Cist(soubor, Klice::Jmeno);
    pismo.Velikost = Cist(soubor, Klice::Velikost);
    // A size of zero or less, such as a stored -12, gives way to the default.
    if (pismo.Velikost < 1)
        pismo.Velikost = Klice::Velikost.Vychozi;
    pismo.Tucne = Cist(soubor, Klice::Tucne);
    pismo.Kurziva = Cist(soubor, Klice::Kurziva);
    pismo.Pozadi = Cist(soubor, Klice::Pozadi);
    pismo.PodleObrazovky = Cist(soubor, Klice::PodleObrazovky);
    return pismo;
}

int VyskaVPixelech(int velikost, qreal dpi) {
    // A point is 1/72 inch: 12 points at 96 dpi are 16 pixels, returned as -16.
    return -int(std::lround(velikost * dpi / 72.0));
}

void UlozitPismo(TIniSoubor& soubor, const TPismo& pismo, qreal dpi) {
    TZapisy zapisy;
    Zapsat(zapisy, Klice::Skript, pismo.Skript);
    Zapsat(zapisy, Klice::Barva, pismo.Barva);
    // Derived from the size at every save, so the two agree in the file. NacistPismo does not read
    // it back, so another dpi leaves the loaded size as it was.
    Zapsat(zapisy, Klice::Vyska, VyskaVPixelech(pismo.Velikost, dpi));
    Zapsat(zapisy, Klice::Jmeno, pismo.Jmeno);
    Zapsat(zapisy, Klice::Velikost, pismo.Velikost);
    Zapsat(zapisy, Klice::Tucne, pismo.Tucne);
    Zapsat(zapisy, Klice::Kurziva, pismo.Kurziva);
    Zapsat(zapisy, Klice::Pozadi, pismo.Pozadi);
    ZapsatVolbu(zapisy, soubor, Klice::PodleObrazovky, pismo.PodleObrazovky);
    soubor.Zapsat(zapisy);
}

QString NacistPosledniSkladbu(const TIniSoubor& soubor) {
    return Cist(soubor, Klice::PosledniSkladba);
}

void UlozitPosledniSkladbu(TIniSoubor& soubor, const QString& skladba) {
    // A file name may hold line breaks, which would make lines (keys, sections) of their own in the
    // settings file; such a name is not remembered.
    const bool naRadek = !skladba.contains(u'\n') && !skladba.contains(u'\r');
    TZapisy zapisy;
    // The key is written for a refused name too, so that an older song does not stay stored as the
    // last one.
    Zapsat(zapisy, Klice::PosledniSkladba, naRadek ? skladba : QString());
    soubor.Zapsat(zapisy);
}

int NacistHlasitost(const TIniSoubor& soubor) {
    // A stored -55 reads as -40 and a stored 5 as 0.
    return qBound(NejmensiHlasitost, Cist(soubor, Klice::Hlasitost), 0);
}

void UlozitHlasitost(TIniSoubor& soubor, int decibely) {
    TZapisy zapisy;
    // The same bounds as on load, so the file gets a value in range whatever the caller passes.
    Zapsat(zapisy, Klice::Hlasitost, qBound(NejmensiHlasitost, decibely, 0));
    soubor.Zapsat(zapisy);
}

TVystupZvuku NacistVystupZvuku(const TIniSoubor& soubor) {
    return {Cist(soubor, Klice::ZvukovyVystup), Cist(soubor, Klice::PopisZvukovehoVystupu)};
}

void UlozitVystupZvuku(TIniSoubor& soubor, const TVystupZvuku& vystup) {
    TZapisy zapisy;
    // The name and its description go into one batch, so a description is not left beside another
    // output's name.
    Zapsat(zapisy, Klice::ZvukovyVystup, vystup.Nazev);
    Zapsat(zapisy, Klice::PopisZvukovehoVystupu, vystup.Popis);
    soubor.Zapsat(zapisy);
}

bool NacistVyrovnani(const TIniSoubor& soubor) {
    return Cist(soubor, Klice::VyrovnatHlasitost);
}

void UlozitVyrovnani(TIniSoubor& soubor, bool zapnuto) {
    TZapisy zapisy;
    Zapsat(zapisy, Klice::VyrovnatHlasitost, zapnuto);
    soubor.Zapsat(zapisy);
}

bool NacistJineFormaty(const TIniSoubor& soubor) {
    return Cist(soubor, Klice::JineFormaty);
}

void UlozitJineFormaty(TIniSoubor& soubor, bool zapnuto) {
    TZapisy zapisy;
    Zapsat(zapisy, Klice::JineFormaty, zapnuto);
    soubor.Zapsat(zapisy);
}
