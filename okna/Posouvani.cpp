#include "okna/Posouvani.h"

#include <QPlainTextEdit>
#include <QScrollBar>

#include <algorithm>

const QList<TKlavesaPosunu>& KlavesyPosunu() {
    static const QList<TKlavesaPosunu> klavesy{
        {QKeySequence(Qt::Key_PageDown), TPosun::StrankaDolu},
        {QKeySequence(Qt::Key_PageUp), TPosun::StrankaNahoru},
        {QKeySequence(Qt::Key_Right), TPosun::StrankaDolu},
        {QKeySequence(Qt::Key_Left), TPosun::StrankaNahoru},
        {QKeySequence(Qt::Key_Down), TPosun::RadekDolu},
        {QKeySequence(Qt::Key_Up), TPosun::RadekNahoru},
        {QKeySequence(Qt::Key_Home), TPosun::Zacatek},
        {QKeySequence(Qt::Key_End), TPosun::Konec},
    };
    return klavesy;
}

void PosunoutListu(QScrollBar& lista, TPosun posun, int stranka) {
    switch (posun) {
    case TPosun::StrankaDolu:
        lista.setValue(lista.value() + stranka);
        break;
    case TPosun::StrankaNahoru:
        lista.setValue(lista.value() - stranka);
        break;
    case TPosun::RadekDolu:
        lista.setValue(lista.value() + 1);
        break;
    case TPosun::RadekNahoru:
        lista.setValue(lista.value() - 1);
        break;
    case TPosun::Zacatek:
        lista.setValue(lista.minimum());
        break;
    case TPosun::Konec:
        lista.setValue(lista.maximum());
        break;
    }
}

void PosunoutText(QPlainTextEdit& text, TPosun posun) {
    // The text box scrolls by rows of one height, wrapped or not. Its page step can be a line short
    // of what is in view, so the page is counted from the view itself.
    const int radek = std::max(1, text.fontMetrics().lineSpacing());
    const int stranka = std::max(1, text.viewport()->height() / radek - 1);
    PosunoutListu(*text.verticalScrollBar(), posun, stranka);
}
