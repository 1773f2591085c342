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
