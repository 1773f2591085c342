/*
 * Wraps a lyrics line into indented rows with QTextLayout; PocetRadek counts rows by running the
 * same ZalomitRadek.
 */
#include "zobrazeni/Zalamovani.h"

#include <QFontMetrics>
#include <QTextLayout>

#include <algorithm>

int OdsazeniPokracovani(const QFontMetrics& metriky) {
    return 2 * metriky.averageCharWidth();
}

qreal ZalomitRadek(QTextLayout& rozvrzeni, qreal sirka, qreal odsazeni) {
    // A positive width keeps the upper bound of the clamp below from falling under 0.
    sirka = std::max<qreal>(1, sirka);
    odsazeni = std::clamp<qreal>(odsazeni, 0, sirka / 3);
    QTextOption volby = rozvrzeni.textOption();
    volby.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    rozvrzeni.setTextOption(volby);
    rozvrzeni.beginLayout();
    qreal vyska = 0;
    for (QTextLine radka = rozvrzeni.createLine(); radka.isValid(); radka = rozvrzeni.createLine()) {
        const qreal x = radka.lineNumber() == 0 ? 0 : odsazeni;
        // The width comes first, as it decides the row's text and height. At width 300 and indent
        // 20, later rows are 280 wide.
        radka.setLineWidth(sirka - x);
        radka.setPosition(QPointF(x, vyska));
        vyska += radka.height();
    }
    rozvrzeni.endLayout();
    return vyska;
}

int PocetRadek(const QString& text, const QFont& font, const QPaintDevice* zarizeni, qreal sirka) {
    QTextLayout rozvrzeni(text, font, zarizeni);
    ZalomitRadek(rozvrzeni, sirka, OdsazeniPokracovani(QFontMetrics(font, zarizeni)));
    return std::max(1, rozvrzeni.lineCount());
}
