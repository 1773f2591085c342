#pragma once

#include <QtGlobal>

#include <functional>

// The guard of the keys that change the song: while a song plays, a move needs a second press of the same
// key within Okno ms, so that a foot that slips changes nothing; while nothing plays one press moves.
// Presses closer than Odskok ms to the press before them are one press (pedals bounce).
class TDvojityStisk {
public:
    enum class TVysledek {
        Odskok,   // a bounce of the press before: nothing
        Potvrdit, // the first press while a song plays: ask for the second, change nothing
        Provest,  // move
    };
    static constexpr qint64 Okno = 1500;
    static constexpr qint64 Odskok = 80;

    // hodiny: milliseconds of a clock that never goes back.
    explicit TDvojityStisk(std::function<qint64()> hodiny);

    TVysledek Stisk(int klavesa, bool hraje);
    // Whether a first press waits for its second now.
    bool Ceka() const;
    // A move or another song forgets the first press.
    void Zrusit() { m_ceka = false; }

private:
    std::function<qint64()> m_hodiny;
    bool m_bylStisk = false;
    qint64 m_posledniStisk = 0;
    bool m_ceka = false;
    int m_klavesa = 0;
    qint64 m_prvniStisk = 0;
};
