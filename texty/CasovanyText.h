#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>

#include <algorithm>

// Lyrics whose lines carry time tags: "[m:ss]" or "[m:ss.x]" to "[m:ss.xxxxxx]" in front of a line
// (one to three digits of minutes, one or two of seconds 0 to 59, one to six of a fraction), after blanks
// if need be; word tags "<mm:ss.xx>" inside it, or time tags inside it as other programs write word times;
// and header lines of "[key:value]" tags with a key of letters ("[ti:…]", "[Offset: ±N]", "[tool:…]")
// that are not shown. A bracket that is no valid tag is text.

// A part of a line: where it starts and how long it is, in the units of the text that was read
// (characters of a decoded line, or bytes of the file's line). Tags are ASCII, so where nothing but
// tags and blanks precede them both counts agree.
struct TUsek {
    qsizetype Od = 0;
    qsizetype Delka = 0;

    qsizetype Konec() const { return Od + Delka; }
    bool operator==(const TUsek&) const = default;
};

enum class TDruhRadku {
    Text,     // shown as it stands, untimed
    Casovany, // sung from each of its times
    Hlavicka, // metadata; not shown
};

// A word tag: the words from Zacatek (an index into the shown text) up to the next word tag are sung
// from Cas.
struct TSlovo {
    qint64 Cas = 0; // milliseconds, as written in the file
    qsizetype Zacatek = 0;

    bool operator==(const TSlovo&) const = default;
};

struct TRadekTextu {
    TDruhRadku Druh = TDruhRadku::Text;
    // What is shown: the line without its time tags and word tags.
    QString Text;
    // The line's time tags in file order, in milliseconds as written; several make a repeated line.
    QList<qint64> Casy;
    QList<TSlovo> Slova;

    // Where the tags sit in the line as it was read. The time tags (with the blanks between them)
    // start the line, behind any byte-order marks at its start (U+FEFF, which shows nothing) and, in a
    // timed line, behind the blanks it is indented with. For a line without time tags Znacky.Od is the
    // length of those marks (0 for nearly every line), where a stamp goes, and Znacky.Delka is 0.
    TUsek Znacky;
    QList<TUsek> ZnackySlov;
    // The "[offset:]" tag of a header line; Delka 0 when the line has none.
    TUsek ZnackaPosunu;

    // A timed line with nothing to sing: it ends the line sung before it. Asked without a copy of the
    // text, which may be long.
    bool JePrazdny() const {
        return std::all_of(Text.cbegin(), Text.cend(), [](QChar znak) { return znak.isSpace(); });
    }
};

struct TCasovanyText {
    // Every line of the file in file order, hidden header lines included, so that a line's index is
    // its index in the file.
    QList<TRadekTextu> Radky;
    // The "[offset:]" in milliseconds; positive shows the lyrics earlier.
    qint64 Posun = 0;
    // The line whose "[offset:]" counts (the first one), -1 for none.
    int RadekPosunu = -1;
    // Lines 0 and 1 are the lyrics template's header: a title and a line of nothing but "=".
    bool HlavickaSablony = false;

    // Timed when at least one line is; an untimed file is shown as plain text.
    bool JeCasovany() const;
    // When a time as written in the file is sung: the offset shows every line earlier.
    qint64 Zazniva(qint64 zapsanyCas) const { return zapsanyCas - Posun; }
};

// Reads lyrics as TextPisne gives them (decoded, line ends made "\n").
TCasovanyText RozebratCasovanyText(QStringView text);
// Reads a lyrics file's bytes with the same rules as TextPisne: encoding, line ends, up to the first NUL.
TCasovanyText RozebratCasovanySoubor(const QByteArray& data);

// One line on its own, in the units of what it is given. The file rewriter reads the file's own bytes
// with it, so that it finds the tags exactly where the text reader found them; utf8 says whether the
// file is UTF-8 (a byte-order mark is no mark in Windows-1250).
struct TRozborRadku {
    TDruhRadku Druh = TDruhRadku::Text;
    QList<qint64> Casy;
    TUsek Znacky;
    QList<TUsek> ZnackySlov;
    QList<qint64> CasySlov;
    TUsek ZnackaPosunu;
    qint64 Posun = 0;
    int PocetPosunu = 0; // "[offset:]" tags in the line; the first one counts
};
TRozborRadku RozebratRadek(QStringView radek);
TRozborRadku RozebratRadek(QByteArrayView radek, bool utf8 = true);

// A line as the views show it. No song has a line of more than NejdelsiZobrazenyRadek characters, and
// laying out a line of megabytes takes minutes and gigabytes; such a line is cut there, and an ellipsis
// shows that it goes on. The text box shows no more of a line than its width anyway.
constexpr qsizetype NejdelsiZobrazenyRadek = 10000;
QString ZobrazenyRadek(const QString& radek);
// Every line of a text ("\n" between lines) so; the text itself when no line is that long.
QString ZkratitDlouheRadky(const QString& text);

// A line of the template header's second line: nothing but "=" (and blanks around them).
bool JeRadekRovnitek(QStringView radek);

// Time tags as this program writes them: "[mm:ss.xx]" for a line, "<mm:ss.xx>" for a word. Times are
// cut to hundredths and kept between 0 and 999:59.99.
QByteArray ZnackaCasu(qint64 ms);
QByteArray ZnackaSlova(qint64 ms);
// The time that a written tag holds: cut to hundredths, within the range above.
qint64 ZapisovatelnyCas(qint64 ms);
