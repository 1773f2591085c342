#include "zobrazeni/ZobrazeniTextu.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QTextLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

struct TZobrazeniTextu::TRadek {
    int Radek = 0; // index in the lyrics' lines
    int Y = 0;     // the text's top, in the coordinates of all the lines
    int Vyska = 0;
    // The count-in's place above the text: its own strip, or the blank line above. -1 for none.
    int YTecek = -1;
    int VyskaTecek = 0;
    // The current line is bold; both are laid out so that neither jumps when the line becomes current.
    std::unique_ptr<QTextLayout> Bezny;
    std::unique_ptr<QTextLayout> Tucny;

    int Horni() const { return YTecek >= 0 ? std::min(YTecek, Y) : Y; }
    int Dolni() const { return Y + Vyska; }
};

namespace {

int Okraj(int radkovaVyska) {
    return std::max(6, radkovaVyska / 4);
}

std::unique_ptr<QTextLayout> Vylozit(const QString& text, const QFont& font, const QPaintDevice* zarizeni,
                                     qreal sirka, qreal& vyska) {
    auto rozvrzeni = std::make_unique<QTextLayout>(text, font, zarizeni);
    QTextOption volby;
    volby.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    rozvrzeni->setTextOption(volby);
    rozvrzeni->setCacheEnabled(true);
    rozvrzeni->beginLayout();
    vyska = 0;
    for (QTextLine radka = rozvrzeni->createLine(); radka.isValid(); radka = rozvrzeni->createLine()) {
        radka.setLineWidth(sirka);
        radka.setPosition(QPointF(0, vyska));
        vyska += radka.height();
    }
    rozvrzeni->endLayout();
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

void TZobrazeniTextu::NastavitText(const TCasovanyText& text) {
    const bool tytezRadky =
        text.Radky.size() == m_text.Radky.size() &&
        std::equal(text.Radky.begin(), text.Radky.end(), m_text.Radky.begin(),
                   [](const TRadekTextu& a, const TRadekTextu& b) {
                       // A stamp makes an untimed line timed; it is the same line.
                       return (a.Druh == TDruhRadku::Hlavicka) == (b.Druh == TDruhRadku::Hlavicka) &&
                              a.Text == b.Text;
                   });
    m_text = text;
    m_prubeh = TPrubehTextu(m_text);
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

int TZobrazeniTextu::RadkovaVyska() const {
    return QFontMetrics(font(), this).lineSpacing();
}

void TZobrazeniTextu::Rozvrhnout() {
    m_radky.clear();
    m_zobrazeni.assign(m_text.Radky.size(), -1);
    QFont tucne = font();
    tucne.setBold(true);
    const int radkova = RadkovaVyska();
    const int okraj = Okraj(radkova);
    const qreal sirka = std::max(1, width() - 2 * okraj);
    int y = okraj;
    for (int r = 0; r < m_text.Radky.size(); ++r) {
        const TRadekTextu& radek = m_text.Radky[r];
        if (radek.Druh == TDruhRadku::Hlavicka)
            continue;
        TRadek novy;
        novy.Radek = r;
        if (m_prubeh.MaOdpocet(r)) {
            if (!m_radky.empty() && m_text.Radky[m_radky.back().Radek].JePrazdny()) {
                novy.YTecek = m_radky.back().Y;
                novy.VyskaTecek = m_radky.back().Vyska;
            } else {
                novy.YTecek = y;
                novy.VyskaTecek = int(std::lround(radkova * 0.6));
                y += novy.VyskaTecek;
            }
        }
        qreal vyskaBezne = 0;
        qreal vyskaTucne = 0;
        novy.Bezny = Vylozit(radek.Text, font(), this, sirka, vyskaBezne);
        novy.Tucny = Vylozit(radek.Text, tucne, this, sirka, vyskaTucne);
        novy.Y = y;
        novy.Vyska = std::max(radkova, int(std::ceil(std::max(vyskaBezne, vyskaTucne))));
        y += novy.Vyska;
        m_zobrazeni[r] = int(m_radky.size());
        m_radky.push_back(std::move(novy));
    }
    m_vyska = y + okraj;
    m_stavy.assign(m_radky.size(), TStavRadku::Nadchazejici);
    m_zacatych = -1;
    m_aktualni = -1;
    m_odpocet = {};
    m_vyplneno = -1;
}

void TZobrazeniTextu::Prerozvrhnout() {
    const TRadek* kotva = Zobrazeny(m_kotva);
    const int naObrazovce = kotva ? kotva->Y - m_posun : 0;
    const int radekKotvy = kotva ? kotva->Radek : -1;
    Rozvrhnout();
    if (const TRadek* nova = Zobrazeny(radekKotvy))
        m_presnyPosun = nova->Y - naObrazovce;
    m_presnyPosun = std::clamp<double>(m_presnyPosun, 0, NejvetsiPosun());
    m_posun = int(std::lround(m_presnyPosun));
    m_posunZacatek = -1;
    update();
    Krok();
}

const TZobrazeniTextu::TRadek* TZobrazeniTextu::Zobrazeny(int radek) const {
    if (radek < 0 || radek >= int(m_zobrazeni.size()) || m_zobrazeni[radek] < 0)
        return nullptr;
    return &m_radky[m_zobrazeni[radek]];
}

int TZobrazeniTextu::NejvetsiPosun() const {
    return std::max(0, m_vyska - height());
}

QRect TZobrazeniTextu::OblastRadku(int radek) const {
    const TRadek* zobrazeny = Zobrazeny(radek);
    return zobrazeny ? QRect(0, zobrazeny->Y - m_posun, width(), zobrazeny->Vyska) : QRect();
}

int TZobrazeniTextu::CilAutomatiky() const {
    const TRadek* kotva = Zobrazeny(m_kotva);
    if (!kotva)
        return 0;
    // Where the view is going, so that every look during an easing wants the same.
    const int posun = int(std::lround(m_posunZacatek >= 0 ? m_posunCil : m_presnyPosun));
    const int naObrazovce = kotva->Y - posun;
    if (naObrazovce >= int(height() * HorniMez) && naObrazovce <= int(height() * DolniMez))
        return posun;
    return std::clamp(kotva->Y - int(height() * HorniMez), 0, NejvetsiPosun());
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

    // The scroll first, so that what is repainted below is asked for where it now stands.
    m_kotva = m_prubeh.Kotva(p);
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
    const int posun = int(std::lround(m_presnyPosun));
    if (posun != m_posun) {
        const int o = m_posun - posun;
        m_posun = posun;
        if (std::abs(o) < height())
            scroll(0, o);
        else
            update();
    }

    const int aktualni = m_prubeh.Aktualni(p);
    if (const qsizetype zacatych = m_prubeh.Zacatych(p); zacatych != m_zacatych) {
        m_zacatych = zacatych;
        for (size_t i = 0; i < m_radky.size(); ++i) {
            const TStavRadku stav = m_prubeh.Stav(m_radky[i].Radek, p);
            if (stav != m_stavy[i]) {
                m_stavy[i] = stav;
                PrekreslitRadek(m_radky[i]);
            }
        }
    }
    const TPrubehTextu::TOdpocet odpocet = m_prubeh.Odpocet(p);
    if (odpocet != m_odpocet) {
        for (const int radek : {m_odpocet.Radek, odpocet.Radek})
            if (const TRadek* r = Zobrazeny(radek); r && r->YTecek >= 0)
                update(QRect(0, r->YTecek - m_posun, width(), r->VyskaTecek));
        m_odpocet = odpocet;
    }
    const qsizetype vyplneno = aktualni >= 0 ? m_prubeh.Vyplneno(p) : -1;
    if (const TRadek* r = Zobrazeny(aktualni); r && aktualni == m_aktualni && vyplneno != m_vyplneno)
        PrekreslitVypln(*r, m_vyplneno, vyplneno);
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

void TZobrazeniTextu::PrekreslitRadek(const TRadek& radek) {
    update(QRect(0, radek.Horni() - m_posun, width(), radek.Dolni() - radek.Horni()));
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

void TZobrazeniTextu::PrekreslitVypln(const TRadek& radek, qsizetype predtim, qsizetype ted) {
    const QTextLayout& rozvrzeni = *radek.Tucny;
    if (predtim < 0 || ted < 0 || rozvrzeni.lineCount() == 0 ||
        RadkaZnaku(rozvrzeni, predtim) != RadkaZnaku(rozvrzeni, ted)) {
        PrekreslitRadek(radek);
        return;
    }
    // Only the words between the old edge and the new one change.
    const QTextLine radka = rozvrzeni.lineAt(RadkaZnaku(rozvrzeni, ted));
    const int x0 = XZnaku(radka, predtim);
    const int x1 = XZnaku(radka, ted);
    const int okraj = Okraj(RadkovaVyska());
    const int y = radek.Y - m_posun + int(std::floor(radka.y()));
    const QRect pruh(okraj + std::min(x0, x1) - 1, y, std::abs(x1 - x0) + 2, int(std::ceil(radka.height())));
    update(pruh.intersected(QRect(0, radek.Y - m_posun, width(), radek.Vyska)));
}

void TZobrazeniTextu::paintEvent(QPaintEvent* udalost) {
    QPainter malir(this);
    const QRect oblast = udalost->rect();
    malir.fillRect(oblast, palette().color(QPalette::Base));
    const int okraj = Okraj(RadkovaVyska());
    const int od = oblast.top() + m_posun;
    const int po = oblast.bottom() + m_posun;
    // The first line that reaches into the area; a line's count-in lies at most in the line above.
    const auto prvni = std::partition_point(m_radky.begin(), m_radky.end(),
                                            [od](const TRadek& radek) { return radek.Dolni() <= od; });
    for (size_t i = std::max<ptrdiff_t>(0, prvni - m_radky.begin() - 1); i < m_radky.size(); ++i) {
        const TRadek& radek = m_radky[i];
        if (radek.Horni() > po)
            break;
        if (radek.Dolni() <= od && (radek.YTecek < 0 || radek.YTecek + radek.VyskaTecek <= od))
            continue;
        const QPointF bod(okraj, radek.Y - m_posun);
        switch (m_stavy[i]) {
        case TStavRadku::Aktualni:
            if (m_vyplneno > 0) {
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
        if (m_odpocet.Radek == radek.Radek && radek.YTecek >= 0) {
            const double prumer = std::min(radek.VyskaTecek * 0.5, RadkovaVyska() * 0.3);
            const double stred = radek.YTecek - m_posun + radek.VyskaTecek / 2.0;
            malir.setRenderHint(QPainter::Antialiasing);
            malir.setPen(Qt::NoPen);
            malir.setBrush(m_barvy.Vyplneni);
            for (int t = 0; t < m_odpocet.Tecky; ++t)
                malir.drawEllipse(QPointF(okraj + prumer / 2 + t * prumer * 2, stred), prumer / 2,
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
