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
