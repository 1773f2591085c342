#pragma once

#include <QByteArray>
#include <QString>

// A new lyrics file: the title, a line of "=" as long as the title (one per letter as a reader sees it),
// two empty lines; every line ends in CR LF; UTF-8 without a byte-order mark.
QByteArray SablonaTextu(const QString& titul);

// The number of letters in the text as a reader counts them: a letter with its accents is one, however
// it is stored.
int PocetZnaku(const QString& text);

// Writes the template for the file's own name (without folder and extension) to the path, replacing a
// file of that name whole. Throws TChyba when it cannot be written.
void ZapsatSablonuTextu(const QString& cesta);
