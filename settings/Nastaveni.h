#pragma once

#include <QColor>
#include <QString>

class TIniSoubor;
class QWidget;

// Folders and the close option, kept by the main window for the whole run.
struct TINI {
    QString ZdrojMP3;
    QString ZdrojTXT;
    bool PoPrehraniZavritFRM = false;
};

// The lyrics font with every attribute the font dialog offers. Underline and strike-out live only
// until the program ends; they are never stored.
struct TPismo {
    int Skript = 0;   // character set: 0 ANSI, 238 Central European
    qint32 Barva = 0; // colour code: 0x00BBGGRR, or 0xFF0000nn for system colour nn
    QString Jmeno = QStringLiteral("Courier New");
    int Velikost = 14; // points
    bool Tucne = false;
    bool Kurziva = false;
    bool Podtrzene = false;
    bool Preskrtnute = false;
    qint32 Pozadi = 0xFFFFFF; // background of the lyrics, the same colour code as Barva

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

QColor BarvaZKodu(qint32 kod);
qint32 KodZBarvy(const QColor& barva);

// The lyrics font is held by a widget (the main window's invisible label): its font, its text colour,
// its Base colour (the background of a text view) and, as properties, the character set and the
// colour codes.
void NastavitPismo(QWidget* prvek, const TPismo& pismo);
TPismo PismoZ(const QWidget* prvek);

// The song played last (section Nastaveni, key PosledniSkladba), so that the next start selects it;
// empty when none was stored. A name with a line break in it is stored as empty.
QString NacistPosledniSkladbu(const TIniSoubor& soubor);
void UlozitPosledniSkladbu(TIniSoubor& soubor, const QString& skladba);
