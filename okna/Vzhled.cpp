/*
 * Gives a window a fixed light palette, then enlarges hand-placed labels that are too low for
 * their font.
 */
#include "okna/Vzhled.h"

#include <QLabel>
#include <QLayout>
#include <QStyle>
#include <QStyleFactory>

#include <memory>

QPalette SvetlaPaleta() {
    // Fusion's own palette is light on every desktop; the desktop's theme only reaches the palette that
    // the application gets.
    static const QPalette paleta = [] {
        const std::unique_ptr<QStyle> styl(QStyleFactory::create(QStringLiteral("Fusion")));
        return styl ? styl->standardPalette() : QPalette(QColor(0xEF, 0xEF, 0xEF));
    }();
    return paleta;
}

namespace {

// A widget its parent's layout does not list keeps the size it was given, so resizing it lasts.
bool UmistenRukou(const QWidget* prvek) {
    const QWidget* rodic = prvek->parentWidget();
    return !rodic || !rodic->layout() || rodic->layout()->indexOf(prvek) < 0;
}

} // namespace

void VzhledOkna(QWidget* okno) {
    okno->setPalette(SvetlaPaleta());
    for (QLabel* popisek : okno->findChildren<QLabel*>()) {
        // A wrapped label may need several lines, so one line's height says nothing about it.
        if (popisek->wordWrap() || !UmistenRukou(popisek))
            continue;
        const QMargins okraje = popisek->contentsMargins();
        const int vyska =
            popisek->fontMetrics().height() + okraje.top() + okraje.bottom() + 2 * popisek->margin();
        // Labels only grow: with 16 needed, 12 becomes 16 and 20 stays.
        if (popisek->height() < vyska)
            popisek->resize(popisek->width(), vyska);
    }
}
