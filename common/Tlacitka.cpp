/*
 * Copies an action's state to a button at once and again on every change, and passes clicks back.
 */
#include "common/Tlacitka.h"

#include <QAbstractButton>
#include <QAction>

void PropojitTlacitko(QAbstractButton* tlacitko, QAction* akce) {
    const auto prevzit = [tlacitko, akce] {
        tlacitko->setText(akce->text());
        tlacitko->setToolTip(akce->toolTip());
        tlacitko->setStatusTip(akce->statusTip());
        tlacitko->setEnabled(akce->isEnabled());
    };
    prevzit();
    // With the button as context, the lambda is not called once the button is gone.
    QObject::connect(akce, &QAction::changed, tlacitko, prevzit);
    QObject::connect(tlacitko, &QAbstractButton::clicked, akce, [akce] { akce->trigger(); });
}
