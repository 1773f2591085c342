#pragma once

#include <QSize>
#include <QStringList>

#include <functional>

class QFontMetrics;

// Where an untimed text is split into two columns side by side. The first column holds the lines
// [0, KonecPrvniho), the second the lines [ZacatekDruheho, end); the blank lines between them are
// shown in neither. With one column, both indices are the number of lines.
struct TRozdeleniSloupcu {
    bool Dva = false;
    int KonecPrvniho = 0;
    int ZacatekDruheho = 0;
    // No blank line gave a fair split, so the text is split at its middle line, inside a stanza.
    bool UprostredSloky = false;
    // Too long for two columns whole: the columns are pages read in turn (StrankaSloupcu); both
    // indices are then 0.
    bool Stranky = false;

    bool operator==(const TRozdeleniSloupcu&) const = default;
};

// The width of a line as it is drawn, in pixels.
using TSirkaRadku = std::function<int(const QString&)>;

// A text flows into two columns when the view is at least twice as wide as its longest line and the
// text (up to its last line that is not blank) is taller than the view. It is split at a blank line (a
// stanza boundary) so that the taller column is as short as possible; of two such splits the one with
// the longer first column wins. That split is taken when the taller column fits the view or holds at
// most two thirds of the text's lines; otherwise (no blank line, or only one far from the middle, such
// as the one after a title) the text is split after its middle line, the first column taking the odd
// line. pohled is the size the lines are drawn in, without margins and without the gap between the
// columns.
TRozdeleniSloupcu RozdelitNaSloupce(const QStringList& radky, int vyskaRadku, const TSirkaRadku& sirka,
                                    QSize pohled);
// The same with the width of the longest line, asked for only when the text is taller than the view.
TRozdeleniSloupcu RozdelitNaSloupce(const QStringList& radky, int vyskaRadku,
                                    const std::function<int()>& nejdelsiRadek, QSize pohled);
// The same with the line height and widths of a font, as a view draws it (tabs expanded).
TRozdeleniSloupcu RozdelitNaSloupce(const QStringList& radky, const QFontMetrics& metriky, QSize pohled);

// What the view shows of a split when a column holds vejdeSe lines: the split itself when its taller
// column fits; else, when the text (up to its last line that is not blank) fits two columns whole, the
// text split after its middle line; else pages, so that no line is hidden below a column's end.
TRozdeleniSloupcu NaStranky(const TRozdeleniSloupcu& rozdeleni, const QStringList& radky, int vejdeSe);

// One page of two columns: the left column shows the lines [Od, Konec), the right one [Konec, Po), so
// that they read in order, the left column first.
struct TStrankaSloupcu {
    int Od = 0;
    int Konec = 0;
    int Po = 0;

    bool operator==(const TStrankaSloupcu&) const = default;
};

// The page whose left column starts at the line zacatek, of pocet lines, naSloupec lines a column.
TStrankaSloupcu StrankaSloupcu(int pocet, int naSloupec, int zacatek);
// How far a page turns: both columns less one line, so that the last line read stays in sight, at the
// top of the next page's left column.
int KrokStranky(int naSloupec);
// Where the last page starts: the first turn from the top whose page reaches the last line.
int PosledniStranka(int pocet, int naSloupec);
// The lines a text shows, without the blank ones at its end.
int ZobrazeneRadky(const QStringList& radky);
