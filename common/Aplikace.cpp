#include "common/Aplikace.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

QString TitulZNazvuSouboru(const QString& cestaKProgramu) {
    QString nazev = QFileInfo(cestaKProgramu).fileName();
    const qsizetype tecka = nazev.indexOf(u'.');
    if (tecka >= 0)
        nazev.truncate(tecka);
    if (nazev.size() > 1)
        nazev = nazev.left(1) + nazev.mid(1).toLower();
    return nazev;
}

void NastavitAplikaci() {
    QCoreApplication::setApplicationName(QString::fromLatin1(NazevAplikace));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(IdAplikace));
}

QString TitulAplikace() {
    return TitulZNazvuSouboru(QCoreApplication::applicationName());
}

namespace {

// Czech Windows calls the cancel button "Storno"; Qt's own Czech says "Zrušit".
class TStorno : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* kontext, const char* text, const char*, int) const override {
        if (qstrcmp(kontext, "QPlatformTheme") == 0 && qstrcmp(text, "Cancel") == 0)
            return QStringLiteral("Storno");
        return {};
    }
};

} // namespace

void NacistPreklady(QCoreApplication& aplikace) {
    QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
    const QString slozka = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const auto* modul : {"qtbase", "qtmultimedia"}) {
        auto preklad = std::make_unique<QTranslator>();
        if (preklad->load(QLocale(QLocale::Czech), QString::fromLatin1(modul), QStringLiteral("_"), slozka)) {
            preklad->setParent(&aplikace);
            QCoreApplication::installTranslator(preklad.release());
        }
    }
    // Installed last, so asked first.
    QCoreApplication::installTranslator(new TStorno(&aplikace));
}

void NacistPismaOken() {
    if (QFontDatabase::families().contains(QStringLiteral("Tahoma")))
        return;
    // Only the regular face: its bold companion is hardly heavier, so bold text is made bold from it.
    QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/wine/fonts/tahoma.ttf"));
}
