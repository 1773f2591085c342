/*
 * Lets the user edit a TPismo while a sample shows the result. The constructor loads the given
 * values into widgets, then connects their signals and draws the first preview. A connected change
 * runs ObnovitUkazku, which gathers the state through Pismo() and applies it to the sample label.
 * The label both measures and paints through Rozvrhnout, so the height it asks for matches what it
 * draws. Colours and character sets travel as numeric codes in the combo boxes' item data, and
 * m_pozadi holds the background code, which has no such list.
 */
#include "forms/DialogPisma.h"

#include "okna/PismoTextu.h"
#include "okna/Vzhled.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGlyphRun>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRawFont>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTextLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

struct TPojmenovanaBarva {
    const char* jmeno;
    // Red sits in the lowest byte and blue in the third: 0x0000FF is red, 0xFF0000 is blue.
    qint32 kod;
};

// The sixteen colours of the classic Windows font dialog.
constexpr TPojmenovanaBarva ZakladniBarvy[] = {
    {"Černá", 0x000000},      {"Kaštanová", 0x000080}, {"Zelená", 0x008000},     {"Olivová", 0x008080},
    {"Námořnická", 0x800000}, {"Fialová", 0x800080},   {"Šedozelená", 0x808000}, {"Šedá", 0x808080},
    {"Stříbrná", 0xC0C0C0},   {"Červená", 0x0000FF},   {"Limetková", 0x00FF00},  {"Žlutá", 0x00FFFF},
    {"Modrá", 0xFF0000},      {"Purpurová", 0xFF00FF}, {"Azurová", 0xFFFF00},    {"Bílá", 0xFFFFFF},
};

struct TPojmenovanySkript {
    const char* jmeno;
    int kod;
};

// Rows are found by kod, not by position, so the order here decides only how the list reads.
constexpr TPojmenovanySkript Skripty[] = {
    {"Západní", 0},   {"Výchozí", 1},    {"Symbol", 2},  {"Středoevropské", 238},
    {"Baltské", 186}, {"Cyrilice", 204}, {"Řecké", 161}, {"Turecké", 162},
};

QIcon Vzorek(const QColor& barva) {
    QPixmap obrazek(16, 12);
    obrazek.fill(barva);
    // A one-pixel outline of a 15 by 11 rectangle covers 16 by 12 pixels, the pixmap's very edge.
    // The painter is a temporary, so it has finished with the pixmap before the icon is made from
    // it.
    QPainter(&obrazek).drawRect(0, 0, 15, 11);
    return QIcon(obrazek);
}

// The sample grows with the font up to this part of the screen's height, and scrolls beyond.
constexpr qreal NejvyssiCastObrazovky = 0.5;

constexpr int SirkaUkazky = 420;
constexpr int VyskaUkazky = 100;

} // namespace

struct TUkazkaPisma::TRozvrzeni {
    // A QTextLayout cannot be copied, so the pointer is what lets Rozvrhnout return the structure
    // by value.
    std::unique_ptr<QTextLayout> Text;
    QRectF Inkoust; // where the glyphs draw, in the layout's coordinates
};

// QLabel gives its size policy a height for width only while it wraps.
TUkazkaPisma::TUkazkaPisma(const QString& text, QWidget* rodic) : QLabel(text, rodic) {
    setWordWrap(true);
}

// Antialiasing reaches a pixel past a glyph's outline.
int TUkazkaPisma::Okraj() const {
    // An eighth of the font's height, but at least 4: a height of 80 gives 10, a height of 24
    // gives 3 and so 4.
    return std::max(4, fontMetrics().height() / 8);
}

// Breaks the text into lines for a widget of width sirka and unites the boxes of what gets drawn.
// The margins are taken off the line width here, so callers pass the full width of the widget.
TUkazkaPisma::TRozvrzeni TUkazkaPisma::Rozvrhnout(qreal sirka) const {
    TRozvrzeni rozvrzeni{std::make_unique<QTextLayout>(text(), font()), {}};
    // From here on this name hides QLabel's text(), which is why the string is read in the line
    // above.
    QTextLayout& text = *rozvrzeni.Text;
    QTextOption volby(Qt::AlignHCenter);
    // Lines break only between words, so a word wider than the line sticks out of it.
    // minimumSizeHint relies on this to measure whole words.
    volby.setWrapMode(QTextOption::WordWrap);
    text.setTextOption(volby);
    const QFontMetricsF metriky(font());
    qreal y = 0;
    text.beginLayout();
    for (QTextLine radek = text.createLine(); radek.isValid(); radek = text.createLine()) {
        // The floor of 1 matters when the margins exceed the width: with sirka 1 and a margin of 4
        // the difference would be -7.
        radek.setLineWidth(std::max<qreal>(1, sirka - 2 * Okraj()));
        radek.setPosition({0, y});
        y += radek.height();
        // What the glyphs do not cover: the underline below them, a line without ink at all.
        const QRectF obrys = radek.naturalTextRect();
        // The underline's box starts at the baseline, which is the line's top plus its ascent, and
        // reaches down past the stroke: a position of 2 and a thickness of 1 make it 3 high.
        rozvrzeni.Inkoust |= font().underline()
                                 ? QRectF(obrys.left(), radek.y() + radek.ascent(), obrys.width(),
                                          metriky.underlinePos() + metriky.lineWidth())
                                 : QRectF(obrys.center().x(), radek.y() + radek.ascent(), 0, 0);
    }
    text.endLayout();
    // A glyph's bounding box is relative to its own origin on the baseline, so it is moved by the
    // glyph's position to get into the layout's coordinates. The runs exist only once the lines
    // have been laid out.
    for (const QGlyphRun& beh : text.glyphRuns()) {
        const QRawFont pismo = beh.rawFont();
        const QList<quint32> glyfy = beh.glyphIndexes();
        const QList<QPointF> mista = beh.positions();
        for (qsizetype i = 0; i < glyfy.size(); ++i)
            rozvrzeni.Inkoust |= pismo.boundingRect(glyfy[i]).translated(mista[i]);
    }
    return rozvrzeni;
}

int TUkazkaPisma::heightForWidth(int sirka) const {
    const QRectF inkoust = Rozvrhnout(sirka).Inkoust;
    // The font's height is the lower bound, so a text with little or no ink still gets a full
    // line. Ink 95.2 high with a font height of 30 and a margin of 4 gives 96 + 8 = 104.
    return int(std::ceil(std::max(inkoust.height(), QFontMetricsF(font()).height()))) + 2 * Okraj();
}

QSize TUkazkaPisma::sizeHint() const {
    // The height is computed for the very width returned, so a word wider than SirkaUkazky widens
    // the hint before the lines are counted.
    const int sirka = std::max(SirkaUkazky, minimumSizeHint().width());
    return {sirka, heightForWidth(sirka)};
}

// Every word on a line of its own: the widest of them.
QSize TUkazkaPisma::minimumSizeHint() const {
    const QRectF inkoust = Rozvrhnout(1).Inkoust;
    // The height covers a single line only; the room for all of them comes from heightForWidth.
    return {int(std::ceil(inkoust.width())) + 2 * Okraj(), fontMetrics().height() + 2 * Okraj()};
}

void TUkazkaPisma::paintEvent(QPaintEvent*) {
    // Laid out anew on each paint from the current text, font and width, so there is no cached
    // layout to invalidate when one of them changes.
    const TRozvrzeni rozvrzeni = Rozvrhnout(width());
    const QRectF& inkoust = rozvrzeni.Inkoust;
    const int okraj = Okraj();
    // The ink, not the lines' boxes, keeps the margin: the marks of capitals reach above a line's box.
    qreal x = okraj;
    // Ink that would run into the right margin pulls the text left: with width 200, margin 4 and
    // ink ending at 195, 199 is past 196, so x drops from 4 to 1.
    if (inkoust.right() + x > width() - okraj)
        x = width() - okraj - inkoust.right();
    // Tested last, so the left margin wins when both cannot be kept: ink starting at 2 would now
    // land at 3, so x becomes 2 and the ink ends at 197.
    if (inkoust.left() + x < okraj)
        x = okraj - inkoust.left();
    QPainter malir(this);
    malir.setPen(palette().color(foregroundRole()));
    // Subtracting the top puts the highest ink exactly at the margin: ink starting at -6 with a
    // margin of 4 moves the layout down by 10.
    rozvrzeni.Text->draw(&malir, {x, okraj - inkoust.top()});
}

TDialogPisma::TDialogPisma(const TPismo& pismo, QWidget* rodic)
    : QDialog(rodic), m_jmeno(new QComboBox(this)), m_velikost(new QSpinBox(this)),
      m_tucne(new QCheckBox(QStringLiteral("Tučné"), this)),
      m_kurziva(new QCheckBox(QStringLiteral("Kurzíva"), this)),
      m_podtrzene(new QCheckBox(QStringLiteral("Podtržené"), this)),
      m_preskrtnute(new QCheckBox(QStringLiteral("Přeškrtnuté"), this)),
      m_podleObrazovky(new QCheckBox(QStringLiteral("Velikost textu: podle obrazovky"), this)),
      m_barva(new QComboBox(this)), m_skript(new QComboBox(this)),
      m_tlacitkoPozadi(new QPushButton(QStringLiteral("Pozadí…"), this)), m_pozadi(pismo.Pozadi),
      m_ukazka(new TUkazkaPisma(QStringLiteral("Příliš žluťoučký kůň úpěl ďábelské ódy"), this)),
      m_posuvnik(new QScrollArea(this)) {
    setObjectName(QStringLiteral("DialogPisma"));
    setWindowTitle(QStringLiteral("Písmo"));
    setFont(Tahoma(11));
    setPalette(SvetlaPaleta());
    m_jmeno->setObjectName(QStringLiteral("Cb_Jmeno"));
    m_velikost->setObjectName(QStringLiteral("Ed_Velikost"));
    m_tucne->setObjectName(QStringLiteral("ChBox_Tucne"));
    m_kurziva->setObjectName(QStringLiteral("ChBox_Kurziva"));
    m_podtrzene->setObjectName(QStringLiteral("ChBox_Podtrzene"));
    m_preskrtnute->setObjectName(QStringLiteral("ChBox_Preskrtnute"));
    m_podleObrazovky->setObjectName(QStringLiteral("ChBox_PodleObrazovky"));
    m_podleObrazovky->setToolTip(
        QStringLiteral("Přehrávač zvolí největší písmo, v němž se nejdelší řádek vejde na šířku obrazovky"));
    m_barva->setObjectName(QStringLiteral("Cb_Barva"));
    m_skript->setObjectName(QStringLiteral("Cb_Skript"));
    m_tlacitkoPozadi->setObjectName(QStringLiteral("Tl_Pozadi"));
    m_ukazka->setObjectName(QStringLiteral("La_Ukazka"));

    // A face that this computer lacks stays selectable, so that leaving it alone keeps it.
    QStringList rodiny = QFontDatabase::families();
    if (!rodiny.contains(pismo.Jmeno))
        rodiny.prepend(pismo.Jmeno);
    m_jmeno->addItems(rodiny);
    // The box is not editable, so this selects only an entry that exists; the face has to be in
    // the list by now.
    m_jmeno->setCurrentText(pismo.Jmeno);
    // The range must come before the value: under the spin box's default maximum of 99, a size of
    // 120 would be cut.
    m_velikost->setRange(1, 999);
    m_velikost->setValue(pismo.Velikost);
    m_velikost->setSuffix(QStringLiteral(" b."));
    m_tucne->setChecked(pismo.Tucne);
    m_kurziva->setChecked(pismo.Kurziva);
    m_podtrzene->setChecked(pismo.Podtrzene);
    m_preskrtnute->setChecked(pismo.Preskrtnute);
    m_podleObrazovky->setChecked(pismo.PodleObrazovky);
    NaplnitBarvy(pismo.Barva);
    NaplnitSkripty(pismo.Skript);

    auto* jinaBarva = new QPushButton(QStringLiteral("Jiná barva..."), this);
    jinaBarva->setObjectName(QStringLiteral("Tl_JinaBarva"));
    // Push buttons in a dialog are auto-default, and a focused one would take over the Enter key
    // from OK.
    jinaBarva->setAutoDefault(false);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("Tl_Ok"));
    ok->setDefault(true);
    auto* storno = new QPushButton(QStringLiteral("Storno"), this);
    storno->setObjectName(QStringLiteral("Tl_Storno"));
    storno->setAutoDefault(false);
    m_tlacitkoPozadi->setAutoDefault(false);
    m_tlacitkoPozadi->setToolTip(QStringLiteral("Barva pozadí textu"));

    auto* formular = new QFormLayout;
    formular->addRow(QStringLiteral("Písmo:"), m_jmeno);
    formular->addRow(QStringLiteral("Velikost:"), m_velikost);
    formular->addRow(QString(), m_podleObrazovky);
    auto* rez = new QHBoxLayout;
    rez->addWidget(m_tucne);
    rez->addWidget(m_kurziva);
    rez->addStretch();
    formular->addRow(QStringLiteral("Řez:"), rez);
    auto* efekty = new QHBoxLayout;
    efekty->addWidget(m_podtrzene);
    efekty->addWidget(m_preskrtnute);
    efekty->addStretch();
    formular->addRow(QStringLiteral("Efekty:"), efekty);
    auto* barvy = new QHBoxLayout;
    barvy->addWidget(m_barva, 1);
    barvy->addWidget(jinaBarva);
    barvy->addWidget(m_tlacitkoPozadi);
    formular->addRow(QStringLiteral("Barva:"), barvy);
    formular->addRow(QStringLiteral("Skript:"), m_skript);

    auto* ramecek = new QGroupBox(QStringLiteral("Ukázka"), this);
    auto* vRamecku = new QVBoxLayout(ramecek);
    // The preview stands on the lyrics background, which NastavitPismo gives as the Base colour.
    m_ukazka->setBackgroundRole(QPalette::Base);
    // paintEvent draws only the text, so the background colour shows only because Qt fills it
    // first.
    m_ukazka->setAutoFillBackground(true);
    m_posuvnik->setObjectName(QStringLiteral("Sa_Ukazka"));
    m_posuvnik->setFrameShape(QFrame::NoFrame);
    // The label follows the viewport's width and wraps to it; what does not fit in height is
    // scrolled.
    m_posuvnik->setWidgetResizable(true);
    m_posuvnik->setWidget(m_ukazka);
    // The height is only a starting value, which ObnovitUkazku replaces.
    m_posuvnik->setMinimumSize(SirkaUkazky, VyskaUkazky);
    vRamecku->addWidget(m_posuvnik);

    auto* tlacitka = new QHBoxLayout;
    tlacitka->addStretch();
    tlacitka->addWidget(ok);
    tlacitka->addWidget(storno);

    auto* hlavni = new QVBoxLayout(this);
    hlavni->addLayout(formular);
    hlavni->addWidget(ramecek, 1);
    hlavni->addLayout(tlacitka);

    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(storno, &QPushButton::clicked, this, &QDialog::reject);
    connect(jinaBarva, &QPushButton::clicked, this, &TDialogPisma::VybratJinouBarvu);
    connect(m_tlacitkoPozadi, &QPushButton::clicked, this, &TDialogPisma::VybratPozadi);
    // Connected only after the widgets are filled, so loading the values does not refresh the
    // preview from a half-filled dialog.
    connect(m_jmeno, &QComboBox::currentTextChanged, this, &TDialogPisma::ObnovitUkazku);
    connect(m_velikost, &QSpinBox::valueChanged, this, &TDialogPisma::ObnovitUkazku);
    for (QCheckBox* volba : {m_tucne, m_kurziva, m_podtrzene, m_preskrtnute})
        connect(volba, &QCheckBox::toggled, this, &TDialogPisma::ObnovitUkazku);
    connect(m_barva, &QComboBox::currentIndexChanged, this, &TDialogPisma::ObnovitUkazku);
    // No signal has fired since the connections were made, so the first preview is asked for
    // directly.
    ObnovitUkazku();
}

// Selects the row whose data equals kod, adding one when there is none. 0x0000FF finds the red
// row; 0x123456 is not in the table, so it is appended after the sixteen as row 16. The raw code
// is stored, not the colour made from it, so Pismo() returns the same number.
void TDialogPisma::NaplnitBarvy(qint32 kod) {
    for (const auto& barva : ZakladniBarvy)
        m_barva->addItem(Vzorek(BarvaZKodu(barva.kod)), QString::fromUtf8(barva.jmeno), barva.kod);
    int index = m_barva->findData(kod);
    if (index < 0) {
        m_barva->addItem(Vzorek(BarvaZKodu(kod)), QStringLiteral("Vlastní"), kod);
        index = m_barva->count() - 1;
    }
    m_barva->setCurrentIndex(index);
}

// Works like NaplnitBarvy: 238 selects row 3, while an unlisted 77 is appended as row 8 with its
// number in the label.
void TDialogPisma::NaplnitSkripty(int skript) {
    for (const auto& s : Skripty)
        m_skript->addItem(QStringLiteral("%1 (%2)").arg(QString::fromUtf8(s.jmeno)).arg(s.kod), s.kod);
    int index = m_skript->findData(skript);
    if (index < 0) {
        m_skript->addItem(QStringLiteral("Jiné (%1)").arg(skript), skript);
        index = m_skript->count() - 1;
    }
    m_skript->setCurrentIndex(index);
}

void TDialogPisma::VybratJinouBarvu() {
    const QColor barva = QColorDialog::getColor(BarvaZKodu(m_barva->currentData().toInt()), this,
                                                QStringLiteral("Barva písma"));
    // Cancelling the colour dialog returns an invalid colour, and the selection stays.
    if (!barva.isValid())
        return;
    const qint32 kod = KodZBarvy(barva);
    // Looking the code up first keeps a colour picked twice, or one of the basic ones, from
    // getting a second row.
    int index = m_barva->findData(kod);
    if (index < 0) {
        m_barva->addItem(Vzorek(barva), QStringLiteral("Vlastní"), kod);
        index = m_barva->count() - 1;
    }
    // A change of row emits currentIndexChanged, which refreshes the preview, so no call is needed
    // here.
    m_barva->setCurrentIndex(index);
}

// A colour the user does not confirm leaves the code as it was, a system colour's code included.
void TDialogPisma::VybratPozadi() {
    const QColor barva = QColorDialog::getColor(BarvaZKodu(m_pozadi), this, QStringLiteral("Barva pozadí"));
    if (!barva.isValid())
        return;
    m_pozadi = KodZBarvy(barva);
    // m_pozadi is a plain field and emits no signal, so the preview has to be refreshed by hand.
    ObnovitUkazku();
}

// Serves both the live preview and the final result. Both fill methods leave a row selected, so
// currentData() holds a code here.
TPismo TDialogPisma::Pismo() const {
    TPismo pismo;
    pismo.Jmeno = m_jmeno->currentText();
    pismo.Velikost = m_velikost->value();
    pismo.Tucne = m_tucne->isChecked();
    pismo.Kurziva = m_kurziva->isChecked();
    pismo.Podtrzene = m_podtrzene->isChecked();
    pismo.Preskrtnute = m_preskrtnute->isChecked();
    pismo.Barva = m_barva->currentData().toInt();
    pismo.Skript = m_skript->currentData().toInt();
    pismo.Pozadi = m_pozadi;
    pismo.PodleObrazovky = m_podleObrazovky->isChecked();
    return pismo;
}

// The dialog grows with the sample, up to a part of the screen; a larger sample scrolls.
void TDialogPisma::ObnovitUkazku() {
    const TPismo pismo = Pismo();
    // Must precede the measuring below, because heightForWidth lays the text out in the label's
    // current font.
    NastavitPismo(m_ukazka, pismo);
    m_tlacitkoPozadi->setIcon(Vzorek(BarvaZKodu(pismo.Pozadi)));
    const QScreen* obrazovka = screen();
    const int nejvys = obrazovka ? int(obrazovka->availableGeometry().height() * NejvyssiCastObrazovky) : 400;
    // As tall as the sample is beside a scroll bar, so that showing one never takes a line away.
    const int sirka =
        std::max(SirkaUkazky, m_posuvnik->width()) - m_posuvnik->verticalScrollBar()->sizeHint().width();
    // A sample 60 high still gets 100, and one 700 high on a screen with 1000 available gets 500.
    // On a very low screen, say 150, half is 75; the inner max lifts the upper bound to 100, since
    // std::clamp requires it not to be below the lower one.
    m_posuvnik->setMinimumHeight(
        std::clamp(m_ukazka->heightForWidth(sirka), VyskaUkazky, std::max(VyskaUkazky, nejvys)));
}
