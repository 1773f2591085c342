#pragma once

#include <QByteArray>
#include <QString>

class QCoreApplication;

// The application's title as the platform makes it from the executable's name: the file name without
// its folder, cut at its first ".", the first character kept and the rest in lower case.
QString TitulAplikace();
QString TitulZNazvuSouboru(const QString& cestaKProgramu);

// Loads Qt's Czech translations, so standard buttons read "Ano", "Ne", "Storno".
void NacistPreklady(QCoreApplication& aplikace);

// The windows are laid out for Tahoma. Where the system lacks it, the free Tahoma of Debian's fonts-wine
// package is loaded for this program (as PismoSCelymiZnaky makes it), so that captions fit their buttons
// as designed and every Czech letter is drawn whole.
void NacistPismaOken();

// A TrueType font file whose declared ascent reaches the top of its highest glyph. Wine's Tahoma says,
// through its typographic metrics (flag USE_TYPO_METRICS) and through the line metrics of its bitmap
// strikes (8 to 16 pixels), that its lines end about a fifth of an em below the marks of its capitals, so
// every widget that lays a line out by that ascent cuts off the háček of Š, Č, Ř, Ž, Ď, Ť, Ň and the
// čárka of Á, É, Í. The copy takes the top of the font's bounding box as its ascent (what usWinAscent is
// for, so that nothing is clipped), asks for these metrics rather than the typographic ones, and has no
// bitmap strikes, whose line metrics would win at their sizes. Anything that is not such a file comes
// back unchanged. Table checksums are left as they are: font engines do not check them.
QByteArray PismoSCelymiZnaky(QByteArray data);
