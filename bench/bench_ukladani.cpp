// The saving process of bench/ukladani.sh, which kills it at random moments.
//   kalvora_bench_ukladani pripravit SLOZKA   writes SLOZKA/Kalvora.ini and the four files a save can leave,
//                                             SLOZKA/ref-<folders><font>.ini with A or B for each part
//   kalvora_bench_ukladani ukladat SOUBOR     saves for ever: folders B, font B, folders A, font A, ...
//   kalvora_bench_ukladani jednou SOUBOR      one save of the folders, as A

#include "settings/IniSoubor.h"
#include "settings/Nastaveni.h"

#include <QFile>

#include <cstdio>

namespace {

const TINI IniA{QStringLiteral("/home/zpěvák/Hudba/Staré písně/"), QStringLiteral("/home/zpěvák/Texty/"),
                false};
const TINI IniB{QStringLiteral("/media/USB/Nové/"), QStringLiteral("/media/USB/Nové texty k písním/"), true};

TPismo Pismo(bool b) {
    TPismo pismo;
    pismo.Skript = b ? 238 : 0;
    pismo.Barva = b ? 0x0000FF : 0x800080;
    pismo.Jmeno = b ? QStringLiteral("DejaVu Serif") : QStringLiteral("Courier New");
    pismo.Velikost = b ? 26 : 14;
    pismo.Tucne = b;
    pismo.Kurziva = !b;
    return pismo;
}

void Ulozit(const QString& cesta, bool iniB, bool pismoB) {
    TIniSoubor soubor(cesta);
    UlozitINI(soubor, iniB ? IniB : IniA);
    UlozitPismo(soubor, Pismo(pismoB), 96);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3)
        return 2;
    const QString prikaz = QString::fromUtf8(argv[1]);
    const QString cesta = QFile::decodeName(argv[2]);
    if (prikaz == QLatin1String("pripravit")) {
        for (const bool iniB : {false, true})
            for (const bool pismoB : {false, true})
                Ulozit(cesta + QStringLiteral("/ref-%1%2.ini").arg(iniB ? 'B' : 'A').arg(pismoB ? 'B' : 'A'),
                       iniB, pismoB);
        return QFile::copy(cesta + QStringLiteral("/ref-AA.ini"), cesta + QStringLiteral("/Kalvora.ini")) ? 0
                                                                                                          : 1;
    }
    if (prikaz == QLatin1String("ukladat")) {
        TIniSoubor soubor(cesta);
        for (bool b = true;; b = !b) {
            UlozitINI(soubor, b ? IniB : IniA);
            UlozitPismo(soubor, Pismo(b), 96);
        }
    }
    if (prikaz == QLatin1String("jednou")) {
        TIniSoubor soubor(cesta);
        UlozitINI(soubor, IniA);
        return 0;
    }
    return 2;
}
