#pragma once

#include <QFont>

// The windows' own font: Tahoma at a character height in pixels.
inline QFont Tahoma(int vyska, bool tucne = false) {
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(vyska);
    font.setBold(tucne);
    return font;
}
