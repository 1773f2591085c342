/*
 * Shows modal boxes over the active window, one for a plain message and one for a yes-or-no
 * question; both return only once closed.
 */
#include "okna/Dialogy.h"

#include "common/Aplikace.h"

#include <QApplication>
#include <QMessageBox>

void Zprava(const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, TitulAplikace(), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setObjectName(QStringLiteral("Zprava"));
    box.exec();
}

int Dotaz(const QString& titulek, const QString& text) {
    QMessageBox box(QMessageBox::Question, titulek.isEmpty() ? TitulAplikace() : titulek, text,
                    QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
    box.setObjectName(QStringLiteral("Dotaz"));
    // Anything but Yes, such as Escape, counts as No.
    return box.exec() == QMessageBox::Yes ? OdpovedAno : OdpovedNe;
}
