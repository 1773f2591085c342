/*
 * Ties buttons and window shortcuts to QAction objects, so that text, tips, enabled state and the
 * command itself live in the action.
 */
#include "okna/Tlacitka.h"

#include <QAbstractButton>
#include <QAction>
#include <QWidget>

void PropojitTlacitko(QAbstractButton* tlacitko, QAction* akce) {
    const auto prevzit = [tlacitko, akce] {
        // Without the menu's mnemonic: a button's Alt+letter would take the letter of a menu.
        tlacitko->setText(akce->iconText());
        tlacitko->setToolTip(akce->toolTip());
        tlacitko->setStatusTip(akce->statusTip());
        tlacitko->setEnabled(akce->isEnabled());
    };
    // The signal reports only later changes, so the present state is copied first.
    prevzit();
    // The button as context ends the connection when it is destroyed, before the captured pointer
    // could dangle.
    QObject::connect(akce, &QAction::changed, tlacitko, prevzit);
    QObject::connect(tlacitko, &QAbstractButton::clicked, akce, [akce] { akce->trigger(); });
}

QAction* PridatAkciOkna(QObject* vlastnik, QWidget& okno, const char* jmeno, const QString& text,
                        const QList<QKeySequence>& klavesy, const QString& napoveda) {
    auto* akce = new QAction(text, vlastnik);
    akce->setObjectName(QString::fromLatin1(jmeno));
    akce->setShortcuts(klavesy);
    akce->setShortcutContext(Qt::WindowShortcut);
    if (!napoveda.isEmpty()) {
        akce->setToolTip(napoveda);
        akce->setStatusTip(napoveda);
    }
    // The window does not take ownership, vlastnik keeps it; the shortcuts work only once the
    // action is on a widget.
    okno.addAction(akce);
    return akce;
}
