#pragma once

class QAbstractButton;
class QAction;

// Binds a push button to an action: the button shows the action's text and hint, follows its enabled
// state and triggers it when clicked.
void PropojitTlacitko(QAbstractButton* tlacitko, QAction* akce);
