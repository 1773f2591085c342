/*
 * Draws a text in one column, in two columns scrolling together or in pages of two, with the value
 * of the hidden vertical scroll bar, counted in lines, as the scroll position. A new text, size or
 * font goes through Rozvrhnout, which marks the cached split stale and, when the view is visible,
 * computes it and sets the scroll range. Painting and page commands then work from that position
 * and split. The width of the longest line is cached apart, as it depends on the text and font but
 * not on the size.
 */
#include "sloupce/DvaSloupce.h"

#include <QEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace {

// Tabs are expanded here as in the width measurements; otherwise a line judged to fit its column
// could be cut off when drawn.
constexpr int Zarovnani = Qt::AlignLeft | Qt::AlignTop | Qt::TextExpandTabs | Qt::TextSingleLine;

// The gap between the two columns grows with the font, so that large lyrics stay apart.
int Mezera(const QFontMetrics& metriky) {
    return 2 * metriky.averageCharWidth();
}

} // namespace

TDvaSloupce::TDvaSloupce(QWidget* rodic) : QAbstractScrollArea(rodic) {
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::NoFrame);
    // On a stage nothing but the lyrics: the wheel and the page commands scroll without a bar.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    verticalScrollBar()->setSingleStep(1);
    Rozvrhnout();
}

void TDvaSloupce::NastavitText(const QString& text) {
    m_radky = text.split(u'\n');
    // Forgets the old text's width before Rozvrhnout, which may need the new one at once.
    m_nejdelsi = -1;
    verticalScrollBar()->setValue(0);
    Rozvrhnout();
}

QString TDvaSloupce::Text() const {
    return m_radky.join(u'\n');
}

int TDvaSloupce::PrvniRadek() const {
    return verticalScrollBar()->value();
}

int TDvaSloupce::ViditelneRadky() const {
    // A line only partly visible is not counted. The result is at least 1, so a view lower than
    // one line can still scroll.
    return std::max(1, Plocha().height() / std::max(1, fontMetrics().lineSpacing()));
}

void TDvaSloupce::Posunout(TPosun posun) {
    const int viditelne = ViditelneRadky();
    // With 20 lines visible, a page command moves 39 lines in pages and 19 otherwise.
    PosunoutListu(*verticalScrollBar(), posun,
                  Rozdeleni().Stranky ? KrokStranky(viditelne) : std::max(1, viditelne - 1));
}

TStrankaSloupcu TDvaSloupce::Stranka() const {
    return StrankaSloupcu(ZobrazeneRadky(m_radky), ViditelneRadky(), PrvniRadek());
}

// Where the lines are drawn: the viewport less its margins.
QRect TDvaSloupce::Plocha() const {
    return viewport()->rect().adjusted(Okraj, Okraj, -Okraj, -Okraj);
}

int TDvaSloupce::NejdelsiRadek() const {
    // Measured on first demand and kept, since this walks the whole text. RozdelitNaSloupce asks
    // for it only when the text is taller than the view, so short texts are not measured.
    if (m_nejdelsi < 0) {
        const QFontMetrics metriky(font());
        m_nejdelsi = 0;
        for (const QString& radek : m_radky)
            m_nejdelsi = std::max(m_nejdelsi, metriky.size(Qt::TextExpandTabs, radek).width());
    }
    return m_nejdelsi;
}

TRozdeleniSloupcu TDvaSloupce::RozdeleniPri(QSize velikost) const {
    const QFontMetrics metriky(font());
    const QSize plocha = velikost - QSize(2 * Okraj, 2 * Okraj);
    // The lambda without arguments selects the overload that takes the longest width as a whole,
    // and so uses the cached one. The gap is taken off the width first, and a view smaller than
    // its margins counts as 0 rather than negative.
    const TRozdeleniSloupcu rozdeleni = RozdelitNaSloupce(
        m_radky, metriky.lineSpacing(), [this] { return NejdelsiRadek(); },
        QSize(std::max(0, plocha.width() - Mezera(metriky)), std::max(0, plocha.height())));
    return NaStranky(rozdeleni, m_radky, plocha.height() / std::max(1, metriky.lineSpacing()));
}

const TRozdeleniSloupcu& TDvaSloupce::Rozdeleni() const {
    // This works for a hidden view too, but only the split is renewed; the scroll range waits for
    // Rozvrhnout.
    if (m_zastarale) {
        m_rozdeleni = RozdeleniPri(viewport()->size());
        m_zastarale = false;
    }
    return m_rozdeleni;
}

// Must use the same margins, gap and tab handling as RozdeleniPri, or the decision to show columns
// would rest on another layout than the one drawn. With no cached width, it measures the lines
// again on each call that needs them.
TRozdeleniSloupcu TDvaSloupce::RozdeleniPro(const QStringList& radky, const QFont& font, QSize velikost) {
    const QFontMetrics metriky(font);
    const QSize plocha = velikost - QSize(2 * Okraj, 2 * Okraj);
    const TRozdeleniSloupcu rozdeleni = RozdelitNaSloupce(
        radky, metriky, QSize(std::max(0, plocha.width() - Mezera(metriky)), std::max(0, plocha.height())));
    return NaStranky(rozdeleni, radky, plocha.height() / std::max(1, metriky.lineSpacing()));
}

void TDvaSloupce::Rozvrhnout() {
    m_zastarale = true;
    // A hidden view stays marked stale; showEvent comes back here to set the range.
    if (!isVisible())
        return;
    const TRozdeleniSloupcu& rozdeleni = Rozdeleni();
    const int viditelne = ViditelneRadky();
    if (rozdeleni.Stranky) {
        // The top line of a page: the last page starts where the page turns from the top reach it.
        verticalScrollBar()->setRange(0, PosledniStranka(ZobrazeneRadky(m_radky), viditelne));
        verticalScrollBar()->setPageStep(KrokStranky(viditelne));
        viewport()->update();
        return;
    }
    // NaStranky leaves two scrolling columns only when their text fits, but blank lines at the end
    // count here. With 44 lines, the last 6 blank, the second column starting at 19 and 20
    // visible, that column has 25 lines and the range is 0 to 5.
    const int radku = rozdeleni.Dva
                          ? std::max(rozdeleni.KonecPrvniho, int(m_radky.size()) - rozdeleni.ZacatekDruheho)
                          : int(m_radky.size());
    verticalScrollBar()->setRange(0, std::max(0, radku - viditelne));
    verticalScrollBar()->setPageStep(viditelne);
    viewport()->update();
}

void TDvaSloupce::paintEvent(QPaintEvent*) {
    QPainter malir(viewport());
    malir.setFont(font());
    malir.setPen(palette().color(QPalette::Text));
    const QRect plocha = Plocha();
    const int vyska = fontMetrics().lineSpacing();
    const int prvni = PrvniRadek();
    const TRozdeleniSloupcu& rozdeleni = Rozdeleni();
    const int sirkaSloupce = rozdeleni.Dva ? (plocha.width() - Mezera(fontMetrics())) / 2 : plocha.width();

    auto kreslit = [&](int od, int po, int x) {
        // The clip keeps a long line out of the neighbouring column, and reaches into the bottom
        // margin so that a last line fitting only partly still shows.
        malir.setClipRect(QRect(x, plocha.top(), sirkaSloupce, plocha.height() + Okraj));
        int y = plocha.top();
        for (int i = od; i < po && y < plocha.bottom(); ++i, y += vyska)
            malir.drawText(QRect(x, y, sirkaSloupce, vyska), Zarovnani, m_radky[i]);
    };
    const int druhy = plocha.left() + sirkaSloupce + Mezera(fontMetrics());
    if (rozdeleni.Stranky) {
        const TStrankaSloupcu stranka = Stranka();
        kreslit(stranka.Od, stranka.Konec, plocha.left());
        kreslit(stranka.Konec, stranka.Po, druhy);
    } else if (rozdeleni.Dva) {
        kreslit(prvni, rozdeleni.KonecPrvniho, plocha.left());
        // Both columns are shifted by the same offset. One that is scrolled past its end gets an
        // empty range and draws nothing.
        kreslit(rozdeleni.ZacatekDruheho + prvni, int(m_radky.size()), druhy);
    } else {
        kreslit(prvni, int(m_radky.size()), plocha.left());
    }
}

void TDvaSloupce::resizeEvent(QResizeEvent* udalost) {
    QAbstractScrollArea::resizeEvent(udalost);
    Rozvrhnout();
}

void TDvaSloupce::changeEvent(QEvent* udalost) {
    QAbstractScrollArea::changeEvent(udalost);
    if (udalost->type() == QEvent::FontChange) {
        // Only a new font makes the measured width wrong; a resize keeps it, so dragging the
        // window does not measure the text again.
        m_nejdelsi = -1;
        Rozvrhnout();
    }
}

void TDvaSloupce::showEvent(QShowEvent* udalost) {
    QAbstractScrollArea::showEvent(udalost);
    Rozvrhnout();
}
