#pragma once

#include "settings/Nastaveni.h"

#include <QColor>
#include <QFont>

class QWidget;

// How lyrics look in every view that shows them: the font, the text colour and the background. One
// value that the player hands to each view, so that none copies it from another.
struct TVzhledTextu {
    QFont Pismo;
    QColor Text;
    QColor Pozadi;

    bool operator==(const TVzhledTextu&) const = default;
};

TVzhledTextu VzhledTextu(const TPismo& pismo);
// The font, and the colours as the palette's WindowText, Text and Base (the background of a text view).
void NastavitVzhled(QWidget& prvek, const TVzhledTextu& vzhled);

QColor BarvaZKodu(qint32 kod);
qint32 KodZBarvy(const QColor& barva);

// The lyrics font is held by a widget (the main window's invisible label): its font, its text colour,
// its Base colour (the background of a text view) and, as properties, the character set and the
// colour codes.
void NastavitPismo(QWidget* prvek, const TPismo& pismo);
TPismo PismoZ(const QWidget* prvek);
