#include "zobrazeni/OblastTextu.h"

#include "okna/Vzhled.h"
#include "sloupce/DvaSloupce.h"
#include "zobrazeni/VelikostPodleObrazovky.h"
#include "zobrazeni/ZobrazeniTextu.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <QToolTip>

#include <algorithm>
#include <cmath>

TOblastTextu::TOblastTextu(QStackedWidget& stoh, QPlainTextEdit& memo, TCas pozice)
    : QObject(&stoh), m_stoh(stoh), m_memo(memo), m_zobrazeni(new TZobrazeniTextu(std::move(pozice))),
      m_sloupce(new TDvaSloupce), m_posun(new QLabel(&stoh)), m_skrytiPosunu(new QTimer(m_posun)) {
    m_zobrazeni->setObjectName(QStringLiteral("ZobrazeniTextu"));
    m_sloupce->setObjectName(QStringLiteral("DvaSloupce"));
    if (m_stoh.indexOf(&m_memo) < 0)
        m_stoh.addWidget(&m_memo);
    m_stoh.addWidget(m_zobrazeni);
    m_stoh.addWidget(m_sloupce);
    m_stoh.setCurrentWidget(&m_memo);

    m_posun->setObjectName(QStringLiteral("La_PosunCasovani"));
    m_posun->setFont(Tahoma(24, true));
    m_posun->setFrameShape(QFrame::Box);
    m_posun->setMargin(8);
    m_posun->setAutoFillBackground(true);
    m_posun->setForegroundRole(QPalette::Text);
    m_posun->setBackgroundRole(QPalette::Base);
    m_posun->hide();
    m_skrytiPosunu->setObjectName(QStringLiteral("CasovacPosunu"));
    m_skrytiPosunu->setSingleShot(true);
    m_skrytiPosunu->setInterval(DobaPosunu);
    connect(m_skrytiPosunu, &QTimer::timeout, m_posun, &QWidget::hide);

    // Nothing of a text that is only shown is ever undone; a long one filled piece by piece would keep
    // every piece for it.
    m_memo.document()->setUndoRedoEnabled(false);
    // A line wider than the box wraps; a word wider than it is broken rather than cut off.
    m_memo.setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_memo.setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Enter in the lyrics would press the window's default button.
    m_memo.installEventFilter(this);
    // The area's own size decides the columns and where the shift stands.
    m_stoh.installEventFilter(this);
    // The tool tip of the first line.
    m_memo.viewport()->installEventFilter(this);
    m_zobrazeni->installEventFilter(this);
}

TOblastTextu::~TOblastTextu() {
    // The views, earlier children of the stack, may be gone already; their filters let go by themselves.
    m_stoh.removeEventFilter(this);
}

namespace {

// Characters of a text that the text box takes at once: laid out in some 20 ms.
constexpr qsizetype KusTextu = 64 * 1024;

// A piece that ends with a line, where the text has one near enough.
qsizetype DelkaKusu(QStringView text) {
    if (text.size() <= KusTextu)
        return text.size();
    const qsizetype konec = text.first(KusTextu).lastIndexOf(u'\n');
    return konec > 0 ? konec + 1 : KusTextu;
}

} // namespace

void TOblastTextu::NastavitText(const QString& zobrazeni, const TCasovanyText* text,
                                std::unique_ptr<TPrubehTextu> prubeh) {
    const quint64 plneni = ++m_plneni;
    m_text = zobrazeni;
    m_naplneno = DelkaKusu(m_text);
    m_memo.setPlainText(m_text.left(m_naplneno));
    m_sloupce->NastavitText(QString());
    m_zobrazeni->NastavitText(text ? *text : TCasovanyText{}, text ? std::move(prubeh) : nullptr);
    m_casovany = text && text->JeCasovany();
    if (!m_casovany)
        m_posun->hide();
    Rozhodnout();
    Doplnit(plneni);
}

void TOblastTextu::Doplnit(quint64 plneni) {
    if (plneni != m_plneni)
        return;
    if (!Naplneno()) {
        const qsizetype delka = DelkaKusu(QStringView(m_text).sliced(m_naplneno));
        // At the end, with a cursor of its own: the view stays where the user has it.
        QTextCursor konec(m_memo.document());
        konec.movePosition(QTextCursor::End);
        konec.insertText(m_text.sliced(m_naplneno, delka));
        m_naplneno += delka;
        QMetaObject::invokeMethod(
            this, [this, plneni] { Doplnit(plneni); }, Qt::QueuedConnection);
        return;
    }
    // The columns show what the text box shows, as the text box gives it back.
    m_sloupce->NastavitText(m_memo.toPlainText());
    Rozhodnout();
}

void TOblastTextu::ZmenitCasovani(const TCasovanyText& text, int radek) {
    if (radek >= 0 && radek < text.Radky.size())
        m_zobrazeni->ZmenitRadek(radek, text.Radky[radek]);
    else
        m_zobrazeni->ZmenitPosun(text.Posun);
    m_casovany = m_casovany || text.JeCasovany();
    Rozhodnout();
}

void TOblastTextu::NastavitVzhled(const TVzhledTextu& vzhled) {
    m_vzhled = vzhled;
    for (QWidget* pohled : std::initializer_list<QWidget*>{&m_memo, m_zobrazeni, m_sloupce, m_posun})
        ::NastavitVzhled(*pohled, vzhled);
    // The shift keeps the window's own font; only its colours are the lyrics'.
    m_posun->setFont(Tahoma(24, true));
    Rozhodnout();
}

void TOblastTextu::NastavitCelouObrazovku(bool zapnuta) {
    m_celaObrazovka = zapnuta;
    // On a stage nothing but the lyrics: no bar glares at the edge; the wheel and the keys still scroll.
    m_memo.setVerticalScrollBarPolicy(zapnuta ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
    Rozhodnout();
}

int TOblastTextu::VelikostPodleObrazovky() const {
    QStringList radky;
    if (m_casovany) {
        for (const TRadekTextu& radek : m_zobrazeni->Text().Radky)
            if (radek.Druh != TDruhRadku::Hlavicka)
                radky.append(ZobrazenyRadek(radek.Text));
        // The timed view keeps a room at its edges that grows with the size: from the size that fits
        // within the smallest room, down to the first that fits within its own.
        const auto plochaPro = [this](int velikost) {
            QFont pismo = m_vzhled.Pismo;
            pismo.setPointSize(velikost);
            const int okraj = 2 * TZobrazeniTextu::Okraj(QFontMetrics(pismo, m_zobrazeni).lineSpacing());
            return m_zobrazeni->size() - QSize(okraj, okraj);
        };
        int velikost =
            ::VelikostPodleObrazovky(radky, m_vzhled.Pismo, plochaPro(NejmensiVelikost), m_zobrazeni);
        while (velikost > NejmensiVelikost &&
               !VejdeSe(radky, m_vzhled.Pismo, velikost, plochaPro(velikost), m_zobrazeni))
            --velikost;
        return velikost;
    } else {
        radky = m_text.split(u'\n');
    }
    // The text box's own room: its viewport less the document's margins.
    const int okraj = int(std::ceil(2 * m_memo.document()->documentMargin()));
    const QSize plocha = m_memo.viewport()->size() - QSize(okraj, okraj);
    return ::VelikostPodleObrazovky(radky, m_vzhled.Pismo, plocha, &m_memo);
}

bool TOblastTextu::Casovany() const {
    return m_stoh.currentWidget() == m_zobrazeni;
}

bool TOblastTextu::DvaSloupce() const {
    return m_stoh.currentWidget() == m_sloupce;
}

// Every page has the area's size, so the columns are decided for that.
void TOblastTextu::Rozhodnout() {
    QWidget* predtim = m_stoh.currentWidget();
    QWidget* pohled = &m_memo;
    if (m_casovany)
        pohled = m_zobrazeni;
    else if (m_celaObrazovka && Naplneno() && m_sloupce->RozdeleniPri(m_stoh.size()).Dva)
        pohled = m_sloupce;
    if (pohled == predtim)
        return;
    if (predtim == m_sloupce && pohled == &m_memo) {
        // The text box opens where the columns were, not where it was left before them.
        m_memo.verticalScrollBar()->setValue(
            m_memo.document()->findBlockByNumber(m_sloupce->PrvniRadek()).firstLineNumber());
    }
    m_stoh.setCurrentWidget(pohled);
    if (pohled != m_zobrazeni)
        m_posun->hide();
}

void TOblastTextu::Posunout(TPosun posun) {
    if (Casovany())
        m_zobrazeni->Posunout(posun);
    else if (DvaSloupce())
        m_sloupce->Posunout(posun);
    else
        PosunoutText(m_memo, posun);
}

void TOblastTextu::Obnovit() {
    m_zobrazeni->Obnovit();
}

void TOblastTextu::NastavitRychlost(double rychlost) {
    m_zobrazeni->NastavitRychlost(rychlost);
}

void TOblastTextu::UkazatPosun(const QString& text) {
    m_posun->setText(text);
    m_posun->adjustSize();
    UmistitPosun();
    m_posun->show();
    m_posun->raise();
    m_skrytiPosunu->start();
}

void TOblastTextu::SkrytPosun() {
    m_skrytiPosunu->stop();
    m_posun->hide();
}

void TOblastTextu::UmistitPosun() {
    const int okraj = 8;
    m_posun->move(std::max(0, m_stoh.width() - okraj - m_posun->width()), okraj);
}

void TOblastTextu::NastavitPuvod(const QString& popis) {
    m_puvod = popis;
}

QRect TOblastTextu::PrvniRadek(const QObject* pohled) const {
    if (pohled == m_memo.viewport()) {
        const QRect kurzor = m_memo.cursorRect(QTextCursor(m_memo.document()->firstBlock()));
        return QRect(0, kurzor.top(), m_memo.viewport()->width(), kurzor.height());
    }
    if (pohled == m_zobrazeni) {
        // The header lines before it are not shown.
        for (int r = 0; r < m_zobrazeni->Text().Radky.size(); ++r)
            if (const QRect oblast = m_zobrazeni->OblastRadku(r); !oblast.isEmpty())
                return oblast;
    }
    return QRect();
}

bool TOblastTextu::eventFilter(QObject* objekt, QEvent* udalost) {
    if (udalost->type() == QEvent::Resize && objekt == &m_stoh) {
        UmistitPosun();
        Rozhodnout();
    }
    if (udalost->type() == QEvent::KeyPress && objekt == &m_memo) {
        const int klavesa = static_cast<QKeyEvent*>(udalost)->key();
        if (klavesa == Qt::Key_Return || klavesa == Qt::Key_Enter) {
            udalost->accept();
            return true;
        }
    }
    if (udalost->type() == QEvent::ToolTip && (objekt == m_memo.viewport() || objekt == m_zobrazeni)) {
        const auto* pomoc = static_cast<QHelpEvent*>(udalost);
        if (!m_puvod.isEmpty() && PrvniRadek(objekt).contains(pomoc->pos()))
            QToolTip::showText(pomoc->globalPos(), m_puvod, static_cast<QWidget*>(objekt));
        else
            QToolTip::hideText();
        return true;
    }
    return QObject::eventFilter(objekt, udalost);
}
