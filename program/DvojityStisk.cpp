/*
 * Sorts a press by the time since the last one, the state of play and the key that may be waiting
 * for its second press.
 */
#include "program/DvojityStisk.h"

TDvojityStisk::TDvojityStisk(std::function<qint64()> hodiny) : m_hodiny(std::move(hodiny)) {
}

TDvojityStisk::TVysledek TDvojityStisk::Stisk(int klavesa, bool hraje) {
    const qint64 nyni = m_hodiny();
    const bool odskok = m_bylStisk && nyni - m_posledniStisk < Odskok;
    m_bylStisk = true;
    // Bounces move this time on too, so presses 50 ms apart stay bounces throughout.
    m_posledniStisk = nyni;
    if (odskok)
        return TVysledek::Odskok;
    if (!hraje || (Ceka() && klavesa == m_klavesa)) {
        m_ceka = false;
        return TVysledek::Provest;
    }
    m_ceka = true;
    m_klavesa = klavesa;
    m_prvniStisk = nyni;
    return TVysledek::Potvrdit;
}

bool TDvojityStisk::Ceka() const {
    return m_ceka && m_hodiny() - m_prvniStisk <= Okno;
}
