#pragma once

#include <QProxyStyle>

class QProgressBar;

// A progress bar with a range drawn as plain rectangles: the groove in the base colour framed a shade
// darker than the window, the filled part in the highlight colour framed a shade darker; the rest (a busy
// bar's animation, the text) is the application's style. Fusion draws them with gradients, rounded
// outlines and lines whose fill Qt spreads over its worker threads: for a bar that moves every second,
// that woke four threads, and the window's thread waited for them, at every step.
class TStylListy : public QProxyStyle {
    Q_OBJECT

public:
    TStylListy();

    void drawControl(ControlElement prvek, const QStyleOption* volba, QPainter* malir,
                     const QWidget* widget = nullptr) const override;
};

// Gives the bar this style, owned by the bar.
void NastavitStylListy(QProgressBar& lista);

// Sets the bar's value without repainting it at once: the window's next repaint takes only the columns
// whose look changes, none when the filled part keeps its width. A bar of another style, or a busy one,
// is repainted whole then.
void PosunoutListu(QProgressBar& lista, int hodnota);
