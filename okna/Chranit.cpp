/*
 * Shows an error text in a modal box over the active window and returns once it is closed.
 */
#include "okna/Chranit.h"

#include "common/Aplikace.h"

#include <QApplication>
#include <QMessageBox>

void ZobrazitChybu(const QString& text) {
    QMessageBox box(QMessageBox::Critical, TitulAplikace(), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setObjectName(QStringLiteral("ChybovyBox"));
    box.exec();
}
