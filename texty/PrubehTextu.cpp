#include "texty/PrubehTextu.h"

#include <algorithm>
#include <tuple>

TPrubehTextu::TPrubehTextu(const TCasovanyText& text)
    : m_text(text), m_prvniZpev(text.Radky.size(), Nikdy), m_dalsiCasovany(text.Radky.size(), -1),
      m_maOdpocet(text.Radky.size(), false) {
    for (int r = 0; r < text.Radky.size(); ++r) {
        const TRadekTextu& radek = text.Radky[r];
        if (radek.Druh != TDruhRadku::Casovany)
            continue;
        for (int t = 0; t < radek.Casy.size(); ++t) {
            const qint64 cas = text.Zazniva(radek.Casy[t]);
            m_vyskyty.append(TVyskyt{cas, r, t, false});
            m_prvniZpev[r] = std::min(m_prvniZpev[r], cas);
        }
    }
    // Equal times keep file order, so the later line of them is the one sung.
    std::sort(m_vyskyty.begin(), m_vyskyty.end(), [](const TVyskyt& a, const TVyskyt& b) {
        return std::tie(a.Cas, a.Radek, a.Tag) < std::tie(b.Cas, b.Radek, b.Tag);
    });
    for (qsizetype v = 0; v < m_vyskyty.size(); ++v) {
        TVyskyt& vyskyt = m_vyskyty[v];
        if (text.Radky[vyskyt.Radek].JePrazdny())
            continue;
        if (v == 0)
            vyskyt.Odpocet = vyskyt.Cas >= PauzaPredOdpoctem;
        else if (text.Radky[m_vyskyty[v - 1].Radek].JePrazdny())
            vyskyt.Odpocet = vyskyt.Cas - m_vyskyty[v - 1].Cas >= PauzaPoPrazdnem;
        else
            vyskyt.Odpocet = vyskyt.Cas - m_vyskyty[v - 1].Cas >= PauzaPredOdpoctem;
        if (vyskyt.Odpocet)
            m_maOdpocet[vyskyt.Radek] = true;
    }
    int dalsi = -1;
    for (qsizetype r = text.Radky.size() - 1; r >= 0; --r) {
        if (text.Radky[r].Druh == TDruhRadku::Casovany)
            dalsi = int(r);
        m_dalsiCasovany[r] = dalsi;
    }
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

int TPrubehTextu::Aktualni(qint64 p) const {
    const int kotva = Kotva(p);
    return kotva < 0 || m_text.Radky[kotva].JePrazdny() ? -1 : kotva;
}

TStavRadku TPrubehTextu::Stav(int radek, qint64 p) const {
    if (radek < 0 || radek >= m_text.Radky.size())
        return TStavRadku::Nadchazejici;
    if (m_text.Radky[radek].Druh == TDruhRadku::Casovany) {
        if (radek == Aktualni(p))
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
    return radek >= 0 && radek < m_maOdpocet.size() && m_maOdpocet[radek];
}

QList<TPrubehTextu::TUsekVyplne> TPrubehTextu::UsekyVyplne(qsizetype v) const {
    QList<TUsekVyplne> useky;
    const TVyskyt& vyskyt = m_vyskyty[v];
    const TRadekTextu& radek = m_text.Radky[vyskyt.Radek];
    if (radek.Slova.isEmpty())
        return useky;
    // Word tags are written for the line's first singing; a repetition sings them as much later.
    const qint64 opakovani = radek.Casy[vyskyt.Tag] - *std::min_element(radek.Casy.begin(), radek.Casy.end());
    if (radek.Slova[0].Zacatek > 0)
        useky.append(TUsekVyplne{vyskyt.Cas, radek.Slova[0].Zacatek});
    for (qsizetype s = 0; s < radek.Slova.size(); ++s) {
        const qsizetype konec = s + 1 < radek.Slova.size() ? radek.Slova[s + 1].Zacatek : radek.Text.size();
        useky.append(TUsekVyplne{m_text.Zazniva(radek.Slova[s].Cas) + opakovani, konec});
    }
    return useky;
}

qsizetype TPrubehTextu::Vyplneno(qint64 p) const {
    const qsizetype v = Posledni(p);
    if (v < 0 || m_text.Radky[m_vyskyty[v].Radek].JePrazdny() ||
        m_text.Radky[m_vyskyty[v].Radek].Slova.isEmpty())
        return -1;
    // The words fill in their order; one whose time has not come stops the fill even if a later one's has.
    qsizetype vyplneno = 0;
    for (const TUsekVyplne& usek : UsekyVyplne(v)) {
        if (p < usek.Od)
            break;
        vyplneno = usek.KonecZnaku;
    }
    return vyplneno;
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
    if (v >= 0)
        for (const TUsekVyplne& usek : UsekyVyplne(v))
            zvazit(usek.Od);
    return dalsiZmena;
}
