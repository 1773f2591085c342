/*
 * Converts between a stored TPismo and what a widget shows. VzhledTextu turns the record into a
 * font and two real colours, and NastavitVzhled puts those on a widget. NastavitPismo does both
 * and also keeps the raw codes as dynamic properties, which PismoZ prefers when it rebuilds the
 * record, so the widget itself serves as the store.
 */
#include "okna/PismoTextu.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

namespace {

constexpr const char* VlastnostSkript = "Skript";
constexpr const char* VlastnostBarva = "Barva";
constexpr const char* VlastnostPozadi = "Pozadi";
constexpr const char* VlastnostPodleObrazovky = "PodleObrazovky";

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

QColor BarvaZKodu(qint32 kod) {
    const auto bity = quint32(kod);
    // A top byte of 0xFF marks a system colour whose index is the low byte: 0xFF000005 gives index
    // 5, the palette's Base. The colour is looked up at the time of the call, so a later palette
    // change needs a new call.
    if ((bity >> 24) == 0xFF)
        return QApplication::palette().color(QPalette::Active, RoleSystemoveBarvy(int(bity & 0xFF)));
    // Red sits in the lowest byte: 0x000000FF is pure red, 0x00FF0000 pure blue.
    return QColor(int(bity & 0xFF), int((bity >> 8) & 0xFF), int((bity >> 16) & 0xFF));
}

// The top byte stays zero and alpha is dropped, so a system colour passed through BarvaZKodu and
// back becomes a fixed one.
qint32 KodZBarvy(const QColor& barva) {
    return qint32(quint32(barva.red()) | (quint32(barva.green()) << 8) | (quint32(barva.blue()) << 16));
}

void NastavitPismo(QWidget* prvek, const TPismo& pismo) {
    NastavitVzhled(*prvek, VzhledTextu(pismo));
    prvek->setProperty(VlastnostSkript, pismo.Skript);
    // The palette holds only resolved colours; without the codes kept here a system colour would
    // be read back as plain RGB.
    prvek->setProperty(VlastnostBarva, pismo.Barva);
    prvek->setProperty(VlastnostPozadi, pismo.Pozadi);
    prvek->setProperty(VlastnostPodleObrazovky, pismo.PodleObrazovky);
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
    // A widget that never went through NastavitPismo has no such property, and its visible colour
    // is encoded instead.
    pismo.Barva = barva.isValid() ? barva.toInt() : KodZBarvy(prvek->palette().color(QPalette::WindowText));
    const QVariant pozadi = prvek->property(VlastnostPozadi);
    pismo.Pozadi = pozadi.isValid() ? pozadi.toInt() : KodZBarvy(prvek->palette().color(QPalette::Base));
    pismo.PodleObrazovky = prvek->property(VlastnostPodleObrazovky).toBool();
    return pismo;
}

TVzhledTextu VzhledTextu(const TPismo& pismo) {
    TVzhledTextu vzhled;
    vzhled.Pismo = QFont(pismo.Jmeno);
    vzhled.Pismo.setPointSize(pismo.Velikost);
    vzhled.Pismo.setBold(pismo.Tucne);
    vzhled.Pismo.setItalic(pismo.Kurziva);
    vzhled.Pismo.setUnderline(pismo.Podtrzene);
    vzhled.Pismo.setStrikeOut(pismo.Preskrtnute);
    vzhled.Text = BarvaZKodu(pismo.Barva);
    vzhled.Pozadi = BarvaZKodu(pismo.Pozadi);
    return vzhled;
}

void NastavitVzhled(QWidget& prvek, const TVzhledTextu& vzhled) {
    prvek.setFont(vzhled.Pismo);
    QPalette paleta = prvek.palette();
    paleta.setColor(QPalette::WindowText, vzhled.Text);
    // Labels draw with WindowText, text views with Text, so both get the colour.
    paleta.setColor(QPalette::Text, vzhled.Text);
    paleta.setColor(QPalette::Base, vzhled.Pozadi);
    prvek.setPalette(paleta);
}
