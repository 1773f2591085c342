#include "hlasitost/MereniNaPozadi.h"

#include "common/Soubory.h"
#include "hlasitost/Mereni.h"
#include "hlasitost/PametHlasitosti.h"

#include <QDeadlineTimer>
#include <QThread>

#include <algorithm>
#include <exception>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// The cache is written at most this often while songs are measured, and once at the end.
constexpr qint64 UlozitPoMs = 5000;

// Qt's lowest priority does not lower a thread of the normal policy on Linux; its nice value does.
void SnizitPrioritu() {
#ifdef Q_OS_LINUX
    setpriority(PRIO_PROCESS, id_t(gettid()), 19);
#endif
}

} // namespace

TMereniNaPozadi::TMereniNaPozadi(std::shared_ptr<TPametHlasitosti> pamet, QObject* rodic)
    : QObject(rodic), m_pamet(std::move(pamet)) {
    m_vlakno.reset(QThread::create([this] { Pracovat(); }));
    m_vlakno->start(QThread::LowestPriority);
}

TMereniNaPozadi::~TMereniNaPozadi() {
    {
        const std::lock_guard zamek(m_zamek);
        m_konec = true;
    }
    m_zastavit = true;
    m_podminka.notify_all();
    m_vlakno->wait();
}

void TMereniNaPozadi::Merit(const QStringList& soubory) {
    {
        const std::lock_guard zamek(m_zamek);
        m_fronta.assign(soubory.cbegin(), soubory.cend());
        ++m_kolo;
        m_celkemVKole = int(soubory.size());
        m_hotovoVKole = 0;
        m_hotovo = 0;
        m_celkem = m_celkemVKole;
    }
    m_podminka.notify_all();
    // Nothing to measure is done at once.
    if (soubory.isEmpty())
        Oznamit(m_kolo, 0, 0);
}

void TMereniNaPozadi::Predradit(const QStringList& soubory) {
    {
        const std::lock_guard zamek(m_zamek);
        for (auto soubor = soubory.crbegin(); soubor != soubory.crend(); ++soubor) {
            const auto byl = std::find(m_fronta.begin(), m_fronta.end(), *soubor);
            if (byl != m_fronta.end())
                m_fronta.erase(byl);
            else
                ++m_celkemVKole;
            m_fronta.push_front(*soubor);
        }
        m_celkem = m_celkemVKole;
    }
    m_podminka.notify_all();
}

void TMereniNaPozadi::Oznamit(quint64 kolo, int hotovo, int celkem) {
    QMetaObject::invokeMethod(
        this,
        [this, kolo, hotovo, celkem] {
            {
                const std::lock_guard zamek(m_zamek);
                if (kolo != m_kolo)
                    return;
            }
            m_hotovo = hotovo;
            m_celkem = celkem;
            emit Postup(hotovo, celkem);
        },
        Qt::QueuedConnection);
}

void TMereniNaPozadi::Pracovat() {
    SnizitPrioritu();
    QDeadlineTimer ulozit(UlozitPoMs);
    for (;;) {
        QString soubor;
        quint64 kolo = 0;
        bool prazdna = false;
        {
            const std::lock_guard zamek(m_zamek);
            prazdna = m_fronta.empty();
        }
        // Nothing left to do: the cache is saved before the thread waits for songs.
        if (prazdna)
            m_pamet->Ulozit();
        {
            std::unique_lock zamek(m_zamek);
            m_podminka.wait(zamek, [this] { return m_konec || !m_fronta.empty(); });
            if (m_konec)
                break;
            soubor = m_fronta.front();
            m_fronta.pop_front();
            kolo = m_kolo;
        }
        const TKlicSouboru klic = KlicSouboru(NajitSoubor(soubor));
        const bool merit = klic.Velikost >= 0 && !m_pamet->Najit(klic);
        if (merit) {
            try {
                if (const std::optional<THlasitostSkladby> hlasitost = ZmeritSoubor(soubor, &m_zastavit))
                    m_pamet->Vlozit(klic, *hlasitost);
            } catch (const std::exception&) {
                // A file that does not decode is counted as done: it plays as it is.
            }
        }
        int hotovo = 0;
        int celkem = 0;
        bool oznamit = false;
        {
            const std::lock_guard zamek(m_zamek);
            if (kolo != m_kolo)
                continue;
            hotovo = ++m_hotovoVKole;
            celkem = m_celkemVKole;
            // Songs measured before are counted in one report, so that a folder measured already shows
            // no progress at all.
            oznamit = merit || m_fronta.empty();
        }
        if (oznamit)
            Oznamit(kolo, hotovo, celkem);
        if (ulozit.hasExpired()) {
            m_pamet->Ulozit();
            ulozit.setRemainingTime(UlozitPoMs);
        }
    }
    m_pamet->Ulozit();
}
