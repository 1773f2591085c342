#pragma once

#include <QLabel>
#include <QList>
#include <QPointer>
#include <QString>

// A Czech overview of the player's keys over the middle of its window, for a singer who forgot one.
// While it shows it takes the keys: any key (or a click) closes it and does nothing else, and the
// focus goes back where it was, to Stop.
class TPrehledKlaves : public QLabel {
    Q_OBJECT

public:
    struct TRadek {
        QString Klavesy;
        QString Co;
    };

    TPrehledKlaves(const QList<TRadek>& radky, QWidget* okno);

    void Ukazat();
    void Zavrit();

    // The rows as rich text: a table of the keys and what they do.
    static QString Tabulka(const QList<TRadek>& radky);

protected:
    bool event(QEvent* udalost) override;
    void keyPressEvent(QKeyEvent* udalost) override;
    void mousePressEvent(QMouseEvent* udalost) override;
    void focusOutEvent(QFocusEvent* udalost) override;

private:
    void Umistit();

    QPointer<QWidget> m_predtim;
};
