#include "jeviste/Dvojklik.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QMouseEvent>

TDvojklik::TDvojklik(QObject* rodic) : QObject(rodic) {
    // A press moves the focus before the press itself reaches any filter; what it moved from is known
    // only here, and only for the event being delivered: the flag is cleared once that event is done.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* stary, QWidget* novy) {
        m_predZmenou = stary;
        m_poZmene = novy;
        // A change made while no button is down (a key, a call) is no press's.
        m_zmenaVTetoUdalosti = QGuiApplication::mouseButtons() != Qt::NoButton;
        QMetaObject::invokeMethod(
            this, [this] { m_zmenaVTetoUdalosti = false; }, Qt::QueuedConnection);
    });
}

void TDvojklik::Sledovat(QWidget* prvek) {
    prvek->installEventFilter(this);
    if (auto* oblast = qobject_cast<QAbstractScrollArea*>(prvek))
        oblast->viewport()->installEventFilter(this);
}

bool TDvojklik::eventFilter(QObject* objekt, QEvent* udalost) {
    if (udalost->type() == QEvent::MouseButtonPress) {
        // Only a change to the view pressed is the press's own; any other is older.
        auto* prvek = static_cast<QWidget*>(objekt);
        const bool zmenaStiskem =
            m_zmenaVTetoUdalosti && m_poZmene && (m_poZmene == prvek || m_poZmene->isAncestorOf(prvek));
        m_predStiskem = zmenaStiskem ? m_predZmenou.data() : QApplication::focusWidget();
        m_zmenaVTetoUdalosti = false;
    } else if (udalost->type() == QEvent::MouseButtonDblClick &&
               static_cast<QMouseEvent*>(udalost)->button() == Qt::LeftButton) {
        if (m_predStiskem && m_predStiskem != QApplication::focusWidget())
            m_predStiskem->setFocus(Qt::OtherFocusReason);
        emit Dvojklik();
        return true;
    }
    return QObject::eventFilter(objekt, udalost);
}
