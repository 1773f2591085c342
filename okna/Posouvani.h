#pragma once

#include <QKeySequence>
#include <QList>

class QPlainTextEdit;
class QScrollBar;

// Turning the lyrics' pages: the same commands for the timed view and for the plain text box.
enum class TPosun {
    StrankaDolu, // a page less one line, so that the last line read stays in sight
    StrankaNahoru,
    RadekDolu,
    RadekNahoru,
    Zacatek,
    Konec,
};

struct TKlavesaPosunu {
    QKeySequence Klavesa;
    TPosun Posun;
};

// The keys that turn pages, those of foot-pedal page turners among them: Page Down / Page Up and
// Right / Left by a page, Down / Up by a line, Home and End.
const QList<TKlavesaPosunu>& KlavesyPosunu();

// Moves a scroll bar that counts lines: by stranka lines for a page, by one for a line.
void PosunoutListu(QScrollBar& lista, TPosun posun, int stranka);
// Scrolls a text box without moving its cursor or its focus.
void PosunoutText(QPlainTextEdit& text, TPosun posun);
