#pragma once

#include <QString>

class QCoreApplication;

// The application's title as the platform makes it from the executable's name: the file name without
// its folder, cut at its first ".", the first character kept and the rest in lower case.
QString TitulAplikace();
QString TitulZNazvuSouboru(const QString& cestaKProgramu);

// Loads Qt's Czech translations, so standard buttons read "Ano", "Ne", "Storno".
void NacistPreklady(QCoreApplication& aplikace);
