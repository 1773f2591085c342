#pragma once

#include "texty/CasovanyText.h"

#include <QList>

#include <limits>
#include <utility>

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

    const TCasovanyText& Text() const { return m_text; }

    // The same lyrics with another "[offset:]": every line is sung as much earlier or later, in the same
    // order. Returns the lines whose count-in came or went (the first line sung may get or lose its own).
    QList<int> ZmenitPosun(qint64 posun);
    // The same lyrics with one line changed (a stamp, a stamp taken back): its times, and its text as the
    // reader reads the stamped line. Costs what the line's own occurrences cost, not what the song costs.
    // Returns the lines whose count-in came or went.
    QList<int> ZmenitRadek(int radek, const TRadekTextu& novy);

    // One sung occurrence of a line: a line with several time tags is sung several times.
    struct TVyskyt {
        qint64 Cas; // when it is sung, the offset applied
        int Radek;
        int Tag; // which of the line's time tags
        bool Odpocet;

        bool operator==(const TVyskyt&) const = default;
    };
    const QList<TVyskyt>& Vyskyty() const { return m_vyskyty; }

    // How many occurrences have begun at p; which lines are sung and current changes only with it.
    qsizetype Zacatych(qint64 p) const { return Posledni(p) + 1; }
    // The line of the last occurrence that has begun, an empty timed line included; -1 before the first.
    int Kotva(qint64 p) const;
    // The line being sung; -1 before the first line and after an empty timed line. Lines whose
    // occurrences begin at the same moment (a translation under each line, two voices of a duet) are
    // sung together: Stav gives each of them as current (none of them when the last is an empty timed
    // line, which ends the singing), and this is the first of them in file order, whose words fill (the
    // original under which a translation stands, the first voice), or the last when the first is empty.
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
    // TRadekTextu::JePrazdny of the line, known since the line was read.
    bool JePrazdny(int radek) const { return m_prazdne[radek]; }

    // How many characters of the text of the current line (Aktualni) are sung: a word fills as a whole when
    // its time comes, and the text before the first word tag with the line. -1 when the current line has no
    // word tags (or there is none).
    qsizetype Vyplneno(qint64 p) const;

    // The first position after p at which anything above changes; Nikdy when nothing will.
    qint64 DalsiZmena(qint64 p) const;

private:
    // The index of the last occurrence that has begun at p, -1 before the first.
    qsizetype Posledni(qint64 p) const;
    // Where an occurrence of the line stands among m_vyskyty (ordered by time, line, tag).
    qsizetype Misto(qint64 cas, int radek, int tag) const;
    // The occurrence of Aktualni(p); -1 when there is none.
    qsizetype Zpivany(qint64 p) const;
    // Whether the line has something to sing and an occurrence at the time of the occurrence v.
    bool SoucasnySV(int radek, qsizetype v) const;
    // Whether the occurrence v gets a count-in: after a long pause from the one before it.
    bool MaPauzu(qsizetype v) const;
    // The lines whose occurrences' count-ins a change touched, each with whether it had a count-in before.
    using TDotcene = QList<std::pair<int, bool>>;
    void NastavitOdpocet(qsizetype v, bool odpocet, TDotcene& dotcene);
    // Those whose count-in came or went.
    QList<int> Zmenene(const TDotcene& dotcene) const;
    // The words of the occurrence v: how much later than written they are sung.
    qint64 PosunSlov(qsizetype v) const;
    void SpocitatSlova(int radek);

    TCasovanyText m_text;
    QList<TVyskyt> m_vyskyty;
    QList<qint64> m_prvniZpev;  // per line: its first occurrence, Nikdy for an untimed line
    QList<int> m_dalsiCasovany; // per line: the first timed line at or below it, -1 for none
    QList<int> m_odpocty;       // per line: its occurrences with a count-in
    QList<bool> m_prazdne;      // per line: JePrazdny
    // Per line with word tags: the latest time written for any of its words up to each one. A word fills
    // once its own time and those of all the words before it have come, so the fill at a position is a
    // search in this, and a line of thousands of words costs no more than one of a few.
    QList<QList<qint64>> m_slova;
};

// The line that Kotva(p) of the lyrics' course would give, found in one pass over the lines without
// ordering their occurrences, for a caller that asks once.
int KotvaTextu(const TCasovanyText& text, qint64 p);
