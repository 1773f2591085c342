#pragma once

#include <QString>

// What Dotaz returns: the button the user pressed, numbered as the Windows message box numbers them.
inline constexpr int OdpovedAno = 6;
inline constexpr int OdpovedNe = 7;

// A plain message: the text, one OK button, no icon, the application's title. Returns when it is closed.
void Zprava(const QString& text);

// A yes/no question with a question-mark icon, modal over the active window, titled with titulek or,
// when that is empty, with the application's title. Returns OdpovedAno or OdpovedNe; Esc answers No.
int Dotaz(const QString& titulek, const QString& text);
