#pragma once

#include "media/Retezec.h"

#include <atomic>

// A node that holds back, once, the read that takes the song past the sample vzorek, for ms
// milliseconds: an output starved as a busy machine starves it, at a moment a test chooses.
class TZdrzeni : public TUzel {
public:
    TZdrzeni(qint64 vzorek, int ms) : m_vzorek(vzorek), m_ms(ms) {}

    qint64 Cist(char* data, qint64 maxBajtu) override;
    // Whether the read has been held back.
    bool Zdrzeno() const { return m_zdrzeno; }

private:
    qint64 m_vzorek;
    int m_ms;
    std::atomic<bool> m_zdrzeno{false};
};
