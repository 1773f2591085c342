#pragma once

#include <QString>

class QCoreApplication;

// The application's title as the platform makes it from the executable's name: the file name without
// its folder, cut at its first ".", the first character kept and the rest in lower case.
QString TitulAplikace();
QString TitulZNazvuSouboru(const QString& cestaKProgramu);

// Loads Qt's Czech translations, so standard buttons read "Ano", "Ne", "Storno".
void NacistPreklady(QCoreApplication& aplikace);

// The windows are laid out for Tahoma. Where the system lacks it, the free Tahoma of Debian's fonts-wine
// package is loaded for this program, so that captions fit their buttons as designed.
void NacistPismaOken();
