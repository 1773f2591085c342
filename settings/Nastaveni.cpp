#include "settings/Nastaveni.h"

#include "common/Sestaveni.h"
#include "settings/IniSoubor.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPalette>
#include <QStandardPaths>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

const QString SekceNastaveni = QStringLiteral("Nastaveni");
const QString SekcePismo = QStringLiteral("Pismo");
constexpr const char* VlastnostSkript = "Skript";
constexpr const char* VlastnostBarva = "Barva";
constexpr const char* VlastnostPozadi = "Pozadi";

// Windows system colour indices and the palette roles that stand for them here.
QPalette::ColorRole RoleSystemoveBarvy(int index) {
    switch (index) {
    case 5: // window background
        return QPalette::Base;
    case 1:
    case 4:
    case 12:
    case 15: // desktop, menu, application workspace, button face
        return QPalette::Button;
    case 13:
        return QPalette::Highlight;
    case 14:
        return QPalette::HighlightedText;
    case 16:
    case 21: // button shadow, dark shadow
        return QPalette::Dark;
    case 17: // grey text
        return QPalette::PlaceholderText;
    case 20:
    case 22: // button highlight, 3D light
        return QPalette::Light;
    case 23:
        return QPalette::ToolTipText;
    case 24:
        return QPalette::ToolTipBase;
    default: // window text, menu text, button text and the rest
        return QPalette::WindowText;
    }
}

} // namespace

QString CestaNastaveni(const QString& cesta) {
    return CestaNastaveni(
        cesta, {QString::fromUtf8(Sestaveni::SlozkaInstalace), QString::fromUtf8(Sestaveni::SlozkaBaliku)});
}

QString CestaNastaveni(const QString& cesta, const QStringList& slozkyInstalace) {
    const QString slozkaProgramu =
        QFileInfo(cesta.isEmpty() ? QStringLiteral(".") : cesta).canonicalFilePath();
    const bool instalovany =
        std::any_of(slozkyInstalace.begin(), slozkyInstalace.end(), [&](const QString& s) {
            return !slozkaProgramu.isEmpty() && QFileInfo(s).canonicalFilePath() == slozkaProgramu;
        });
    const QString uProgramu = cesta + QStringLiteral("Kalvora.ini");
    if (!instalovany && (QFileInfo::exists(uProgramu) || QFileInfo(slozkaProgramu).isWritable()))
        return uProgramu;
    const QString slozka = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    QDir().mkpath(slozka);
    return slozka + QStringLiteral("/Kalvora.ini");
}

TINI NacistINI(const TIniSoubor& soubor) {
    TINI ini;
    ini.ZdrojMP3 = soubor.CistRetezec(SekceNastaveni, QStringLiteral("ZdrojMP3"), QString());
    ini.ZdrojTXT = soubor.CistRetezec(SekceNastaveni, QStringLiteral("ZdrojTXT"), QString());
    ini.PoPrehraniZavritFRM =
        soubor.CistLogickou(SekceNastaveni, QStringLiteral("PoPrehraniZavritFRM"), false);
    return ini;
}

// One save is one replacement of the file: the keys are written together or not at all.
void UlozitINI(TIniSoubor& soubor, const TINI& ini) {
    TZapisy zapisy;
    zapisy.ZapsatRetezec(SekceNastaveni, QStringLiteral("ZdrojMP3"), ini.ZdrojMP3);
    zapisy.ZapsatRetezec(SekceNastaveni, QStringLiteral("ZdrojTXT"), ini.ZdrojTXT);
    zapisy.ZapsatLogickou(SekceNastaveni, QStringLiteral("PoPrehraniZavritFRM"), ini.PoPrehraniZavritFRM);
    soubor.Zapsat(zapisy);
}

TPismo NacistPismo(const TIniSoubor& soubor) {
    const TPismo vychozi;
    TPismo pismo;
    pismo.Skript = soubor.CistCislo(SekcePismo, QStringLiteral("Skript"), vychozi.Skript);
    pismo.Barva = soubor.CistCislo(SekcePismo, QStringLiteral("Barva"), vychozi.Barva);
    // The height is stored too, but the size that follows it decides the loaded font.
    pismo.Jmeno = soubor.CistRetezec(SekcePismo, QStringLiteral("Jmeno"), vychozi.Jmeno);
    pismo.Velikost = soubor.CistCislo(SekcePismo, QStringLiteral("Velikost"), vychozi.Velikost);
    if (pismo.Velikost < 1)
        pismo.Velikost = vychozi.Velikost;
    pismo.Tucne = soubor.CistLogickou(SekcePismo, QStringLiteral("Tucne"), false);
    pismo.Kurziva = soubor.CistLogickou(SekcePismo, QStringLiteral("Kurziva"), false);
    pismo.Pozadi = soubor.CistCislo(SekcePismo, QStringLiteral("Pozadi"), vychozi.Pozadi);
    return pismo;
}

int VyskaVPixelech(int velikost, qreal dpi) {
    return -int(std::lround(velikost * dpi / 72.0));
}

void UlozitPismo(TIniSoubor& soubor, const TPismo& pismo, qreal dpi) {
    TZapisy zapisy;
    zapisy.ZapsatCislo(SekcePismo, QStringLiteral("Skript"), pismo.Skript);
    zapisy.ZapsatCislo(SekcePismo, QStringLiteral("Barva"), pismo.Barva);
    zapisy.ZapsatCislo(SekcePismo, QStringLiteral("Vyska"), VyskaVPixelech(pismo.Velikost, dpi));
    zapisy.ZapsatRetezec(SekcePismo, QStringLiteral("Jmeno"), pismo.Jmeno);
    zapisy.ZapsatCislo(SekcePismo, QStringLiteral("Velikost"), pismo.Velikost);
    zapisy.ZapsatLogickou(SekcePismo, QStringLiteral("Tucne"), pismo.Tucne);
    zapisy.ZapsatLogickou(SekcePismo, QStringLiteral("Kurziva"), pismo.Kurziva);
    zapisy.ZapsatCislo(SekcePismo, QStringLiteral("Pozadi"), pismo.Pozadi);
    soubor.Zapsat(zapisy);
}

QColor BarvaZKodu(qint32 kod) {
    const auto bity = quint32(kod);
    if ((bity >> 24) == 0xFF)
        return QApplication::palette().color(QPalette::Active, RoleSystemoveBarvy(int(bity & 0xFF)));
    return QColor(int(bity & 0xFF), int((bity >> 8) & 0xFF), int((bity >> 16) & 0xFF));
}

qint32 KodZBarvy(const QColor& barva) {
    return qint32(quint32(barva.red()) | (quint32(barva.green()) << 8) | (quint32(barva.blue()) << 16));
}

void NastavitPismo(QWidget* prvek, const TPismo& pismo) {
    QFont font(pismo.Jmeno);
    font.setPointSize(pismo.Velikost);
    font.setBold(pismo.Tucne);
    font.setItalic(pismo.Kurziva);
    font.setUnderline(pismo.Podtrzene);
    font.setStrikeOut(pismo.Preskrtnute);
    prvek->setFont(font);

    QPalette paleta = prvek->palette();
    const QColor barva = BarvaZKodu(pismo.Barva);
    paleta.setColor(QPalette::WindowText, barva);
    paleta.setColor(QPalette::Text, barva);
    paleta.setColor(QPalette::Base, BarvaZKodu(pismo.Pozadi));
    prvek->setPalette(paleta);

    prvek->setProperty(VlastnostSkript, pismo.Skript);
    prvek->setProperty(VlastnostBarva, pismo.Barva);
    prvek->setProperty(VlastnostPozadi, pismo.Pozadi);
}

TPismo PismoZ(const QWidget* prvek) {
    const QFont font = prvek->font();
    TPismo pismo;
    pismo.Jmeno = font.family();
    pismo.Velikost = font.pointSize();
    pismo.Tucne = font.bold();
    pismo.Kurziva = font.italic();
    pismo.Podtrzene = font.underline();
    pismo.Preskrtnute = font.strikeOut();
    pismo.Skript = prvek->property(VlastnostSkript).toInt();
    const QVariant barva = prvek->property(VlastnostBarva);
    pismo.Barva = barva.isValid() ? barva.toInt() : KodZBarvy(prvek->palette().color(QPalette::WindowText));
    const QVariant pozadi = prvek->property(VlastnostPozadi);
    pismo.Pozadi = pozadi.isValid() ? pozadi.toInt() : KodZBarvy(prvek->palette().color(QPalette::Base));
    return pismo;
}

QString NacistPosledniSkladbu(const TIniSoubor& soubor) {
    return soubor.CistRetezec(SekceNastaveni, QStringLiteral("PosledniSkladba"), QString());
}

void UlozitPosledniSkladbu(TIniSoubor& soubor, const QString& skladba) {
    // A file name may hold line breaks, which would make lines (keys, sections) of their own in the
    // settings file; such a name is not remembered.
    const bool naRadek = !skladba.contains(u'\n') && !skladba.contains(u'\r');
    soubor.ZapsatRetezec(SekceNastaveni, QStringLiteral("PosledniSkladba"), naRadek ? skladba : QString());
}
