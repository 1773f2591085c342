#pragma once

#include <QObject>
#include <QRect>

class QProgressBar;

// Seeking by a progress bar: a press of the left button on the bar, and a drag with it held, ask for the
// value under the mouse, in the bar's own units (the player's milliseconds). The bar itself stays a
// plain progress bar; this filter is installed on it.
class TPosunPoListe : public QObject {
    Q_OBJECT

public:
    explicit TPosunPoListe(QProgressBar* lista);

Q_SIGNALS:
    void Posunout(qint64 hodnota);

protected:
    bool eventFilter(QObject* objekt, QEvent* udalost) override;

private:
    void Ohlasit(double x);

    QProgressBar* m_lista;
    qint64 m_posledni = -1;
};

// The value at x of a bar whose values run from minimum at drazka's left edge to maximum at its right
// edge; outside it, the nearer end.
qint64 HodnotaListy(double x, const QRect& drazka, qint64 minimum, qint64 maximum);
// Where the bar's values run, as the style draws the bar.
QRect DrazkaListy(const QProgressBar& lista);
