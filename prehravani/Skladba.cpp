#include "prehravani/Skladba.h"

#include "common/Skladby.h"

TSkladba SkladbaZeSlozek(const TINI& ini, const QString& nazev) {
    return {nazev, SlozkaProCesty(ini.ZdrojMP3) + nazev + QStringLiteral(".mp3"),
            SlozkaProCesty(ini.ZdrojTXT) + nazev + QStringLiteral(".txt")};
}
