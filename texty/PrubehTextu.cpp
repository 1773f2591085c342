#include "texty/PrubehTextu.h"

#include <algorithm>
#include <limits>
#include <tuple>

namespace {

bool Pred(const TPrubehTextu::TVyskyt& a, const TPrubehTextu::TVyskyt& b) {
    return std::tie(a.Cas, a.Radek, a.Tag) < std::tie(b.Cas, b.Radek, b.Tag);
}

} // namespace

TPrubehTextu::TPrubehTextu(const TCasovanyText& text)
    : m_text(text), m_prvniZpev(text.Radky.size(), Nikdy), m_dalsiCasovany(text.Radky.size(), -1),
      m_odpocty(text.Radky.size(), 0), m_prazdne(text.Radky.size()), m_slova(text.Radky.size()) {
    // Its own lines, copied now while the course is made: shared with the timing session, the first
    // stamp of the session or of the course would copy them all.
    m_text.Radky.detach();
    for (int r = 0; r < text.Radky.size(); ++r) {
        const TRadekTextu& radek = text.Radky[r];
        m_prazdne[r] = radek.JePrazdny();
        if (radek.Druh != TDruhRadku::Casovany)
            continue;
        for (int t = 0; t < radek.Casy.size(); ++t) {
            const qint64 cas = text.Zazniva(radek.Casy[t]);
            m_vyskyty.append(TVyskyt{cas, r, t, false});
            m_prvniZpev[r] = std::min(m_prvniZpev[r], cas);
        }
        SpocitatSlova(r);
    }
    // Equal times keep file order; the lines of one time are sung together.
    std::sort(m_vyskyty.begin(), m_vyskyty.end(), Pred);
    for (qsizetype v = 0; v < m_vyskyty.size(); ++v) {
        m_vyskyty[v].Odpocet = MaPauzu(v);
        m_odpocty[m_vyskyty[v].Radek] += m_vyskyty[v].Odpocet;
    }
    int dalsi = -1;
    for (qsizetype r = text.Radky.size() - 1; r >= 0; --r) {
        if (text.Radky[r].Druh == TDruhRadku::Casovany)
            dalsi = int(r);
        m_dalsiCasovany[r] = dalsi;
    }
}

void TPrubehTextu::SpocitatSlova(int radek) {
    QList<qint64>& nejpozdeji = m_slova[radek];
    nejpozdeji.clear();
    qint64 dosud = std::numeric_limits<qint64>::min();
    // Not m_text.Radky[radek]: a lookup in the lyrics that are not changed never copies them.
    for (const TSlovo& slovo : std::as_const(m_text).Radky[radek].Slova) {
        dosud = std::max(dosud, slovo.Cas);
        nejpozdeji.append(dosud);
    }
}

bool TPrubehTextu::MaPauzu(qsizetype v) const {
    const TVyskyt& vyskyt = m_vyskyty[v];
    if (m_prazdne[vyskyt.Radek])
        return false;
    if (v == 0)
        return vyskyt.Cas >= PauzaPredOdpoctem;
    if (m_prazdne[m_vyskyty[v - 1].Radek])
        return vyskyt.Cas - m_vyskyty[v - 1].Cas >= PauzaPoPrazdnem;
    return vyskyt.Cas - m_vyskyty[v - 1].Cas >= PauzaPredOdpoctem;
}

void TPrubehTextu::NastavitOdpocet(qsizetype v, bool odpocet, TDotcene& dotcene) {
    TVyskyt& vyskyt = m_vyskyty[v];
    if (vyskyt.Odpocet == odpocet)
        return;
    if (std::none_of(dotcene.begin(), dotcene.end(), [&](const auto& d) { return d.first == vyskyt.Radek; }))
        dotcene.append({vyskyt.Radek, MaOdpocet(vyskyt.Radek)});
    vyskyt.Odpocet = odpocet;
    m_odpocty[vyskyt.Radek] += odpocet ? 1 : -1;
}

QList<int> TPrubehTextu::Zmenene(const TDotcene& dotcene) const {
    QList<int> zmenene;
    for (const auto& [radek, predtim] : dotcene)
        if (MaOdpocet(radek) != predtim)
            zmenene.append(radek);
    return zmenene;
}

qsizetype TPrubehTextu::Misto(qint64 cas, int radek, int tag) const {
    return std::lower_bound(m_vyskyty.begin(), m_vyskyty.end(), TVyskyt{cas, radek, tag, false}, Pred) -
           m_vyskyty.begin();
}

QList<int> TPrubehTextu::ZmenitPosun(qint64 posun) {
    const qint64 o = m_text.Posun - posun;
    m_text.Posun = posun;
    for (TVyskyt& vyskyt : m_vyskyty)
        vyskyt.Cas += o;
    for (qint64& cas : m_prvniZpev)
        if (cas != Nikdy)
            cas += o;
    // The order stays, and so do the pauses between lines; only the first line's distance from the
    // start of the song moves.
    TDotcene dotcene;
    if (!m_vyskyty.isEmpty())
        NastavitOdpocet(0, MaPauzu(0), dotcene);
    return Zmenene(dotcene);
}

QList<int> TPrubehTextu::ZmenitRadek(int radek, const TRadekTextu& novy) {
    TDotcene zmenene;
    if (radek < 0 || radek >= m_text.Radky.size())
        return {};
    // The occurrences whose count-in may change: the line's own and those right after them.
    QList<TVyskyt> dotcene;
    const auto zapamatovat = [&](qsizetype v) {
        if (v < m_vyskyty.size())
            dotcene.append(m_vyskyty[v]);
    };
    const TRadekTextu& stary = m_text.Radky[radek];
    if (stary.Druh == TDruhRadku::Casovany) {
        for (int t = 0; t < stary.Casy.size(); ++t) {
            const qsizetype v = Misto(m_text.Zazniva(stary.Casy[t]), radek, t);
            NastavitOdpocet(v, false, zmenene);
            m_vyskyty.remove(v);
            zapamatovat(v);
        }
    }
    const bool bylCasovany = stary.Druh == TDruhRadku::Casovany;
    m_text.Radky[radek] = novy;
    m_prazdne[radek] = novy.JePrazdny();
    m_prvniZpev[radek] = Nikdy;
    if (novy.Druh == TDruhRadku::Casovany) {
        for (int t = 0; t < novy.Casy.size(); ++t) {
            const TVyskyt vyskyt{m_text.Zazniva(novy.Casy[t]), radek, t, false};
            const qsizetype v = Misto(vyskyt.Cas, radek, t);
            m_vyskyty.insert(v, vyskyt);
            dotcene.append(vyskyt);
            zapamatovat(v + 1);
            m_prvniZpev[radek] = std::min(m_prvniZpev[radek], vyskyt.Cas);
        }
    }
    SpocitatSlova(radek);
    for (const TVyskyt& vyskyt : dotcene) {
        const qsizetype v = Misto(vyskyt.Cas, vyskyt.Radek, vyskyt.Tag);
        if (v < m_vyskyty.size() && m_vyskyty[v].Radek == vyskyt.Radek && m_vyskyty[v].Tag == vyskyt.Tag)
            NastavitOdpocet(v, MaPauzu(v), zmenene);
    }
    // The untimed lines above it take their state from the next timed line below them.
    if (bylCasovany != (novy.Druh == TDruhRadku::Casovany)) {
        for (int r = radek; r >= 0; --r) {
            if (r < radek && m_text.Radky[r].Druh == TDruhRadku::Casovany)
                break;
            m_dalsiCasovany[r] = m_text.Radky[r].Druh == TDruhRadku::Casovany ? r
                                 : r + 1 < m_dalsiCasovany.size()             ? m_dalsiCasovany[r + 1]
                                                                              : -1;
        }
    }
    return Zmenene(zmenene);
}

qsizetype TPrubehTextu::Posledni(qint64 p) const {
    const auto za = std::upper_bound(m_vyskyty.begin(), m_vyskyty.end(), p,
                                     [](qint64 cas, const TVyskyt& vyskyt) { return cas < vyskyt.Cas; });
    return (za - m_vyskyty.begin()) - 1;
}

int TPrubehTextu::Kotva(qint64 p) const {
    const qsizetype v = Posledni(p);
    return v < 0 ? -1 : m_vyskyty[v].Radek;
}

bool TPrubehTextu::SoucasnySV(int radek, qsizetype v) const {
    if (m_prazdne[radek])
        return false;
    // The occurrences of one time stand together, ordered by line: the line's first among them, if any.
    const qint64 cas = m_vyskyty[v].Cas;
    const qsizetype w = Misto(cas, radek, 0);
    return w <= v && m_vyskyty[w].Cas == cas && m_vyskyty[w].Radek == radek;
}

qsizetype TPrubehTextu::Zpivany(qint64 p) const {
    const qsizetype v = Posledni(p);
    if (v < 0 || m_prazdne[m_vyskyty[v].Radek])
        return -1;
    const qsizetype prvni = Misto(m_vyskyty[v].Cas, -1, 0);
    return m_prazdne[m_vyskyty[prvni].Radek] ? v : prvni;
}

int TPrubehTextu::Aktualni(qint64 p) const {
    const qsizetype v = Zpivany(p);
    return v < 0 ? -1 : m_vyskyty[v].Radek;
}

TStavRadku TPrubehTextu::Stav(int radek, qint64 p) const {
    if (radek < 0 || radek >= m_text.Radky.size())
        return TStavRadku::Nadchazejici;
    if (m_text.Radky[radek].Druh == TDruhRadku::Casovany) {
        if (const qsizetype v = Posledni(p); v >= 0 && !m_prazdne[m_vyskyty[v].Radek] && SoucasnySV(radek, v))
            return TStavRadku::Aktualni;
        return m_prvniZpev[radek] <= p ? TStavRadku::Zazpivany : TStavRadku::Nadchazejici;
    }
    const int dalsi = m_dalsiCasovany[radek];
    return dalsi >= 0 && m_prvniZpev[dalsi] <= p ? TStavRadku::Zazpivany : TStavRadku::Nadchazejici;
}

TPrubehTextu::TOdpocet TPrubehTextu::Odpocet(qint64 p) const {
    const qsizetype dalsi = Posledni(p) + 1;
    if (dalsi >= m_vyskyty.size() || !m_vyskyty[dalsi].Odpocet)
        return {};
    const qint64 zacatek = dalsi > 0 ? m_vyskyty[dalsi - 1].Cas : 0;
    if (p < zacatek)
        return {};
    const qint64 zbyva = m_vyskyty[dalsi].Cas - p;
    return TOdpocet{m_vyskyty[dalsi].Radek, int(std::min<qint64>(TeckyOdpoctu, (zbyva + 999) / 1000))};
}

bool TPrubehTextu::MaOdpocet(int radek) const {
    return radek >= 0 && radek < m_odpocty.size() && m_odpocty[radek] > 0;
}

// Word tags are written for the line's first singing; a repetition sings them as much later.
qint64 TPrubehTextu::PosunSlov(qsizetype v) const {
    const TVyskyt& vyskyt = m_vyskyty[v];
    return vyskyt.Cas - m_prvniZpev[vyskyt.Radek] - m_text.Posun;
}

qsizetype TPrubehTextu::Vyplneno(qint64 p) const {
    const qsizetype v = Zpivany(p);
    if (v < 0)
        return -1;
    const TRadekTextu& radek = m_text.Radky[m_vyskyty[v].Radek];
    if (radek.Slova.isEmpty())
        return -1;
    // The words fill in their order; one whose time has not come stops the fill even if a later one's has.
    // The text before the first word tag comes with the line.
    const QList<qint64>& nejpozdeji = m_slova[m_vyskyty[v].Radek];
    const qsizetype slov =
        std::upper_bound(nejpozdeji.begin(), nejpozdeji.end(), p - PosunSlov(v)) - nejpozdeji.begin();
    if (slov == 0)
        return radek.Slova[0].Zacatek;
    return slov < radek.Slova.size() ? radek.Slova[slov].Zacatek : radek.Text.size();
}

qint64 TPrubehTextu::DalsiZmena(qint64 p) const {
    qint64 dalsiZmena = Nikdy;
    auto zvazit = [&](qint64 cas) {
        if (cas > p)
            dalsiZmena = std::min(dalsiZmena, cas);
    };
    const qsizetype v = Posledni(p);
    if (v + 1 < m_vyskyty.size()) {
        const TVyskyt& dalsi = m_vyskyty[v + 1];
        zvazit(dalsi.Cas);
        if (dalsi.Odpocet) {
            zvazit(v >= 0 ? m_vyskyty[v].Cas : 0);
            for (int tecky = 1; tecky < TeckyOdpoctu; ++tecky)
                zvazit(dalsi.Cas - tecky * 1000);
        }
    }
    if (const qsizetype zpivany = Zpivany(p); zpivany >= 0) {
        // The next word to fill: the first whose time, and that of every word before it, is still to come.
        const QList<qint64>& nejpozdeji = m_slova[m_vyskyty[zpivany].Radek];
        const qint64 posun = PosunSlov(zpivany);
        const auto dalsiSlovo = std::upper_bound(nejpozdeji.begin(), nejpozdeji.end(), p - posun);
        if (dalsiSlovo != nejpozdeji.end())
            zvazit(*dalsiSlovo + posun);
    }
    return dalsiZmena;
}

int KotvaTextu(const TCasovanyText& text, qint64 p) {
    // The last occurrence begun: the latest time not after p, of equal times the later line and tag.
    std::tuple<qint64, int, int> nejlepsi{0, -1, -1};
    for (int r = 0; r < text.Radky.size(); ++r) {
        const TRadekTextu& radek = text.Radky[r];
        if (radek.Druh != TDruhRadku::Casovany)
            continue;
        for (int t = 0; t < radek.Casy.size(); ++t) {
            const qint64 cas = text.Zazniva(radek.Casy[t]);
            if (cas <= p && (std::get<1>(nejlepsi) < 0 || std::tie(cas, r, t) > nejlepsi))
                nejlepsi = {cas, r, t};
        }
    }
    return std::get<1>(nejlepsi);
}
