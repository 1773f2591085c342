#include "okna/StylListy.h"

#include <QPainter>
#include <QProgressBar>
#include <QStyleOptionProgressBar>

#include <algorithm>

namespace {

// The filled part of a bar with a range, inside its frame.
QRect Vyplneni(const QStyleOptionProgressBar& lista) {
    const qint64 rozsah = qint64(lista.maximum) - lista.minimum;
    const qint64 hotovo = std::clamp<qint64>(qint64(lista.progress) - lista.minimum, 0, rozsah);
    const QRect vnitrek = lista.rect.adjusted(1, 1, -1, -1);
    QRect cast(vnitrek.left(), vnitrek.top(), int(vnitrek.width() * hotovo / rozsah), vnitrek.height());
    if (lista.direction == Qt::RightToLeft)
        cast.moveRight(vnitrek.right());
    return cast;
}

} // namespace

TStylListy::TStylListy() = default;

void TStylListy::drawControl(ControlElement prvek, const QStyleOption* volba, QPainter* malir,
                             const QWidget* widget) const {
    const auto* lista = qstyleoption_cast<const QStyleOptionProgressBar*>(volba);
    // A busy bar (no range) keeps the style's own animation.
    if ((prvek != CE_ProgressBarGroove && prvek != CE_ProgressBarContents) || !lista ||
        lista->maximum <= lista->minimum) {
        QProxyStyle::drawControl(prvek, volba, malir, widget);
        return;
    }
    if (prvek == CE_ProgressBarGroove) {
        malir->fillRect(lista->rect, lista->palette.color(QPalette::Window).darker(140));
        malir->fillRect(lista->rect.adjusted(1, 1, -1, -1), lista->palette.color(QPalette::Base));
        return;
    }
    const QRect cast = Vyplneni(*lista);
    if (cast.width() <= 0)
        return;
    const QColor barva = lista->palette.color(QPalette::Highlight);
    malir->fillRect(cast, barva.darker(140));
    malir->fillRect(cast.adjusted(1, 1, -1, -1), barva);
}

void NastavitStylListy(QProgressBar& lista) {
    auto* styl = new TStylListy;
    styl->setParent(&lista);
    lista.setStyle(styl);
}

void PosunoutListu(QProgressBar& lista, int hodnota) {
    if (lista.value() == hodnota)
        return;
    QStyleOptionProgressBar volba;
    volba.initFrom(&lista);
    volba.minimum = lista.minimum();
    volba.maximum = lista.maximum();
    volba.progress = lista.value();
    // Set with the bar's own repaint held back: it would send the window system a picture of its own.
    lista.setAttribute(Qt::WA_UpdatesDisabled, true);
    lista.setValue(hodnota);
    lista.setAttribute(Qt::WA_UpdatesDisabled, false);
    if (!qobject_cast<const TStylListy*>(lista.style()) || volba.maximum <= volba.minimum ||
        lista.orientation() != Qt::Horizontal) {
        lista.update();
        return;
    }
    volba.rect = lista.style()->subElementRect(QStyle::SE_ProgressBarContents, &volba, &lista);
    const QRect pred = Vyplneni(volba);
    volba.progress = lista.value();
    const QRect po = Vyplneni(volba);
    if (pred == po)
        return;
    // The columns between the two ends of the filled part, with the frame's column at each end.
    const bool zleva = volba.direction != Qt::RightToLeft;
    const int od = zleva ? std::min(pred.right(), po.right()) - 1 : std::min(pred.left(), po.left()) - 1;
    const int az = zleva ? std::max(pred.right(), po.right()) + 1 : std::max(pred.left(), po.left()) + 1;
    lista.update(QRect(QPoint(od, volba.rect.top()), QPoint(az, volba.rect.bottom())) & volba.rect);
}
