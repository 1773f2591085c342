#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

// A double-click of the left button on a lyrics view, told as one signal. It leaves the keyboard focus
// where it was before the click: the first press of a double-click gives a text box the focus, and that
// is undone, so that Space and Enter still reach the button that had it. The double-click itself goes no
// further (a text box would select a word). One filter serves any number of views.
class TDvojklik : public QObject {
    Q_OBJECT

public:
    explicit TDvojklik(QObject* rodic = nullptr);

    // Watches prvek, and its viewport when it is a scroll area (that is where its mouse goes).
    void Sledovat(QWidget* prvek);

Q_SIGNALS:
    void Dvojklik();

protected:
    bool eventFilter(QObject* objekt, QEvent* udalost) override;

private:
    // Where the focus was before its last change, while the event that changed it is delivered.
    QPointer<QWidget> m_predZmenou;
    QPointer<QWidget> m_poZmene;
    bool m_zmenaVTetoUdalosti = false;
    // Where the focus was before the last press on a watched view.
    QPointer<QWidget> m_predStiskem;
};
