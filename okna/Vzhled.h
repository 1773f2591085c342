#pragma once

#include <QFont>
#include <QPalette>
#include <QWidget>

// The look shared by the windows.

// The windows' own font: Tahoma at a character height in pixels.
inline QFont Tahoma(int vyska, bool tucne = false) {
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(vyska);
    font.setBold(tucne);
    return font;
}

// The purple of the song name and the time labels.
inline void ObarvitFialove(QWidget* prvek) {
    QPalette paleta = prvek->palette();
    paleta.setColor(QPalette::WindowText, QColor(0x80, 0x00, 0x80));
    prvek->setPalette(paleta);
}

// A dialog border: a title and a close button, nothing to minimize or maximize.
inline void DialogovyRamecek(QWidget* okno) {
    okno->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint);
}

// The light look the windows were drawn for: dark text on white and light grey. The fixed colours of
// the windows (purple labels, the white About box, the lyrics colour) are readable only on it, so the
// windows keep it on a dark desktop theme too.
QPalette SvetlaPaleta();

// Gives a window its own look, once its fonts are set: the light palette, and every label that is placed
// by hand (not by a layout) at least as tall as a line of its font, so that the marks above capitals and
// the tails below the line stay inside it.
void VzhledOkna(QWidget* okno);
