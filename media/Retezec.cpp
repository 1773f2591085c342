#include "media/Retezec.h"

#include <algorithm>

namespace {

// Enough points for what an output holds (a few seconds) read in blocks of any size.
constexpr size_t NejvicBodu = 512;

} // namespace

TRetezec::TRetezec(std::unique_ptr<TZdrojZvuku> zdroj)
    : m_zdroj(std::move(zdroj)), m_body{{0, m_zdroj->Vzorek()}}, m_zacatek(m_zdroj->Vzorek()),
      m_znamaDelka(m_zdroj->DelkaVzorku()) {
}

TRetezec::~TRetezec() = default;

TZdrojZvuku& TRetezec::Vystup() const {
    return m_uzly.empty() ? *m_zdroj : *m_uzly.back();
}

void TRetezec::Pridat(std::unique_ptr<TUzel> uzel) {
    uzel->Pripojit(Vystup());
    m_uzly.push_back(std::move(uzel));
    ZacitUsek();
}

qint64 TRetezec::Latence() const {
    qint64 latence = 0;
    for (const auto& uzel : m_uzly)
        latence += uzel->Latence();
    return latence;
}

qint64 TRetezec::Cist(char* data, qint64 maxBajtu) {
    const qint64 bajtu = Vystup().Cist(data, maxBajtu - maxBajtu % BajtuNaVzorek);
    if (bajtu <= 0)
        return bajtu;
    m_precteno += bajtu / BajtuNaVzorek;
    m_body.push_back({m_precteno, Vzorek()});
    // The stretch's start stays: it is where the first samples of the stretch belong.
    if (m_body.size() > NejvicBodu)
        m_body.erase(m_body.begin() + 1);
    return bajtu;
}

void TRetezec::Posunout(qint64 vzorek) {
    Vystup().Posunout(vzorek);
    ZacitUsek();
}

void TRetezec::ZacitUsek() {
    m_body = {{0, Vzorek()}};
    m_zacatek = m_zdroj->Vzorek();
    m_precteno = 0;
}

qint64 TRetezec::VzorekPrehraneho(qint64 vystupnich) const {
    return std::max(m_zacatek, Mapovat(vystupnich));
}

qint64 TRetezec::Mapovat(qint64 vystupnich) const {
    if (vystupnich <= 0)
        return m_body.front().Vzorek;
    if (vystupnich >= m_body.back().Vystup)
        return m_body.back().Vzorek;
    // The points are in order of the samples read; between two of them the song moves evenly.
    const auto za = std::upper_bound(m_body.begin(), m_body.end(), vystupnich,
                                     [](qint64 n, const TBod& bod) { return n < bod.Vystup; });
    const TBod& a = *(za - 1);
    const TBod& b = *za;
    return a.Vzorek + (b.Vzorek - a.Vzorek) * (vystupnich - a.Vystup) / (b.Vystup - a.Vystup);
}

std::optional<qint64> TRetezec::ZmenaDelky() {
    if (DelkaVzorku() == m_znamaDelka)
        return std::nullopt;
    m_znamaDelka = DelkaVzorku();
    return m_znamaDelka;
}
