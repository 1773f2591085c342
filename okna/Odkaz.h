#pragma once

#include <QLabel>

class QEnterEvent;

// A label that stands for the web page http://<its text>: maroon, underlined, with a pointing hand.
// The underline goes while the pointer is over it; a click opens the page in the desktop's browser.
class TOdkaz : public QLabel {
    Q_OBJECT

public:
    TOdkaz(const QString& webovyHost, QWidget* rodic);

    void URLClick();
    void URLMouseEnter();
    void URLMouseLeave();

protected:
    void enterEvent(QEnterEvent* udalost) override;
    void leaveEvent(QEvent* udalost) override;
    void mousePressEvent(QMouseEvent* udalost) override;
    void mouseReleaseEvent(QMouseEvent* udalost) override;
};
