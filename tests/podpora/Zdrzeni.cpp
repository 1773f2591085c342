/*
 * Delays one read in the chain by sleeping on the reading thread before its bytes are handed on.
 */
#include "tests/podpora/Zdrzeni.h"

#include <chrono>
#include <thread>

qint64 TZdrzeni::Cist(char* data, qint64 maxBajtu) {
    const qint64 od = Vstup().Vzorek();
    const qint64 bajtu = Vstup().Cist(data, maxBajtu);
    // The read that takes in sample m_vzorek itself: one that ends exactly on it does not count.
    if (m_pripraveno && !m_zdrzeno && od <= m_vzorek && Vstup().Vzorek() > m_vzorek) {
        m_zdrzeno = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(m_ms));
    }
    return bajtu;
}

void TZdrzeni::Posunout(qint64 vzorek) {
    if (m_poPosunuNa >= 0 && vzorek >= m_poPosunuNa)
        m_pripraveno = true;
    TUzel::Posunout(vzorek);
}
