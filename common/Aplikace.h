#pragma once

#include <QByteArray>
#include <QString>

class QCoreApplication;

// The program's reverse-DNS id: the name of its desktop entry, its metainfo file and its icon.
inline constexpr const char* IdAplikace = "cz.kalvora.Kalvora";
// The application's name. It is set by the program rather than taken from the executable, which Debian
// names in lower case, so that the title and the settings folder (~/.config/Kalvora) stay as they were.
inline constexpr const char* NazevAplikace = "Kalvora";

// Gives the pages of freed blocks back to the system. glibc keeps them for later blocks, so that what a
// new window passes through (its icon converted for X, its first layout and drawing) would stay with
// the program as long as it runs. Takes up to a millisecond: not for a moment when something waits.
void VratitUvolnenouPamet();
// glibc raises the size from which it maps a block of its own, and the free heap it keeps at its top,
// to the largest mapped block freed so far (up to 32 MiB and twice that): after one passing buffer of a
// few megabytes every later block up to that size comes from the heap and stays there when it is
// freed. Fixed thresholds keep the program as small as what it holds. For the start of main.
void OmezitDrzenouPamet();

// The application's title as the platform makes it from a program's name: the file name without its
// folder, cut at its first ".", the first character kept and the rest in lower case. The application's
// name stands for the executable's: Kalvora once NastavitAplikaci has run.
QString TitulAplikace();
QString TitulZNazvuSouboru(const QString& cestaKProgramu);

// Loads Qt's Czech translations, so standard buttons read "Ano", "Ne", "Storno" and the file dialogs
// speak Czech.
void NacistPreklady(QCoreApplication& aplikace);

// A TrueType font file whose declared ascent reaches the top of its highest glyph. Wine's Tahoma says,
// through its typographic metrics (flag USE_TYPO_METRICS) and through the line metrics of its bitmap
// strikes (8 to 16 pixels), that its lines end about a fifth of an em below the marks of its capitals, so
// every widget that lays a line out by that ascent cuts off the háček of Š, Č, Ř, Ž, Ď, Ť, Ň and the
// čárka of Á, É, Í. The copy takes the top of the font's bounding box as its ascent (what usWinAscent is
// for, so that nothing is clipped), asks for these metrics rather than the typographic ones, and has no
// bitmap strikes, whose line metrics would win at their sizes. Anything that is not such a file comes
// back unchanged. Table checksums are left as they are: font engines do not check them.
QByteArray PismoSCelymiZnaky(QByteArray data);
