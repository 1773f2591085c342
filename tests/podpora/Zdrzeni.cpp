#include "tests/podpora/Zdrzeni.h"

#include <chrono>
#include <thread>

qint64 TZdrzeni::Cist(char* data, qint64 maxBajtu) {
    const qint64 od = Vstup().Vzorek();
    const qint64 bajtu = Vstup().Cist(data, maxBajtu);
    if (!m_zdrzeno && od <= m_vzorek && Vstup().Vzorek() > m_vzorek) {
        m_zdrzeno = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(m_ms));
    }
    return bajtu;
}
