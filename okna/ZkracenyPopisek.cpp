#include "okna/ZkracenyPopisek.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

QString TZkracenyPopisek::ZobrazenyText() const {
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

void TZkracenyPopisek::paintEvent(QPaintEvent*) {
    QPainter malir(this);
    drawFrame(&malir);
    style()->drawItemText(&malir, contentsRect(),
                          int(QStyle::visualAlignment(layoutDirection(), alignment())), palette(),
                          isEnabled(), ZobrazenyText(), foregroundRole());
}

bool TZkracenyPopisek::event(QEvent* udalost) {
    if (udalost->type() != QEvent::ToolTip || !toolTip().isEmpty())
        return QLabel::event(udalost);
    if (JeZkraceny())
        QToolTip::showText(static_cast<QHelpEvent*>(udalost)->globalPos(), text(), this);
    else
        QToolTip::hideText();
    return true;
}
