#include "media/Retezec.h"

#include <algorithm>
#include <cmath>

namespace {

// Enough points for what an output holds (a few seconds) read in blocks of any size.
constexpr size_t NejvicBodu = 512;
// What is kept of the samples given: more than an output holds.
constexpr size_t HistorieHodnot = size_t(TZdrojZvuku::Vzorkovani) * 3 * TZdrojZvuku::Kanalu;

} // namespace

TRetezec::TRetezec(std::unique_ptr<TZdrojZvuku> zdroj)
    : m_zdroj(std::move(zdroj)), m_body{{0, m_zdroj->Vzorek()}}, m_zacatek(m_zdroj->Vzorek()),
      m_znamaDelka(m_zdroj->DelkaVzorku()) {
}

// The last node first: a node that works ahead on a thread of its own reads the ones before it until it
// stops.
TRetezec::~TRetezec() {
    while (!m_uzly.empty())
        m_uzly.pop_back();
}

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
    Prolnout(data, bajtu);
    Zapamatovat(data, bajtu);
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
    m_historie.clear();
    m_historieOd = 0;
    m_prechod.clear();
    m_prechodHotovo = 0;
}

void TRetezec::PrejitOd(qint64 vystupnich) {
    vystupnich = qBound<qint64>(0, vystupnich, m_precteno);
    const qint64 vzorek = VzorekPrehraneho(vystupnich);
    std::vector<qint16> drive;
    if (vystupnich >= m_historieOd) {
        const auto od = m_historie.begin() + (vystupnich - m_historieOd) * Kanalu;
        const auto po =
            m_historie.begin() +
            std::min<qint64>(qint64(m_historie.size()), (vystupnich - m_historieOd + PrechodVzorku) * Kanalu);
        drive.assign(od, po);
        m_historie.erase(od, m_historie.end());
    } else {
        m_historie.clear();
        m_historieOd = vystupnich;
    }
    Vystup().Posunout(vzorek);
    // The stretch goes on: what was read up to there keeps its place, the rest is read anew.
    while (m_body.size() > 1 && m_body.back().Vystup >= vystupnich)
        m_body.pop_back();
    if (m_body.back().Vystup == vystupnich)
        m_body.back().Vzorek = vzorek;
    else
        m_body.push_back({vystupnich, vzorek});
    m_precteno = vystupnich;
    m_prechod = std::move(drive);
    m_prechodHotovo = 0;
}

void TRetezec::Zapamatovat(const char* data, qint64 bajtu) {
    const auto* hodnoty = reinterpret_cast<const qint16*>(data);
    m_historie.insert(m_historie.end(), hodnoty, hodnoty + bajtu / 2);
    if (m_historie.size() > HistorieHodnot) {
        const size_t navic = (m_historie.size() - HistorieHodnot) / Kanalu * Kanalu;
        m_historie.erase(m_historie.begin(), m_historie.begin() + qsizetype(navic));
        m_historieOd += qint64(navic) / Kanalu;
    }
}

// The new sound fades in over the old one, linearly, sample by sample.
void TRetezec::Prolnout(char* data, qint64 bajtu) {
    if (m_prechod.empty())
        return;
    auto* hodnoty = reinterpret_cast<qint16*>(data);
    const qint64 delka = qint64(m_prechod.size()) / Kanalu;
    const qint64 vzorku = bajtu / BajtuNaVzorek;
    qint64 i = 0;
    for (; i < vzorku && m_prechodHotovo < delka; ++i, ++m_prechodHotovo) {
        const double novy = double(m_prechodHotovo + 1) / double(delka + 1);
        for (int k = 0; k < Kanalu; ++k) {
            const double stary = m_prechod[size_t(m_prechodHotovo * Kanalu + k)];
            hodnoty[i * Kanalu + k] =
                qint16(std::lround(stary * (1 - novy) + hodnoty[i * Kanalu + k] * novy));
        }
    }
    if (m_prechodHotovo >= delka) {
        m_prechod.clear();
        m_prechodHotovo = 0;
    }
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
