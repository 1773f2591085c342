#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>

// The time tags that a line gets in place of those it has.
struct TNoveZnacky {
    QList<qint64> Casy; // milliseconds, written as "[mm:ss.xx]" in this order
    // Added to each of the line's word tags, so that its words keep their place in the line.
    qint64 PosunSlov = 0;

    bool operator==(const TNoveZnacky&) const = default;
};

// A lyrics file's bytes with new time tags in front of the given lines (their indices as the timed-lyrics
// reader numbers them) in place of their old ones, and the "[offset:]" set to novyPosun: replaced where
// it stands, or, when the file has none, put on a line of its own after the template header (a title and
// a line of "="), or first when there is no header; an offset of 0 leaves no line for it. Every other
// byte stays as it was: the encoding (UTF-16 too), a byte-order mark, the line ends, the text, the other
// tags; word times keep their brackets.
QByteArray PrepsatCasovani(const QByteArray& puvodni, const QMap<int, TNoveZnacky>& radky, qint64 novyPosun);
