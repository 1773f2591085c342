#include "sloupce/SloupceNaJevisti.h"

#include "okna/Vzhled.h"
#include "sloupce/DvaSloupce.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>

TSloupceNaJevisti::TSloupceNaJevisti(QPlainTextEdit* memo)
    : QObject(memo), m_memo(memo), m_sloupce(new TDvaSloupce(memo->parentWidget())) {
    m_sloupce->setObjectName(QStringLiteral("DvaSloupce"));
    m_sloupce->hide();
    VlozitZa(*memo, *m_sloupce);
    m_sloupce->setFont(memo->font());
    m_sloupce->setPalette(memo->palette());
    PrevzitText();
    connect(memo, &QPlainTextEdit::textChanged, this, [this] {
        PrevzitText();
        Rozhodnout();
    });
    m_memo->installEventFilter(this);
    m_sloupce->installEventFilter(this);
    m_memo->window()->installEventFilter(this);
}

void TSloupceNaJevisti::PrevzitText() {
    m_sloupce->NastavitText(m_memo->toPlainText());
}

void TSloupceNaJevisti::NastavitCasovany(bool casovany) {
    m_casovany = casovany;
    if (casovany && m_zobrazeno) {
        m_zobrazeno = false;
        m_sloupce->hide();
        return;
    }
    Rozhodnout();
}

bool TSloupceNaJevisti::eventFilter(QObject* objekt, QEvent* udalost) {
    switch (udalost->type()) {
    case QEvent::FontChange:
        if (objekt == m_memo) {
            m_sloupce->setFont(m_memo->font());
            Rozhodnout();
        }
        break;
    case QEvent::PaletteChange:
        if (objekt == m_memo)
            m_sloupce->setPalette(m_memo->palette());
        break;
    case QEvent::Resize:
        if (objekt == m_memo || objekt == m_sloupce)
            Rozhodnout();
        break;
    case QEvent::WindowStateChange:
        if (objekt == m_memo->window())
            Rozhodnout();
        break;
    default:
        break;
    }
    return QObject::eventFilter(objekt, udalost);
}

// Both stand in the same place of the layout, so the one shown tells the size of the other.
void TSloupceNaJevisti::Rozhodnout() {
    const QWidget* zobrazeny = m_zobrazeno ? static_cast<QWidget*>(m_sloupce) : m_memo;
    const bool dva =
        m_memo->window()->isFullScreen() && !m_casovany &&
        TDvaSloupce::RozdeleniPro(m_sloupce->Text().split(u'\n'), m_memo->font(), zobrazeny->size()).Dva;
    if (dva == m_zobrazeno)
        return;
    m_zobrazeno = dva;
    // The memo stays put while the view shows: the one to be shown first, so the layout never empties.
    if (dva) {
        m_sloupce->show();
        m_memo->hide();
    } else {
        m_memo->show();
        m_sloupce->hide();
        // The memo opens where the columns were, not where it was left before them.
        m_memo->verticalScrollBar()->setValue(
            m_memo->document()->findBlockByNumber(m_sloupce->PrvniRadek()).firstLineNumber());
    }
}
