#pragma once

#include <QString>

class QFont;
class QFontMetrics;
class QPaintDevice;
class QTextLayout;

// A line of lyrics wider than its view is shown whole: it wraps at word boundaries, a word wider than
// the view is broken inside it, and every row after the first is indented, so that a singer sees at a
// glance where a line goes on and where the next one begins.

// The indent of the continuation rows in a font: two average characters.
int OdsazeniPokracovani(const QFontMetrics& metriky);

// Lays out the layout's text (with its font set) in rows of at most sirka pixels, the rows after the
// first odsazeni further right (never more than a third of the width); returns the height of the rows.
qreal ZalomitRadek(QTextLayout& rozvrzeni, qreal sirka, qreal odsazeni);

// How many rows a line takes in that font and width (at least one, also for an empty line).
int PocetRadek(const QString& text, const QFont& font, const QPaintDevice* zarizeni, qreal sirka);
