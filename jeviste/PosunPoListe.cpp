#include "jeviste/PosunPoListe.h"

#include <QMouseEvent>
#include <QProgressBar>
#include <QStyle>
#include <QStyleOptionProgressBar>

#include <algorithm>
#include <cmath>

TPosunPoListe::TPosunPoListe(QProgressBar* lista) : QObject(lista), m_lista(lista) {
    lista->installEventFilter(this);
    lista->setCursor(Qt::PointingHandCursor);
}

bool TPosunPoListe::eventFilter(QObject* objekt, QEvent* udalost) {
    switch (udalost->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const auto* mys = static_cast<QMouseEvent*>(udalost);
        if (mys->button() != Qt::LeftButton)
            break;
        m_posledni = -1;
        Ohlasit(mys->position().x());
        return true;
    }
    case QEvent::MouseMove: {
        const auto* mys = static_cast<QMouseEvent*>(udalost);
        if (!(mys->buttons() & Qt::LeftButton))
            break;
        Ohlasit(mys->position().x());
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(udalost)->button() == Qt::LeftButton)
            return true;
        break;
    default:
        break;
    }
    return QObject::eventFilter(objekt, udalost);
}

// A drag asks only for places it has not asked for just before: a still mouse seeks once.
void TPosunPoListe::Ohlasit(double x) {
    if (!m_lista->isEnabled() || m_lista->maximum() <= m_lista->minimum())
        return;
    const qint64 hodnota = HodnotaListy(x, DrazkaListy(*m_lista), m_lista->minimum(), m_lista->maximum());
    if (hodnota == m_posledni)
        return;
    m_posledni = hodnota;
    emit Posunout(hodnota);
}

qint64 HodnotaListy(double x, const QRect& drazka, qint64 minimum, qint64 maximum) {
    if (drazka.width() <= 0 || maximum <= minimum)
        return minimum;
    const double podil = std::clamp((x - drazka.left()) / drazka.width(), 0.0, 1.0);
    return minimum + qint64(std::llround(podil * double(maximum - minimum)));
}

QRect DrazkaListy(const QProgressBar& lista) {
    QStyleOptionProgressBar moznosti;
    moznosti.initFrom(&lista);
    moznosti.minimum = lista.minimum();
    moznosti.maximum = lista.maximum();
    moznosti.progress = lista.value();
    moznosti.textVisible = lista.isTextVisible();
    moznosti.state |= QStyle::State_Horizontal;
    const QRect obsah = lista.style()->subElementRect(QStyle::SE_ProgressBarContents, &moznosti, &lista);
    return obsah.isValid() ? obsah : lista.rect();
}
