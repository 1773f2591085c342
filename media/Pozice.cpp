/*
 * Publishes a position through atomics guarded by a count, and works out from them where the sound
 * is now. Zverejnit stamps each word with the time; Cist takes a consistent set of values and adds
 * what the clock has moved since, up to the limit.
 */
#include "media/Pozice.h"

#include <algorithm>
#include <chrono>
#include <thread>

qint64 TPoziceZvuku::CasNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void TPoziceZvuku::Zverejnit(qint64 vzorek, qint64 rychlost, qint64 mez) {
    quint64 verze = m_verze.load(std::memory_order_relaxed);
    // Another writer between its two steps: wait for its even count.
    while ((verze & 1) || !m_verze.compare_exchange_weak(verze, verze + 1, std::memory_order_acquire,
                                                         std::memory_order_relaxed))
        verze = m_verze.load(std::memory_order_relaxed);
    // Keeps the values below from being seen before the odd count.
    std::atomic_thread_fence(std::memory_order_release);
    m_vzorek.store(vzorek, std::memory_order_relaxed);
    m_casNs.store(CasNs(), std::memory_order_relaxed);
    m_rychlost.store(rychlost, std::memory_order_relaxed);
    // Not below vzorek: with the default mez of 0, the minimum in Cist would pull a moving
    // position back.
    m_mez.store(std::max(mez, vzorek), std::memory_order_relaxed);
    m_verze.store(verze + 2, std::memory_order_release);
}

// With 1000 published at 44100 a second and a limit of 30000, half a second later gives 23050, a
// full second gives 30000 instead of 45100.
qint64 TPoziceZvuku::Cist() const {
    qint64 vzorek = 0;
    qint64 cas = 0;
    qint64 rychlost = 0;
    qint64 mez = 0;
    for (;;) {
        const quint64 verze = m_verze.load(std::memory_order_acquire);
        if (verze & 1) {
            std::this_thread::yield();
            continue;
        }
        vzorek = m_vzorek.load(std::memory_order_relaxed);
        cas = m_casNs.load(std::memory_order_relaxed);
        rychlost = m_rychlost.load(std::memory_order_relaxed);
        mez = m_mez.load(std::memory_order_relaxed);
        std::atomic_thread_fence(std::memory_order_acquire);
        // An unchanged count proves that the four values belong to one writing.
        if (m_verze.load(std::memory_order_relaxed) == verze)
            break;
    }
    if (rychlost <= 0)
        return vzorek;
    const qint64 uplynulo = std::max<qint64>(0, CasNs() - cas);
    // In two steps, so that neither overflows: whole seconds, then the rest.
    const qint64 posun = uplynulo / 1000000000 * rychlost + uplynulo % 1000000000 * rychlost / 1000000000;
    return std::min(vzorek + posun, mez);
}
