#pragma once

#include <QColor>

// The colours of timed lyrics, made from the lyrics' own text and background colours so that they read
// on a light and on a dark background alike.
struct TBarvyTextu {
    QColor Aktualni;     // the line being sung: the text colour itself
    QColor Nadchazejici; // lines still to come: a little softer
    QColor Zazpivany;    // lines sung: dimmed towards the background, still legible
    QColor Vyplneni;     // the sung words of the current line and the count-in dots
    QColor Pas;          // the band behind the current line: the background a little towards the fill
};

TBarvyTextu BarvyTextu(const QColor& text, const QColor& pozadi);

// The contrast ratio of two colours as WCAG defines it, from 1 (the same) to 21 (black and white).
double Kontrast(const QColor& a, const QColor& b);
