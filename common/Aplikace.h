#pragma once

#include <QString>

class QCoreApplication;

// The program's reverse-DNS id: the name of its desktop entry, its metainfo file and its icon.
inline constexpr const char* IdAplikace = "cz.kalvora.Kalvora";
// The application's name. It is set by the program rather than taken from the executable, which Debian
// names in lower case, so that the title and the settings folder (~/.config/Kalvora) stay as they were.
inline constexpr const char* NazevAplikace = "Kalvora";

// Gives the application its name and ties its windows to the desktop entry.
void NastavitAplikaci();

// The application's title as the platform makes it from a program's name: the file name without its
// folder, cut at its first ".", the first character kept and the rest in lower case. The application's
// name stands for the executable's: Kalvora once NastavitAplikaci has run.
QString TitulAplikace();
QString TitulZNazvuSouboru(const QString& cestaKProgramu);

// Loads Qt's Czech translations, so standard buttons read "Ano", "Ne", "Storno".
void NacistPreklady(QCoreApplication& aplikace);

// The windows are laid out for Tahoma. Where the system lacks it, the free Tahoma of Debian's fonts-wine
// package is loaded for this program, so that captions fit their buttons as designed.
void NacistPismaOken();
