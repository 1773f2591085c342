#pragma once

#include "media/Retezec.h"

#include <atomic>

// A node that holds back, once, the read that takes the song past the sample vzorek, for ms
// milliseconds: an output starved as a busy machine starves it, at a moment a test chooses. With
// poPosunuNa, only a read after a seek to that sample or later is held back.
class TZdrzeni : public TUzel {
public:
    TZdrzeni(qint64 vzorek, int ms, qint64 poPosunuNa = -1)
        : m_vzorek(vzorek), m_ms(ms), m_poPosunuNa(poPosunuNa), m_pripraveno(poPosunuNa < 0) {}

    qint64 Cist(char* data, qint64 maxBajtu) override;
    void Posunout(qint64 vzorek) override;
    // Whether the read has been held back.
    bool Zdrzeno() const { return m_zdrzeno; }

private:
    qint64 m_vzorek;
    int m_ms;
    qint64 m_poPosunuNa;
    bool m_pripraveno;
    std::atomic<bool> m_zdrzeno{false};
};
