#pragma once

#include <QtGlobal>

#include <atomic>

// The position of the sound as an output's own thread tells it, for any other thread to read without
// ever waiting for that thread. The output says which sample of the song is heard now and, while the
// sound goes on by itself, how fast that moves (samples per second) and how far it can go before the
// output says more (what it has handed over, say): a reader goes on from the last word by the clock.
//
// A sequence lock: a writer takes the count to an odd number, writes, and makes it even; a reader that
// sees an odd count or a count that changed under it reads again. Writers may be on several threads.
class TPoziceZvuku {
public:
    // vzorek: heard now; rychlost: samples per second while it moves by itself (0: it stands); mez:
    // the furthest it may go by the clock.
    void Zverejnit(qint64 vzorek, qint64 rychlost = 0, qint64 mez = 0);
    // The sample heard now.
    qint64 Cist() const;
    // A steady clock in ns, the one both sides go by.
    static qint64 CasNs();

private:
    std::atomic<quint64> m_verze{0};
    std::atomic<qint64> m_vzorek{0};
    std::atomic<qint64> m_casNs{0};
    std::atomic<qint64> m_rychlost{0};
    std::atomic<qint64> m_mez{0};
};
