/*
 * Keeps the volume in memory and remembers the value last read or written, so that only a
 * difference reaches the file.
 */
#include "prehravani/Hlasitost.h"

#include "settings/Nastaveni.h"

#include <exception>
#include <utility>

THlasitost::THlasitost(QString souborNastaveni) : m_soubor(std::move(souborNastaveni)) {
    if (!m_soubor.isEmpty())
        m_decibely = m_ulozeno = NacistHlasitost(TIniSoubor(m_soubor));
}

bool THlasitost::Zmenit(int kroky) {
    // From −2 dB, five steps up end at 0; another step up then returns false.
    const int nova = qBound(NejmensiHlasitost, m_decibely + kroky, 0);
    return std::exchange(m_decibely, nova) != nova;
}

void THlasitost::Ulozit() {
    if (m_soubor.isEmpty() || m_decibely == m_ulozeno)
        return;
    try {
        TIniSoubor soubor(m_soubor);
        UlozitHlasitost(soubor, m_decibely);
        // Set only after the write, so a failed one is tried again at the next Ulozit.
        m_ulozeno = m_decibely;
    } catch (const std::exception&) {
    }
}

QString PopisHlasitosti(int decibely) {
    return decibely < 0 ? QStringLiteral("Hlasitost \u2212%1 dB").arg(-decibely)
                        : QStringLiteral("Hlasitost %1 dB").arg(decibely);
}
