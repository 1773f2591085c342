#include "okna/StylListy.h"

#include <QPainter>
#include <QProgressBar>
#include <QStyleOptionProgressBar>

#include <algorithm>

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
    const qint64 rozsah = qint64(lista->maximum) - lista->minimum;
    const qint64 hotovo = std::clamp<qint64>(qint64(lista->progress) - lista->minimum, 0, rozsah);
    const QRect vnitrek = lista->rect.adjusted(1, 1, -1, -1);
    const int sirka = int(vnitrek.width() * hotovo / rozsah);
    if (sirka <= 0)
        return;
    QRect cast(vnitrek.left(), vnitrek.top(), sirka, vnitrek.height());
    if (lista->direction == Qt::RightToLeft)
        cast.moveRight(vnitrek.right());
    const QColor barva = lista->palette.color(QPalette::Highlight);
    malir->fillRect(cast, barva.darker(140));
    malir->fillRect(cast.adjusted(1, 1, -1, -1), barva);
}

void NastavitStylListy(QProgressBar& lista) {
    auto* styl = new TStylListy;
    styl->setParent(&lista);
    lista.setStyle(styl);
}
