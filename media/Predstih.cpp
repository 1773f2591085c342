/*
 * Fills a ring of samples on one thread for another to empty. Vyrabet waits for room on m_ubylo,
 * makes a block and announces it on m_pribylo; Cist waits there, copies out and gives the room
 * back. One mutex guards the ring and its flags. Zastavit joins the thread and resets them, and
 * Spustit goes through it first, so each start finds an empty ring.
 */
#include "media/Predstih.h"

#include "media/Zdroj.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Made at a time: small enough that a seek waits little for the block in the making.
constexpr qint64 BlokVzorku = 2048;

} // namespace

// At least one block, or the wait for a block's room in Vyrabet would never end.
TPredstih::TPredstih(qint64 kapacitaVzorku)
    : m_kapacita(std::max<qint64>(kapacitaVzorku, BlokVzorku)),
      m_kruh(size_t(m_kapacita * TZdrojZvuku::Kanalu)) {
}

TPredstih::~TPredstih() {
    Zastavit();
}

void TPredstih::Spustit(TVyroba vyroba) {
    Zastavit();
    std::lock_guard zamek(m_zamek);
    m_bezi = true;
    m_vlakno = std::thread([this, vyroba = std::move(vyroba)] { Vyrabet(vyroba); });
}

void TPredstih::Zastavit() {
    {
        std::lock_guard zamek(m_zamek);
        // Set under the lock, so the thread cannot miss it between testing its condition and
        // falling asleep.
        m_zastavit = true;
    }
    m_ubylo.notify_all();
    // Joined without the lock, which the thread needs to finish.
    if (m_vlakno.joinable())
        m_vlakno.join();
    std::lock_guard zamek(m_zamek);
    m_zastavit = false;
    m_bezi = false;
    m_konec = false;
    m_cteni = 0;
    m_pocet = 0;
}

void TPredstih::Vyrabet(TVyroba vyroba) {
    // Refused where it is not allowed: the thread then stays as it was.
    setpriority(PRIO_PROCESS, id_t(gettid()), Prednost);
    std::vector<char> blok(size_t(BlokVzorku * TZdrojZvuku::BajtuNaVzorek));
    for (;;) {
        {
            std::unique_lock zamek(m_zamek);
            m_ubylo.wait(zamek, [this] { return m_zastavit || m_kapacita - m_pocet >= BlokVzorku; });
            if (m_zastavit)
                return;
        }
        bool posledni = false;
        // Made outside the lock, so Cist can read on meanwhile.
        const qint64 bajtu = vyroba(blok.data(), qint64(blok.size()), posledni);
        const qint64 vzorku = std::max<qint64>(0, bajtu) / TZdrojZvuku::BajtuNaVzorek;
        {
            std::lock_guard zamek(m_zamek);
            if (m_zastavit)
                return;
            const auto* hodnoty = reinterpret_cast<const qint16*>(blok.data());
            for (qint64 i = 0; i < vzorku; ++i) {
                // Wraps round: with a capacity of 4096, m_cteni 3000 and m_pocet 1000, the sample
                // at i = 96 goes to place 0.
                const qint64 kam = (m_cteni + m_pocet + i) % m_kapacita;
                std::memcpy(&m_kruh[size_t(kam * TZdrojZvuku::Kanalu)], hodnoty + i * TZdrojZvuku::Kanalu,
                            TZdrojZvuku::BajtuNaVzorek);
            }
            m_pocet += vzorku;
            // With posledni the end is set under the same lock as the last samples, so Hotovo is
            // true as soon as they are read.
            m_konec = vzorku == 0 || posledni;
        }
        m_pribylo.notify_all();
        if (vzorku == 0 || posledni)
            return;
    }
}

qint64 TPredstih::Cist(char* data, qint64 maxBajtu) {
    std::unique_lock zamek(m_zamek);
    // m_konec ends the wait after the last block, as m_bezi stays true until Zastavit.
    m_pribylo.wait(zamek, [this] { return m_pocet > 0 || m_konec || !m_bezi; });
    const qint64 vzorku = std::min(m_pocet, maxBajtu / TZdrojZvuku::BajtuNaVzorek);
    auto* hodnoty = reinterpret_cast<qint16*>(data);
    for (qint64 hotovo = 0; hotovo < vzorku;) {
        // Up to the end of the ring at a time.
        const qint64 kus = std::min(vzorku - hotovo, m_kapacita - m_cteni);
        std::memcpy(hodnoty + hotovo * TZdrojZvuku::Kanalu, &m_kruh[size_t(m_cteni * TZdrojZvuku::Kanalu)],
                    size_t(kus * TZdrojZvuku::BajtuNaVzorek));
        hotovo += kus;
        m_cteni = (m_cteni + kus) % m_kapacita;
    }
    m_pocet -= vzorku;
    zamek.unlock();
    m_ubylo.notify_all();
    return vzorku * TZdrojZvuku::BajtuNaVzorek;
}

qint64 TPredstih::Pripraveno() const {
    std::lock_guard zamek(m_zamek);
    // After the end Cist no longer waits, even with nothing left.
    return m_konec ? std::numeric_limits<qint64>::max() : m_pocet;
}

bool TPredstih::Hotovo() const {
    std::lock_guard zamek(m_zamek);
    return m_konec && m_pocet == 0;
}

bool TPredstih::Bezi() const {
    std::lock_guard zamek(m_zamek);
    return m_bezi;
}
