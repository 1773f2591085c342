#include "jeviste/PrehledKlaves.h"

#include <QApplication>
#include <QKeyEvent>

#include <algorithm>

TPrehledKlaves::TPrehledKlaves(const QList<TRadek>& radky, QWidget* okno) : QLabel(okno) {
    setObjectName(QStringLiteral("La_PrehledKlaves"));
    setTextFormat(Qt::RichText);
    setText(Tabulka(radky));
    setFrameShape(QFrame::Box);
    setMargin(16);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    hide();
}

QString TPrehledKlaves::Tabulka(const QList<TRadek>& radky) {
    QString html = QStringLiteral("<h3>Klávesy přehrávače</h3><table cellspacing=\"0\" cellpadding=\"3\">");
    for (const TRadek& radek : radky)
        html += QStringLiteral("<tr><td><b>%1</b></td><td>&nbsp;&nbsp;%2</td></tr>")
                    .arg(radek.Klavesy.toHtmlEscaped(), radek.Co.toHtmlEscaped());
    return html + QStringLiteral("</table><p>Přehled zavře kterákoli klávesa.</p>");
}

void TPrehledKlaves::Ukazat() {
    if (isVisible())
        return;
    m_predtim = QApplication::focusWidget();
    adjustSize();
    Umistit();
    show();
    raise();
    setFocus(Qt::OtherFocusReason);
}

void TPrehledKlaves::Zavrit() {
    if (!isVisible())
        return;
    hide();
    if (m_predtim)
        m_predtim->setFocus(Qt::OtherFocusReason);
}

void TPrehledKlaves::Umistit() {
    const QWidget* okno = parentWidget();
    move(std::max(0, (okno->width() - width()) / 2), std::max(0, (okno->height() - height()) / 2));
}

// The window's shortcuts would act on the key first: while the overview shows, every key is its own.
bool TPrehledKlaves::event(QEvent* udalost) {
    if (udalost->type() == QEvent::ShortcutOverride) {
        udalost->accept();
        return true;
    }
    return QLabel::event(udalost);
}

void TPrehledKlaves::keyPressEvent(QKeyEvent* udalost) {
    // A modifier alone is not yet a key: Shift of "?" would close what "?" opens.
    switch (udalost->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
    case Qt::Key_AltGr:
        udalost->accept();
        return;
    default:
        break;
    }
    udalost->accept();
    Zavrit();
}

void TPrehledKlaves::mousePressEvent(QMouseEvent* udalost) {
    udalost->accept();
    Zavrit();
}

// Another window or a click elsewhere: the overview goes, and so does its hold on the keys.
void TPrehledKlaves::focusOutEvent(QFocusEvent* udalost) {
    QLabel::focusOutEvent(udalost);
    if (isVisible() && udalost->reason() != Qt::PopupFocusReason)
        hide();
}
