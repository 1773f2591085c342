#include "zobrazeni/ZobrazeniTextu.h"

#include "zobrazeni/Zalamovani.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QTextLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

struct TZobrazeniTextu::TRadek {
    int Radek = 0; // index in the lyrics' lines
    int Vyska = 0; // of the text: one line until it is laid out
    int Pruh = 0;  // the count-in's own strip above the text, 0 for none
    bool Odpocet = false;
    // The current line is bold; both are laid out so that neither jumps when the line becomes current.
    // Made once the line comes near the view.
    std::unique_ptr<QTextLayout> Bezny;
    std::unique_ptr<QTextLayout> Tucny;
};

namespace {

std::unique_ptr<QTextLayout> Rozlozit(const QString& text, const QFont& font, const QPaintDevice* zarizeni,
                                      qreal sirka, qreal odsazeni, qreal& vyska) {
    auto rozvrzeni = std::make_unique<QTextLayout>(text, font, zarizeni);
    rozvrzeni->setCacheEnabled(true);
    vyska = ZalomitRadek(*rozvrzeni, sirka, odsazeni);
    return rozvrzeni;
}

// Where the fill ends in a line of the layout.
int XZnaku(const QTextLine& radka, qsizetype znaku) {
    const int znak = std::clamp(int(znaku), radka.textStart(), radka.textStart() + radka.textLength());
    return int(std::floor(radka.cursorToX(znak)));
}

// The line of the layout that holds the fill's edge.
int RadkaZnaku(const QTextLayout& rozvrzeni, qsizetype znaku) {
    for (int i = 0; i < rozvrzeni.lineCount(); ++i) {
        const QTextLine radka = rozvrzeni.lineAt(i);
        if (znaku < radka.textStart() + radka.textLength())
            return i;
    }
    return rozvrzeni.lineCount() - 1;
}

// Laid out at most this many lines; beyond it those far from the view are let go.
constexpr size_t NejviceVylozenych = 1000;

} // namespace

TZobrazeniTextu::TZobrazeniTextu(TCas pozice, QWidget* rodic) : QWidget(rodic), m_pozice(std::move(pozice)) {
    m_mereni.start();
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_casovac.setSingleShot(true);
    m_casovac.setTimerType(Qt::PreciseTimer);
    connect(&m_casovac, &QTimer::timeout, this, [this] { Krok(); });
    m_barvy = BarvyTextu(palette().color(QPalette::Text), palette().color(QPalette::Base));
    Rozvrhnout();
}

TZobrazeniTextu::~TZobrazeniTextu() = default;

void TZobrazeniTextu::NastavitZdrojPozice(TCas pozice) {
    m_pozice = std::move(pozice);
    Krok();
}

void TZobrazeniTextu::NastavitHodiny(TCas hodiny) {
    m_hodiny = std::move(hodiny);
    m_pohybPozice = Ted();
    m_posunZacatek = -1;
    Krok();
}

qint64 TZobrazeniTextu::Ted() const {
    return m_hodiny ? m_hodiny() : m_mereni.elapsed();
}

void TZobrazeniTextu::NastavitText(const TCasovanyText& text, std::unique_ptr<TPrubehTextu> hotovy) {
    const TCasovanyText& predtim = m_prubeh.Text();
    const bool tytezRadky =
        text.Radky.size() == predtim.Radky.size() &&
        std::equal(text.Radky.begin(), text.Radky.end(), predtim.Radky.begin(),
                   [](const TRadekTextu& a, const TRadekTextu& b) {
                       // A stamp makes an untimed line timed; it is the same line.
                       return (a.Druh == TDruhRadku::Hlavicka) == (b.Druh == TDruhRadku::Hlavicka) &&
                              a.Text == b.Text;
                   });
    m_prubeh = hotovy ? std::move(*hotovy) : TPrubehTextu(text);
    if (tytezRadky && !m_radky.empty()) {
        Prerozvrhnout();
        return;
    }
    m_kotva = -1;
    m_aktualni = -1;
    m_odpocet = {};
    m_vyplneno = -1;
    m_posun = 0;
    m_presnyPosun = 0;
    m_posunZacatek = -1;
    m_rucneDo = -1;
    Rozvrhnout();
    update();
    Krok();
}

void TZobrazeniTextu::ZmenitRadek(int radek, const TRadekTextu& novy) {
    if (radek < 0 || radek >= m_prubeh.Text().Radky.size())
        return;
    const bool text = m_prubeh.Text().Radky[radek].Text != novy.Text;
    QList<int> zmenene = m_prubeh.ZmenitRadek(radek, novy);
    zmenene.append(radek);
    ObnovitRadky(zmenene, text);
}

void TZobrazeniTextu::ZmenitPosun(qint64 posun) {
    ObnovitRadky(m_prubeh.ZmenitPosun(posun), false);
}

void TZobrazeniTextu::ObnovitRadky(const QList<int>& radky, bool text) {
    for (const int radek : radky) {
        const int i = Index(radek);
        if (i < 0)
            continue;
        TRadek& r = m_radky[size_t(i)];
        r.Odpocet = m_prubeh.MaOdpocet(radek);
        // The layout of a changed text is made again when the line is drawn next.
        if (text && radek == radky.last() && r.Bezny) {
            r.Bezny.reset();
            r.Tucny.reset();
            m_vylozene.erase(std::find(m_vylozene.begin(), m_vylozene.end(), size_t(i)));
        }
        for (size_t j = size_t(i); j < std::min(m_radky.size(), size_t(i) + 2); ++j) {
            // A line that grew or shrank in view moves everything below it.
            if (ZmenitVysku(j, PruhTecek(j), m_radky[j].Vyska))
                update();
            PrekreslitRadek(j);
        }
    }
    // The states of the lines in view are looked at again.
    m_zacatych = -1;
    Krok();
}

int TZobrazeniTextu::Okraj(int radkovaVyska) {
    return std::max(6, radkovaVyska / 4);
}

int TZobrazeniTextu::RadkovaVyska() const {
    return QFontMetrics(font(), this).lineSpacing();
}

int TZobrazeniTextu::PruhTecek(size_t i) const {
    const TRadek& radek = m_radky[i];
    if (!radek.Odpocet)
        return 0;
    // The dots stand in the blank line above, where there is one.
    if (i > 0 && m_prubeh.JePrazdny(m_radky[i - 1].Radek))
        return 0;
    return int(std::lround(m_radkova * 0.6));
}

void TZobrazeniTextu::Rozvrhnout() {
    const TCasovanyText& text = m_prubeh.Text();
    m_radky.clear();
    m_vylozene.clear();
    m_zobrazeni.assign(text.Radky.size(), -1);
    m_radkova = RadkovaVyska();
    m_okraj = Okraj(m_radkova);
    m_sirka = std::max(1, width() - 2 * m_okraj);
    m_radky.reserve(size_t(text.Radky.size()));
    for (int r = 0; r < text.Radky.size(); ++r) {
        if (text.Radky[r].Druh == TDruhRadku::Hlavicka)
            continue;
        TRadek novy;
        novy.Radek = r;
        novy.Vyska = m_radkova;
        novy.Odpocet = m_prubeh.MaOdpocet(r);
        m_zobrazeni[r] = int(m_radky.size());
        m_radky.push_back(std::move(novy));
    }
    std::vector<int> vysky(m_radky.size());
    for (size_t i = 0; i < m_radky.size(); ++i) {
        m_radky[i].Pruh = PruhTecek(i);
        vysky[i] = m_radky[i].Pruh + m_radky[i].Vyska;
    }
    m_vysky.Nastavit(std::move(vysky));
    m_stavy.assign(m_radky.size(), TStavRadku::Nadchazejici);
    m_zacatych = -1;
    m_aktualni = -1;
    m_odpocet = {};
    m_vyplneno = -1;
}

void TZobrazeniTextu::Prerozvrhnout() {
    const int kotva = Index(m_kotva);
    const int naObrazovce = kotva >= 0 ? Y(size_t(kotva)) - m_posun : 0;
    const int radekKotvy = m_kotva;
    Rozvrhnout();
    if (const int nova = Index(radekKotvy); nova >= 0) {
        // The lines above the current one that come into view are laid out first, so that it stays put.
        for (size_t i = size_t(std::max(0, nova - height() / m_radkova - 1)); i <= size_t(nova); ++i)
            Vylozit(i);
        m_presnyPosun = Y(size_t(nova)) - naObrazovce;
    }
    m_presnyPosun = std::clamp<double>(m_presnyPosun, 0, NejvetsiPosun());
    m_posun = int(std::lround(m_presnyPosun));
    m_posunZacatek = -1;
    update();
    Krok();
}

int TZobrazeniTextu::Index(int radek) const {
    return radek < 0 || radek >= int(m_zobrazeni.size()) ? -1 : m_zobrazeni[radek];
}

const TZobrazeniTextu::TRadek* TZobrazeniTextu::Zobrazeny(int radek) const {
    const int i = Index(radek);
    return i < 0 ? nullptr : &m_radky[size_t(i)];
}

int TZobrazeniTextu::Horni(size_t i) const {
    return m_okraj + int(m_vysky.Nad(i));
}

int TZobrazeniTextu::Y(size_t i) const {
    return Horni(i) + m_radky[i].Pruh;
}

int TZobrazeniTextu::Dolni(size_t i) const {
    return Horni(i) + m_vysky.Vyska(i);
}

QRect TZobrazeniTextu::Tecky(size_t i) const {
    const TRadek& radek = m_radky[i];
    if (!radek.Odpocet)
        return {};
    if (radek.Pruh > 0 || i == 0)
        return QRect(0, Horni(i), width(), radek.Pruh);
    return QRect(0, Y(i - 1), width(), m_radky[i - 1].Vyska);
}

int TZobrazeniTextu::HorniKresby(size_t i) const {
    const QRect tecky = Tecky(i);
    return tecky.isNull() ? Horni(i) : std::min(Horni(i), tecky.top());
}

bool TZobrazeniTextu::ZmenitVysku(size_t i, int pruh, int vyska) {
    TRadek& radek = m_radky[i];
    if (radek.Pruh == pruh && radek.Vyska == vyska)
        return false;
    // Starting above the view's top edge: the view goes as much down, so that nothing in it moves, and the
    // line grows upwards, out of sight.
    const bool nad = Horni(i) < m_posun;
    const int o = pruh + vyska - m_vysky.Vyska(i);
    radek.Pruh = pruh;
    radek.Vyska = vyska;
    m_vysky.Zmenit(i, pruh + vyska);
    // Below the view nothing in it moves: the lines laid out ahead of the current one are most of them.
    if (!nad)
        return Horni(i) < m_posun + height();
    m_posun += o;
    m_presnyPosun += o;
    m_posunOd += o;
    m_posunCil += o;
    return false;
}

bool TZobrazeniTextu::Vylozit(size_t i) {
    TRadek& radek = m_radky[i];
    if (radek.Bezny)
        return false;
    const QString text = ZobrazenyRadek(m_prubeh.Text().Radky[radek.Radek].Text);
    QFont tucne = font();
    tucne.setBold(true);
    qreal vyskaBezne = 0;
    qreal vyskaTucne = 0;
    // Both indent alike, so that the current line's rows do not move sideways.
    const int odsazeni = OdsazeniPokracovani(QFontMetrics(font(), this));
    radek.Bezny = Rozlozit(text, font(), this, m_sirka, odsazeni, vyskaBezne);
    radek.Tucny = Rozlozit(text, tucne, this, m_sirka, odsazeni, vyskaTucne);
    m_vylozene.push_back(i);
    return ZmenitVysku(i, radek.Pruh, std::max(m_radkova, int(std::ceil(std::max(vyskaBezne, vyskaTucne)))));
}

bool TZobrazeniTextu::VylozitViditelne() {
    bool zmena = false;
    // The line above the first one in view may hold its dots.
    const size_t prvni = m_vysky.RadekNa(m_posun - m_okraj);
    for (size_t i = prvni > 0 ? prvni - 1 : 0; i < m_radky.size() && Horni(i) <= m_posun + height(); ++i)
        zmena = Vylozit(i) || zmena;
    UvolnitVzdalene();
    return zmena;
}

void TZobrazeniTextu::UvolnitVzdalene() {
    if (m_vylozene.size() <= NejviceVylozenych)
        return;
    const size_t prvni = m_vysky.RadekNa(m_posun - 2 * height());
    const size_t posledni = m_vysky.RadekNa(m_posun + 3 * height());
    const size_t kotva = size_t(std::max(0, Index(m_kotva)));
    std::vector<size_t> zustane;
    for (const size_t i : m_vylozene) {
        if ((i + 1 >= prvni && i <= posledni) || i == kotva) {
            zustane.push_back(i);
        } else {
            m_radky[i].Bezny.reset();
            m_radky[i].Tucny.reset();
        }
    }
    m_vylozene = std::move(zustane);
}

int TZobrazeniTextu::NejvetsiPosun() const {
    return std::max(0, int(2 * m_okraj + m_vysky.Celkem()) - height());
}

QRect TZobrazeniTextu::OblastRadku(int radek) const {
    const int i = Index(radek);
    return i >= 0 ? QRect(0, Y(size_t(i)) - m_posun, width(), m_radky[size_t(i)].Vyska) : QRect();
}

int TZobrazeniTextu::CilAutomatiky() const {
    const int kotva = Index(m_kotva);
    if (kotva < 0)
        return 0;
    // Where the view is going, so that every look during an easing wants the same.
    const int posun = int(std::lround(m_posunZacatek >= 0 ? m_posunCil : m_presnyPosun));
    const int y = Y(size_t(kotva));
    const int naObrazovce = y - posun;
    if (naObrazovce >= int(height() * HorniMez) && naObrazovce <= int(height() * DolniMez))
        return posun;
    return std::clamp(y - int(height() * HorniMez), 0, NejvetsiPosun());
}

void TZobrazeniTextu::PosunoutNa(double cil, qint64 ted) {
    m_posunOd = m_presnyPosun;
    m_posunCil = std::clamp<double>(cil, 0, NejvetsiPosun());
    m_posunZacatek = m_posunCil == m_posunOd ? -1 : ted;
}

void TZobrazeniTextu::Posunout(TPosun posun) {
    const int radkova = RadkovaVyska();
    const double zaklad = m_posunZacatek >= 0 ? m_posunCil : m_presnyPosun;
    const int stranka = std::max(radkova, height() - radkova);
    double cil = zaklad;
    switch (posun) {
    case TPosun::StrankaDolu:
        cil = zaklad + stranka;
        break;
    case TPosun::StrankaNahoru:
        cil = zaklad - stranka;
        break;
    case TPosun::RadekDolu:
        cil = zaklad + radkova;
        break;
    case TPosun::RadekNahoru:
        cil = zaklad - radkova;
        break;
    case TPosun::Zacatek:
        cil = 0;
        break;
    case TPosun::Konec:
        cil = NejvetsiPosun();
        break;
    }
    const qint64 ted = Ted();
    m_rucneDo = ted + NavratAutomatiky;
    PosunoutNa(cil, ted);
    Krok();
}

void TZobrazeniTextu::wheelEvent(QWheelEvent* udalost) {
    const QPoint pixely = udalost->pixelDelta();
    const double o = !pixely.isNull() ? -pixely.y()
                                      : -udalost->angleDelta().y() / 120.0 *
                                            QApplication::wheelScrollLines() * RadkovaVyska();
    m_presnyPosun = std::clamp<double>(m_presnyPosun + o, 0, NejvetsiPosun());
    m_posunZacatek = -1;
    m_rucneDo = Ted() + NavratAutomatiky;
    udalost->accept();
    Krok();
}

void TZobrazeniTextu::Obnovit() {
    Krok();
}

void TZobrazeniTextu::NastavitRychlost(double rychlost) {
    m_rychlost = rychlost > 0 ? rychlost : 1.0;
    Krok();
}

void TZobrazeniTextu::Krok() {
    const qint64 ted = Ted();
    const qint64 p = m_pozice ? m_pozice() : 0;
    if (p != m_posledniPozice) {
        m_posledniPozice = p;
        m_pohybPozice = ted;
    }
    m_p = p;

    // The scroll first, so that what is repainted below is asked for where it now stands. The current
    // line and the lines around it are laid out before the view aims at it.
    m_kotva = m_prubeh.Kotva(p);
    bool zmena = false;
    if (const int kotva = Index(m_kotva); kotva >= 0) {
        const int okoli = height() / m_radkova + 2;
        for (int i = std::max(0, kotva - okoli); i <= std::min(int(m_radky.size()) - 1, kotva + okoli); ++i)
            zmena = Vylozit(size_t(i)) || zmena;
    }
    if (m_rucneDo >= 0 && ted >= m_rucneDo)
        m_rucneDo = -1;
    if (m_rucneDo < 0) {
        const int cil = CilAutomatiky();
        if (cil != (m_posunZacatek >= 0 ? m_posunCil : m_presnyPosun))
            PosunoutNa(cil, ted);
    }
    if (m_posunZacatek >= 0) {
        const double t = double(ted - m_posunZacatek) / double(DobaPosunu);
        if (t >= 1 || t < 0) {
            m_presnyPosun = m_posunCil;
            m_posunZacatek = -1;
        } else {
            m_presnyPosun = m_posunOd + (m_posunCil - m_posunOd) * t * t * (3 - 2 * t);
        }
    }
    // A frame of a scroll draws what moves anew rather than moving its pixels (QWidget::scroll): on X a
    // moved picture is copied twice by the server (in its own pixmap, then to the window), which costs it
    // more than taking the new picture once.
    const int posun = int(std::lround(m_presnyPosun));
    const int predtim = m_posun;
    m_posun = posun;
    // What comes into view is laid out before it is drawn; a line that turned out taller moves those below.
    if (VylozitViditelne() || zmena)
        update();
    else if (posun != predtim)
        update(Posunuto(predtim));

    const int aktualni = m_prubeh.Aktualni(p);
    if (const qsizetype zacatych = m_prubeh.Zacatych(p); zacatych != m_zacatych) {
        m_zacatych = zacatych;
        // Only the lines in view: the others are drawn as they are whenever they come into it.
        const size_t prvni = m_vysky.RadekNa(m_posun - m_okraj);
        for (size_t i = prvni > 0 ? prvni - 1 : 0; i < m_radky.size() && Horni(i) <= m_posun + height(); ++i)
            if (m_prubeh.Stav(m_radky[i].Radek, p) != m_stavy[i])
                PrekreslitRadek(i);
    }
    const TPrubehTextu::TOdpocet odpocet = m_prubeh.Odpocet(p);
    if (odpocet != m_odpocet) {
        for (const int radek : {m_odpocet.Radek, odpocet.Radek})
            if (const int i = Index(radek); i >= 0 && m_radky[size_t(i)].Odpocet)
                update(Tecky(size_t(i)).translated(0, -m_posun));
        m_odpocet = odpocet;
    }
    const qsizetype vyplneno = aktualni >= 0 ? m_prubeh.Vyplneno(p) : -1;
    if (const int i = Index(aktualni); i >= 0 && aktualni == m_aktualni && vyplneno != m_vyplneno)
        PrekreslitVypln(size_t(i), m_vyplneno, vyplneno);
    m_aktualni = aktualni;
    m_vyplneno = vyplneno;

    Naplanovat(ted, p);
}

void TZobrazeniTextu::Naplanovat(qint64 ted, qint64 p) {
    const bool stoji = ted - m_pohybPozice >= StojiPo;
    qint64 za = 0;
    if (m_posunZacatek >= 0) {
        za = SnimekPosunu;
    } else {
        const qint64 zmena = m_prubeh.DalsiZmena(p);
        // The song's time runs at the tempo: a change due in n ms of it comes after n / tempo ms.
        za = zmena == TPrubehTextu::Nikdy ? NejdelsiSpanek : qint64(std::ceil((zmena - p) / m_rychlost));
        if (stoji)
            za = std::max(za, SpanekPriPauze);
        if (m_rucneDo >= 0)
            za = std::min(za, m_rucneDo - ted);
        za = std::clamp<qint64>(za, 1, NejdelsiSpanek);
    }
    m_animuje = m_posunZacatek >= 0;
    m_pristi = ted + za;
    if (isVisible())
        m_casovac.start(int(za));
    else
        m_casovac.stop();
}

QRegion TZobrazeniTextu::Posunuto(int predtim) const {
    const QRegion vse(rect());
    const int od = std::min(predtim, m_posun);
    const int po = std::max(predtim, m_posun) + height();
    const size_t prvni = m_vysky.RadekNa(od - m_okraj);
    QRegion oblast;
    qreal prava = 0;
    for (size_t i = prvni > 0 ? prvni - 1 : 0; i < m_radky.size() && HorniKresby(i) <= po; ++i) {
        if (Dolni(i) <= od)
            continue;
        const TRadek& radek = m_radky[i];
        // A line not laid out, or one that may stand at the right: all of the view.
        if (!radek.Bezny || !radek.Tucny || radek.Bezny->text().isRightToLeft())
            return vse;
        for (const QTextLayout* rozvrzeni : {radek.Bezny.get(), radek.Tucny.get()})
            for (int r = 0; r < rozvrzeni->lineCount(); ++r)
                prava = std::max(prava, rozvrzeni->lineAt(r).x() + rozvrzeni->lineAt(r).naturalTextWidth());
        const bool pas =
            m_stavy[i] == TStavRadku::Aktualni || m_prubeh.Stav(radek.Radek, m_p) == TStavRadku::Aktualni;
        for (const int kde : {predtim, m_posun}) {
            if (pas)
                oblast += QRect(0, Y(i) - kde, width(), radek.Vyska);
            if (radek.Odpocet)
                oblast += Tecky(i).translated(0, -kde);
        }
    }
    // The glyphs' overhang past their advance (a bold italic's last letter), with room to spare.
    const int presah = std::max(4, m_radkova / 3);
    oblast += QRect(0, 0, m_okraj + int(std::ceil(prava)) + presah, height());
    return oblast.intersected(vse);
}

void TZobrazeniTextu::PrekreslitRadek(size_t i) {
    update(QRect(0, HorniKresby(i) - m_posun, width(), Dolni(i) - HorniKresby(i)));
}

QRegion TZobrazeniTextu::Vyplnena(const TRadek& radek, qsizetype znaku) const {
    QRegion vyplnena;
    const QTextLayout& rozvrzeni = *radek.Tucny;
    const int posledni = RadkaZnaku(rozvrzeni, znaku);
    for (int i = 0; i <= posledni; ++i) {
        const QTextLine radka = rozvrzeni.lineAt(i);
        const int y = int(std::floor(radka.y()));
        const int vyska = int(std::ceil(radka.y() + radka.height())) - y;
        const int x = i < posledni ? width() : XZnaku(radka, znaku);
        vyplnena += QRect(0, y, x, vyska);
    }
    return vyplnena;
}

void TZobrazeniTextu::PrekreslitVypln(size_t i, qsizetype predtim, qsizetype ted) {
    if (Vylozit(i))
        update();
    const TRadek& radek = m_radky[i];
    const QTextLayout& rozvrzeni = *radek.Tucny;
    if (predtim < 0 || ted < 0 || rozvrzeni.lineCount() == 0 ||
        RadkaZnaku(rozvrzeni, predtim) != RadkaZnaku(rozvrzeni, ted)) {
        PrekreslitRadek(i);
        return;
    }
    // Only the words between the old edge and the new one change.
    const QTextLine radka = rozvrzeni.lineAt(RadkaZnaku(rozvrzeni, ted));
    const int x0 = XZnaku(radka, predtim);
    const int x1 = XZnaku(radka, ted);
    const int y = Y(i) - m_posun + int(std::floor(radka.y()));
    const QRect pruh(m_okraj + std::min(x0, x1) - 1, y, std::abs(x1 - x0) + 2,
                     int(std::ceil(radka.height())));
    update(pruh.intersected(QRect(0, Y(i) - m_posun, width(), radek.Vyska)));
}

void TZobrazeniTextu::paintEvent(QPaintEvent* udalost) {
    // Lines that came into view without a look by Krok (a resize, an expose) are laid out first.
    if (VylozitViditelne())
        update();
    QPainter malir(this);
    const QRect oblast = udalost->rect();
    malir.fillRect(oblast, palette().color(QPalette::Base));
    const int od = oblast.top() + m_posun;
    const int po = oblast.bottom() + m_posun;
    // The first line that reaches into the area; a line's count-in lies at most in the line above.
    const size_t prvni = m_vysky.RadekNa(od - m_okraj);
    for (size_t i = prvni > 0 ? prvni - 1 : 0; i < m_radky.size(); ++i) {
        if (HorniKresby(i) > po)
            break;
        if (Dolni(i) <= od)
            continue;
        if (Vylozit(i))
            update();
        const TRadek& radek = m_radky[i];
        const QPointF bod(m_okraj, Y(i) - m_posun);
        const TStavRadku stav = m_prubeh.Stav(radek.Radek, m_p);
        m_stavy[i] = stav;
        switch (stav) {
        case TStavRadku::Aktualni:
            // A band behind the whole line: the current line stands out also when every line is bold.
            malir.fillRect(QRect(0, Y(i) - m_posun, width(), radek.Vyska), m_barvy.Pas);
            // Of lines sung together only the first one's words fill; the others are current as a whole.
            if (m_vyplneno > 0 && radek.Radek == m_aktualni) {
                const QRegion vyplnena = Vyplnena(radek, m_vyplneno).translated(bod.toPoint());
                malir.setClipRegion(vyplnena);
                malir.setPen(m_barvy.Vyplneni);
                radek.Tucny->draw(&malir, bod);
                malir.setClipRegion(QRegion(rect()).subtracted(vyplnena));
                malir.setPen(m_barvy.Aktualni);
                radek.Tucny->draw(&malir, bod);
                malir.setClipping(false);
            } else {
                malir.setPen(m_barvy.Aktualni);
                radek.Tucny->draw(&malir, bod);
            }
            break;
        case TStavRadku::Nadchazejici:
            malir.setPen(m_barvy.Nadchazejici);
            radek.Bezny->draw(&malir, bod);
            break;
        case TStavRadku::Zazpivany:
            malir.setPen(m_barvy.Zazpivany);
            radek.Bezny->draw(&malir, bod);
            break;
        }
        if (m_odpocet.Radek == radek.Radek && radek.Odpocet) {
            const QRect tecky = Tecky(i);
            const double prumer = std::min(tecky.height() * 0.5, m_radkova * 0.3);
            const double stred = tecky.top() - m_posun + tecky.height() / 2.0;
            malir.setRenderHint(QPainter::Antialiasing);
            malir.setPen(Qt::NoPen);
            malir.setBrush(m_barvy.Vyplneni);
            for (int t = 0; t < m_odpocet.Tecky; ++t)
                malir.drawEllipse(QPointF(m_okraj + prumer / 2 + t * prumer * 2, stred), prumer / 2,
                                  prumer / 2);
            malir.setRenderHint(QPainter::Antialiasing, false);
        }
    }
}

void TZobrazeniTextu::resizeEvent(QResizeEvent* udalost) {
    QWidget::resizeEvent(udalost);
    Prerozvrhnout();
}

void TZobrazeniTextu::changeEvent(QEvent* udalost) {
    QWidget::changeEvent(udalost);
    if (udalost->type() == QEvent::FontChange) {
        Prerozvrhnout();
    } else if (udalost->type() == QEvent::PaletteChange) {
        m_barvy = BarvyTextu(palette().color(QPalette::Text), palette().color(QPalette::Base));
        update();
    }
}

void TZobrazeniTextu::showEvent(QShowEvent* udalost) {
    QWidget::showEvent(udalost);
    Krok();
}

void TZobrazeniTextu::hideEvent(QHideEvent* udalost) {
    QWidget::hideEvent(udalost);
    m_casovac.stop();
    m_animuje = false;
}
