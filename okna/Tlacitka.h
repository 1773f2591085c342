#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>

class QAbstractButton;
class QAction;
class QObject;
class QWidget;

// Binds a push button to an action: the button shows the action's text (without its mnemonic) and hint,
// follows its enabled state and triggers it when clicked.
void PropojitTlacitko(QAbstractButton* tlacitko, QAction* akce);

// A keyboard command of the whole window okno, owned by vlastnik: a window shortcut, not a key of the
// widget with the focus, so that the focus stays where it is and no button's moving of the focus by
// arrow keys takes its keys.
QAction* PridatAkciOkna(QObject* vlastnik, QWidget& okno, const char* jmeno, const QString& text,
                        const QList<QKeySequence>& klavesy, const QString& napoveda = {});
