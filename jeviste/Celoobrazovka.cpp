/*
 * Switches the player's panel between its window layout and the full-screen strip. The constructor
 * records each widget's place, font and palette before anything is changed, and the window layout
 * is rebuilt from that record. Prepnout only asks for the new window state; the event filter sees
 * the change arrive, updates m_zapnuta, has Rozmistit place the widgets and then emits Prepnuto.
 * New texts, a new look, a pause or a resize of the strip lead to the same Rozmistit, which works
 * out the whole layout anew.
 */
#include "jeviste/Celoobrazovka.h"

#include "okna/Vzhled.h"
#include "zobrazeni/BarvyTextu.h"

#include <QEvent>
#include <QFontInfo>
#include <QLabel>
#include <QProgressBar>

#include <algorithm>

namespace {

constexpr int Okraj = 8;     // from the screen's edges, as the panel's own widgets stand
constexpr int Mezera = 16;   // between the groups of the strip
constexpr int OkrajPasu = 3; // above and below the row

// The widest time the labels show: songs are shorter than ten hours.
const QString NejsirsiCas = QStringLiteral("0:00:00");

// The time changes every second: at a fixed size its new text repaints the label alone and asks the
// panel for no new layout.
void UmistitPevne(QWidget* popisek, const QRect& misto) {
    popisek->setFixedSize(misto.size());
    popisek->move(misto.topLeft());
}

} // namespace

TCeloobrazovka::TCeloobrazovka(QWidget* okno, const TPanelPrehravace& panel, QFrame* text,
                               const TVzhledTextu& vzhled)
    : QObject(okno), m_okno(okno), m_panel(panel), m_text(text), m_vzhled(vzhled),
      m_nejmensiVyska(panel.Panel->minimumHeight()), m_nejvetsiVyska(panel.Panel->maximumHeight()),
      m_vyplnenyPanel(panel.Panel->autoFillBackground()), m_pozastaveno(new QLabel(panel.Panel)) {
    m_pozastaveno->setObjectName(QStringLiteral("La_Pozastaveno"));
    m_pozastaveno->setText(QStringLiteral("pozastaveno"));
    m_pozastaveno->hide();
    for (QWidget* prvek :
         std::initializer_list<QWidget*>{m_panel.Panel, m_panel.Stop, m_panel.Zvetsit, m_panel.Zmensit,
                                         m_panel.Cas, m_panel.Delka, m_panel.Lista, m_panel.Ladeni})
        if (prvek)
            m_puvodni.push_back({prvek, prvek->geometry(), prvek->font(), prvek->palette(),
                                 prvek->testAttribute(Qt::WA_SetFont),
                                 prvek->testAttribute(Qt::WA_SetPalette)});
    for (QWidget* prvek : m_panel.Tlacitka)
        m_puvodni.push_back({prvek, prvek->geometry(), prvek->font(), prvek->palette(),
                             prvek->testAttribute(Qt::WA_SetFont), prvek->testAttribute(Qt::WA_SetPalette)});
    // Not in m_puvodni: the window layout never places these, it only hides them.
    for (QWidget* tlacitko : m_panel.TlacitkaPasu)
        tlacitko->hide();
    for (QLabel* cas : {m_panel.Cas, m_panel.Delka})
        UmistitPevne(cas, cas->geometry());
    m_ramecekTextu = m_text->frameShape();
    // The window reports the change of state, the panel its new width.
    m_okno->installEventFilter(this);
    m_panel.Panel->installEventFilter(this);
}

TCeloobrazovka::~TCeloobrazovka() = default;

int TCeloobrazovka::VyskaCasu(const QFont& text) {
    // QFontInfo gives pixels even for a font set in points. Lyrics of 50 px give 37 (150 / 4,
    // rounded down), unless Tahoma(16) is larger.
    return std::max(Tahoma(16).pixelSize(), QFontInfo(text).pixelSize() * 3 / 4);
}

void TCeloobrazovka::NastavitVzhled(const TVzhledTextu& vzhled) {
    m_vzhled = vzhled;
    // The window layout does not use the look; the strip picks it up from m_vzhled when it is next
    // entered.
    if (m_zapnuta)
        Rozmistit();
}

void TCeloobrazovka::NastavitLadeni(const QString& text, const QString& kratce) {
    m_ladeni = text;
    m_ladeniKratce = kratce;
    Rozmistit();
}

void TCeloobrazovka::NastavitPozastaveno(bool pozastaveno) {
    if (pozastaveno == m_jePozastaveno)
        return;
    m_jePozastaveno = pozastaveno;
    Rozmistit();
}

void TCeloobrazovka::Prepnout() {
    // Only the full-screen flag is flipped, so a maximized window is maximized again afterwards.
    m_okno->setWindowState(m_okno->windowState() ^ Qt::WindowFullScreen);
}

bool TCeloobrazovka::eventFilter(QObject* objekt, QEvent* udalost) {
    const QEvent::Type druh = udalost->type();
    if (objekt == m_okno && druh == QEvent::WindowStateChange) {
        const bool zapnuta = m_okno->isFullScreen();
        // Minimizing and maximizing send this event too; only a real change of full screen goes
        // on.
        if (zapnuta != m_zapnuta) {
            m_zapnuta = zapnuta;
            // Placed before the signal, so that its receivers find the new layout.
            Rozmistit();
            emit Prepnuto(zapnuta);
        }
    } else if (m_zapnuta && objekt == m_panel.Panel && druh == QEvent::Resize) {
        Rozmistit();
    }
    return QObject::eventFilter(objekt, udalost);
}

void TCeloobrazovka::Rozmistit() {
    // Setting the panel's height can send a Resize at once, which comes back here through
    // eventFilter; the flag stops that second pass.
    if (m_rozmistuji)
        return;
    m_rozmistuji = true;
    if (m_zapnuta)
        RozmistitPas();
    else
        RozmistitBezne();
    m_rozmistuji = false;
}

void TCeloobrazovka::RozmistitBezne() {
    m_pozastaveno->hide();
    for (const TPuvodni& puvodni : m_puvodni) {
        // These two have a fixed size, which would hold setGeometry to the strip's size. The panel
        // itself gets no geometry back, only its height limits below.
        if (puvodni.Prvek == m_panel.Cas || puvodni.Prvek == m_panel.Delka)
            UmistitPevne(puvodni.Prvek, puvodni.Misto);
        else if (puvodni.Prvek != m_panel.Panel)
            puvodni.Prvek->setGeometry(puvodni.Misto);
        // What was inherited is inherited again.
        puvodni.Prvek->setFont(puvodni.VlastniPismo ? puvodni.Pismo : QFont());
        puvodni.Prvek->setPalette(puvodni.VlastniPaleta ? puvodni.Paleta : QPalette());
    }
    // The strip's setFixedHeight overwrote both limits.
    m_panel.Panel->setMinimumHeight(m_nejmensiVyska);
    m_panel.Panel->setMaximumHeight(m_nejvetsiVyska);
    m_panel.Panel->setAutoFillBackground(m_vyplnenyPanel);
    m_text->setFrameShape(m_ramecekTextu);
    for (QWidget* tlacitko : m_panel.TlacitkaPasu)
        tlacitko->hide();
    // A narrow strip may have hidden them.
    for (QWidget* tlacitko : m_panel.Tlacitka)
        tlacitko->show();
    if (m_panel.Ladeni)
        m_panel.Ladeni->setText(m_ladeni);
    // Runs after the loop, since it reads the places just restored. isHidden tells that the label
    // itself was hidden; isVisible would also be false while the window is not shown.
    if (m_panel.Delka->isHidden()) {
        const QRect cas = m_panel.Cas->geometry();
        UmistitPevne(m_panel.Cas,
                     QRect(cas.x(), cas.y(), m_panel.Lista->geometry().right() - cas.x(), cas.height()));
    }
}

void TCeloobrazovka::RozmistitPas() {
    // The font comes first, as every size below is measured with it. Then x moves right from the
    // left edge and vpravo moves left from the right edge, and the bar gets what remains between
    // them.
    const QFont pismo = Tahoma(VyskaCasu(m_vzhled.Pismo), true);
    for (QLabel* popisek : {m_panel.Cas, m_panel.Delka, m_pozastaveno, m_panel.Ladeni})
        if (popisek)
            popisek->setFont(pismo);
    const QFontMetrics metriky(pismo);
    const QSize tlacitko = m_panel.Stop->size();
    // The taller of button and text sets the row: a button of 24 with text of 20 makes a strip of
    // 30, text of 60 one of 66.
    const int radek = std::max(tlacitko.height(), metriky.height());
    const int vyska = radek + 2 * OkrajPasu;
    m_panel.Panel->setFixedHeight(vyska);
    const int sirka = m_panel.Panel->width();
    auto svisle = [vyska](int h) {
        return (vyska - h) / 2;
    };

    int x = Okraj;
    m_panel.Stop->move(x, svisle(tlacitko.height()));
    x += tlacitko.width() + Mezera;
    // Room for the widest time, so the bar stays put while the digits change.
    const int sirkaCasu = metriky.horizontalAdvance(NejsirsiCas) + metriky.averageCharWidth();
    const int yCasu = svisle(metriky.height());

    // The font buttons keep their size, at the right edge.
    const QSize zmensit = m_panel.Zmensit->size();
    const QSize zvetsit = m_panel.Zvetsit->size();
    // With a strip of 1000 and buttons 30 wide, Zmensit starts at 962 and Zvetsit at 925.
    const int xZmensit = sirka - Okraj - zmensit.width();
    const int xZvetsit = xZmensit - 7 - zvetsit.width();
    m_panel.Zmensit->move(xZmensit, svisle(zmensit.height()));
    m_panel.Zvetsit->move(xZvetsit, svisle(zvetsit.height()));
    // Left of them the strip's own buttons, left of those the window's, and left of those what the key
    // and tempo are.
    const auto velikostTlacitka = [&](const QWidget* vlastni) {
        // Worked out from the hint, not the present size, which an earlier layout may have set.
        // The minimum wins over the maximum, and no button is lower than Zvetsit.
        return vlastni->sizeHint()
            .boundedTo(vlastni->maximumSize())
            .expandedTo(vlastni->minimumSize())
            .expandedTo(QSize(0, zvetsit.height()));
    };
    int vpravo = xZvetsit;
    const auto umistit = [&](const std::vector<QWidget*>& tlacitka) {
        // Walked from the last to the first, so the list reads left to right on the strip. vpravo
        // is shared: a second call goes on where the first stopped. From 925 a button 40 wide
        // starts at 878.
        for (auto i = tlacitka.rbegin(); i != tlacitka.rend(); ++i) {
            QWidget* vlastni = *i;
            const QSize velikost = velikostTlacitka(vlastni);
            vpravo -= 7 + velikost.width();
            vlastni->setGeometry(vpravo, svisle(velikost.height()), velikost.width(), velikost.height());
            vlastni->show();
        }
    };
    umistit(m_panel.TlacitkaPasu);
    // The window's buttons only where the bar keeps a quarter of the strip: a narrow screen has the keys.
    int sirkaTlacitek = 0;
    // Summed before placing, because umistit moves vpravo and shows the buttons at once.
    for (const QWidget* vlastni : m_panel.Tlacitka)
        sirkaTlacitek += 7 + velikostTlacitka(vlastni).width();
    const int zacatekCasti = x + 2 * sirkaCasu + metriky.averageCharWidth() + Mezera;
    // On a strip of 1200 the buttons appear only if at least 300 remain.
    if (vpravo - sirkaTlacitek - Mezera - zacatekCasti >= sirka / 4) {
        umistit(m_panel.Tlacitka);
    } else {
        for (QWidget* vlastni : m_panel.Tlacitka)
            vlastni->hide();
    }
    if (m_panel.Ladeni) {
        // The bar keeps an eighth of the strip at least: else the short form.
        const auto sirkaTextu = [&](const QString& text) {
            // The gap is part of the width, so an empty text takes no room at all.
            return text.isEmpty() ? 0 : metriky.horizontalAdvance(text) + metriky.averageCharWidth() + Mezera;
        };
        const int nejmeneListy = sirka / 8;
        const int zacatekListy = x + 2 * sirkaCasu + metriky.averageCharWidth() + Mezera;
        const int zbyva = vpravo - Mezera - zacatekListy;
        // On a strip of 1200 the bar needs 150: with 400 left, a whole text of 280 would leave
        // 120, so the short form is taken, whatever its own width.
        const QString& text = zbyva - sirkaTextu(m_ladeni) >= nejmeneListy ? m_ladeni : m_ladeniKratce;
        m_panel.Ladeni->setText(text);
        const int sirkaLadeni = sirkaTextu(text);
        vpravo -= sirkaLadeni;
        m_panel.Ladeni->setGeometry(vpravo + Mezera, yCasu, std::max(0, sirkaLadeni - Mezera),
                                    metriky.height());
    }
    const int konecListy = vpravo - Mezera;

    if (m_panel.Delka->isHidden()) {
        // The time takes the bar's room too, but never less than its usual width.
        UmistitPevne(m_panel.Cas, QRect(x, yCasu, std::max(sirkaCasu, konecListy - x), metriky.height()));
    } else {
        UmistitPevne(m_panel.Cas, QRect(x, yCasu, sirkaCasu, metriky.height()));
        x += sirkaCasu + metriky.averageCharWidth();
        UmistitPevne(m_panel.Delka, QRect(x, yCasu, sirkaCasu, metriky.height()));
        x += sirkaCasu + Mezera;
        // The label pushes the start of the bar to the right.
        if (m_jePozastaveno) {
            const int sirkaPauzy =
                metriky.horizontalAdvance(m_pozastaveno->text()) + metriky.averageCharWidth();
            m_pozastaveno->setGeometry(x, yCasu, sirkaPauzy, metriky.height());
            x += sirkaPauzy + Mezera;
        }
        // Half the text's height, at least 16: text of 60 gives a bar of 30. The width stops at 0
        // when no room is left.
        const int vyskaListy = std::max(16, metriky.height() / 2);
        m_panel.Lista->setGeometry(x, svisle(vyskaListy), std::max(0, konecListy - x), vyskaListy);
    }
    // Only the branch with the length gives this label a place.
    m_pozastaveno->setVisible(m_jePozastaveno && !m_panel.Delka->isHidden());
    m_text->setFrameShape(QFrame::NoFrame);
    Obarvit();
}

// The strip on the lyrics' background: the time in the lyrics' colour, the bar in their highlight.
void TCeloobrazovka::Obarvit() {
    const QColor text = m_vzhled.Text;
    const QColor pozadi = m_vzhled.Pozadi;
    // Each palette is changed from a copy, so the other colours stay; RozmistitBezne puts the
    // recorded ones back.
    QPalette panel = m_panel.Panel->palette();
    panel.setColor(QPalette::Window, pozadi);
    m_panel.Panel->setPalette(panel);
    // Without it a child widget does not paint its Window colour.
    m_panel.Panel->setAutoFillBackground(true);
    for (QLabel* cas : {m_panel.Cas, m_panel.Delka, m_pozastaveno, m_panel.Ladeni}) {
        if (!cas)
            continue;
        QPalette paleta = cas->palette();
        paleta.setColor(QPalette::WindowText, text);
        cas->setPalette(paleta);
    }
    QPalette lista = m_panel.Lista->palette();
    lista.setColor(QPalette::Window, pozadi);
    lista.setColor(QPalette::Base, pozadi);
    lista.setColor(QPalette::Highlight, BarvyTextu(text, pozadi).Vyplneni);
    m_panel.Lista->setPalette(lista);
}
