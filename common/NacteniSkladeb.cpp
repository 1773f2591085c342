/*
 * Lists and sorts a folder on a worker thread that the constructor starts and the destructor
 * joins. Cist gathers names in a local result and publishes it together with m_konec under
 * m_zamek, so a caller that gets true from Pockat or Hotovo can take the complete list with
 * Prevzit. The same lock guards the progress count and the stop flag.
 */
#include "common/NacteniSkladeb.h"

#include "common/Skladby.h"

#include <chrono>

TNacteniSkladeb::TNacteniSkladeb(QString slozka, bool jineFormaty, std::function<void()> hotovo)
    : m_hotovo(std::move(hotovo)),
      m_vlakno([this, slozka = std::move(slozka), jineFormaty] { Cist(slozka, jineFormaty); }) {
}

TNacteniSkladeb::~TNacteniSkladeb() {
    {
        // The lock has to be released before the join: Cist takes it to see the flag, and holding
        // it here would deadlock.
        const std::lock_guard zamek(m_zamek);
        m_zrusit = true;
    }
    m_vlakno.join();
}

void TNacteniSkladeb::Cist(const QString& slozka, bool jineFormaty) {
    const auto zruseno = [this] {
        const std::lock_guard zamek(m_zamek);
        return m_zrusit;
    };
    TVysledek vysledek;
    TVycetSkladeb vycet(slozka, jineFormaty);
    QString jmeno;
    // Counted in steps, so that the lock is not taken for every entry of a large folder.
    constexpr qsizetype Krok = 64;
    qsizetype precteno = 0;
    while (vycet.Dalsi(jmeno)) {
        if (!jmeno.isEmpty())
            vysledek.Jmena.append(jmeno);
        // Entries that are no songs count too. Pockat(100, ...) is woken by the count of 128, the
        // first multiple of 64 above 100.
        if (++precteno % Krok == 0) {
            {
                const std::lock_guard zamek(m_zamek);
                if (m_zrusit)
                    return;
                m_precteno = precteno;
            }
            m_zmena.notify_all();
        }
    }
    vysledek.Vynechane = vycet.Vynechane();
    if (!SeraditSkladby(vysledek.Jmena, [&] { return !zruseno(); }))
        return;
    {
        const std::lock_guard zamek(m_zamek);
        if (m_zrusit)
            return;
        m_precteno = precteno;
        m_vysledek = std::move(vysledek);
        m_konec = true;
    }
    m_zmena.notify_all();
    // Called with the lock released, so the callback may itself use Hotovo or Prevzit.
    if (m_hotovo)
        m_hotovo();
}

bool TNacteniSkladeb::Pockat(qsizetype zaznamu, int ms) {
    std::unique_lock zamek(m_zamek);
    m_zmena.wait_for(zamek, std::chrono::milliseconds(ms), [&] { return m_konec || m_precteno > zaznamu; });
    return m_konec;
}

bool TNacteniSkladeb::Hotovo() const {
    const std::lock_guard zamek(m_zamek);
    return m_konec;
}

TNacteniSkladeb::TVysledek TNacteniSkladeb::Prevzit() {
    const std::lock_guard zamek(m_zamek);
    return std::move(m_vysledek);
}
