#include "prehravani/Skladba.h"

#include "common/Skladby.h"
#include "common/Soubory.h"

#include <QFileInfo>

TSkladba SkladbaZeSlozek(const TINI& ini, const QString& nazev) {
    const QString slozka = SlozkaProCesty(ini.ZdrojMP3);
    const QString mp3 = slozka + nazev + QStringLiteral(".mp3");
    // A song of another format is its file, its lyrics those of its name without the extension; an MP3
    // whose name ends like one ("Píseň.flac.mp3") stays the MP3.
    if (JeJinyFormat(nazev) && !QFileInfo::exists(NajitSoubor(mp3)))
        return {nazev, slozka + nazev,
                SlozkaProCesty(ini.ZdrojTXT) + JmenoSkladby(nazev) + QStringLiteral(".txt")};
    return {nazev, mp3, SlozkaProCesty(ini.ZdrojTXT) + nazev + QStringLiteral(".txt")};
}
