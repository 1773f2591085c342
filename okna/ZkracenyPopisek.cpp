#include "okna/ZkracenyPopisek.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

// Cut after a whole word where one fits, so that no word is shown half; a first word that alone is
// wider than the label is cut where the room ends.
QString TZkracenyPopisek::ZobrazenyText() const {
    const QString cely = text();
    const QString zkraceny = fontMetrics().elidedText(cely, Qt::ElideRight, contentsRect().width());
    if (zkraceny == cely || zkraceny.isEmpty())
        return zkraceny;
    QString zacatek = zkraceny.chopped(1);
    if (cely.at(zacatek.size()).isSpace())
        return zkraceny;
    const qsizetype mezera = zacatek.lastIndexOf(u' ');
    if (mezera <= 0)
        return zkraceny;
    zacatek.truncate(mezera);
    // A word's own punctuation before the cut would read as the name's.
    while (!zacatek.isEmpty() && (zacatek.back().isSpace() || zacatek.back().isPunct()))
        zacatek.chop(1);
    return zacatek.isEmpty() ? zkraceny : zacatek + u'…';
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
