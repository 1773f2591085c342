#include "okna/Aplikace.h"

#include "common/Aplikace.h"

#include <QCoreApplication>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>

void NastavitAplikaci() {
    QCoreApplication::setApplicationName(QString::fromLatin1(NazevAplikace));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(IdAplikace));
}

void NacistPismaOken() {
    if (QFontDatabase::families().contains(QStringLiteral("Tahoma")))
        return;
    // Only the regular face: its bold companion is hardly heavier, so bold text is made bold from it.
    QFile soubor(QStringLiteral("/usr/share/wine/fonts/tahoma.ttf"));
    if (!soubor.open(QIODevice::ReadOnly))
        return;
    // Qt keeps the font's data for the whole run, so it keeps no spare room that reading left behind.
    QByteArray data = soubor.readAll();
    data.squeeze();
    QFontDatabase::addApplicationFontFromData(PismoSCelymiZnaky(std::move(data)));
}
