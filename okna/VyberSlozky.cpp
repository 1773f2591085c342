/*
 * Thin wrappers over Qt's file dialogs, and the helper that puts a folder path into the form kept
 * in the settings.
 */
#include "okna/VyberSlozky.h"

#include <QDir>
#include <QFileDialog>

QString VybratSlozku(QWidget* rodic, const QString& titulek, const QString& pocatek) {
    return QFileDialog::getExistingDirectory(rodic, titulek, pocatek, QFileDialog::ShowDirsOnly);
}

QString VybratSouborProUlozeni(QWidget* rodic, const QString& titulek, const QString& navrh) {
    return QFileDialog::getSaveFileName(rodic, titulek, navrh,
                                        QStringLiteral("Texty písní (*.txt);;Všechny soubory (*)"));
}

// A delimiter already there is not doubled, so a root such as "/" stays "/".
QString SOddelovacem(const QString& slozka) {
    const QString nativni = QDir::toNativeSeparators(slozka);
    return nativni.endsWith(QDir::separator()) ? nativni : nativni + QDir::separator();
}
