#include "okna/Odkaz.h"

#include "okna/Otevrit.h"

#include <QEnterEvent>
#include <QMouseEvent>

TOdkaz::TOdkaz(const QString& webovyHost, QWidget* rodic) : QLabel(webovyHost, rodic) {
    QPalette paleta = palette();
    paleta.setColor(QPalette::WindowText, QColor(128, 0, 0));
    setPalette(paleta);
    setCursor(Qt::PointingHandCursor);
    URLMouseLeave();
}

void TOdkaz::URLClick() {
    // The result does not matter: a browser that fails to start has nothing to tell here.
    Otevrit(QStringLiteral("http://") + text(), QString());
}

namespace {

QFont BezStylu(QFont pismo) {
    pismo.setBold(false);
    pismo.setItalic(false);
    pismo.setUnderline(false);
    pismo.setStrikeOut(false);
    return pismo;
}

} // namespace

void TOdkaz::URLMouseEnter() {
    setFont(BezStylu(font()));
}

void TOdkaz::URLMouseLeave() {
    QFont pismo = BezStylu(font());
    pismo.setUnderline(true);
    setFont(pismo);
}

void TOdkaz::enterEvent(QEnterEvent* udalost) {
    QLabel::enterEvent(udalost);
    URLMouseEnter();
}

void TOdkaz::leaveEvent(QEvent* udalost) {
    QLabel::leaveEvent(udalost);
    URLMouseLeave();
}

// A click is a press and a release of the left button, the release still over the link.
void TOdkaz::mousePressEvent(QMouseEvent* udalost) {
    if (udalost->button() == Qt::LeftButton)
        udalost->accept();
    else
        QLabel::mousePressEvent(udalost);
}

void TOdkaz::mouseReleaseEvent(QMouseEvent* udalost) {
    if (udalost->button() == Qt::LeftButton && rect().contains(udalost->position().toPoint())) {
        udalost->accept();
        URLClick();
    } else {
        QLabel::mouseReleaseEvent(udalost);
    }
}
