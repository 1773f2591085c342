#pragma once

#include "texty/CasovanyText.h"

#include <QList>

#include <limits>

enum class TStavRadku {
    Nadchazejici, // still to be sung
    Aktualni,     // being sung
    Zazpivany,    // sung already
};

// What timed lyrics show at a position of the song (ms): the line being sung and how far its words are,
// which lines are sung, the count-in before a line after a long pause, and when any of that changes next.
// Lines are shown in file order and sung in time order; indices are those of TCasovanyText::Radky.
class TPrubehTextu {
public:
    static constexpr qint64 Nikdy = std::numeric_limits<qint64>::max();
    // A line this long after the start of the previous one (or of the song), or this long after an
    // empty timed line, gets a count-in.
    static constexpr qint64 PauzaPredOdpoctem = 8000;
    static constexpr qint64 PauzaPoPrazdnem = 5000;
    static constexpr int TeckyOdpoctu = 3;

    TPrubehTextu() = default;
    explicit TPrubehTextu(const TCasovanyText& text);

    // One sung occurrence of a line: a line with several time tags is sung several times.
    struct TVyskyt {
        qint64 Cas; // when it is sung, the offset applied
        int Radek;
        int Tag; // which of the line's time tags
        bool Odpocet;
    };
    const QList<TVyskyt>& Vyskyty() const { return m_vyskyty; }

    // How many occurrences have begun at p; which lines are sung and current changes only with it.
    qsizetype Zacatych(qint64 p) const { return Posledni(p) + 1; }
    // The line of the last occurrence that has begun, an empty timed line included; -1 before the first.
    int Kotva(qint64 p) const;
    // The line being sung; -1 before the first line and after an empty timed line.
    int Aktualni(qint64 p) const;
    // An untimed line (a label, a blank line) counts as sung once the next timed line below it has begun.
    TStavRadku Stav(int radek, qint64 p) const;

    struct TOdpocet {
        int Radek = -1; // -1 for no count-in
        int Tecky = 0;
        bool operator==(const TOdpocet&) const = default;
    };
    // Three dots from the start of the pause; one goes each second of its last three.
    TOdpocet Odpocet(qint64 p) const;
    // Whether any occurrence of the line has a count-in, so that the view can make room for the dots.
    bool MaOdpocet(int radek) const;

    // How many characters of the current line's text are sung: a word fills as a whole when its time
    // comes, and the text before the first word tag with the line. -1 when the current line has no word
    // tags (or there is none).
    qsizetype Vyplneno(qint64 p) const;

    // The first position after p at which anything above changes; Nikdy when nothing will.
    qint64 DalsiZmena(qint64 p) const;

private:
    struct TUsekVyplne {
        qint64 Od;
        qsizetype KonecZnaku;
    };
    // The index of the last occurrence that has begun at p, -1 before the first.
    qsizetype Posledni(qint64 p) const;
    // The words of an occurrence in order: when each begins and where it ends in the text.
    QList<TUsekVyplne> UsekyVyplne(qsizetype vyskyt) const;

    TCasovanyText m_text;
    QList<TVyskyt> m_vyskyty;
    QList<qint64> m_prvniZpev;  // per line: its first occurrence, Nikdy for an untimed line
    QList<int> m_dalsiCasovany; // per line: the first timed line at or below it, -1 for none
    QList<bool> m_maOdpocet;
};
