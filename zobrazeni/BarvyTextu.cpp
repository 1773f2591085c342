#include "zobrazeni/BarvyTextu.h"

#include <algorithm>
#include <cmath>

namespace {

double Slozka(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Jas(const QColor& barva) {
    return 0.2126 * Slozka(barva.redF()) + 0.7152 * Slozka(barva.greenF()) + 0.0722 * Slozka(barva.blueF());
}

QColor Smichat(const QColor& a, const QColor& b, double podilB) {
    auto slozka = [&](double x, double y) {
        return x + (y - x) * podilB;
    };
    return QColor::fromRgbF(float(slozka(a.redF(), b.redF())), float(slozka(a.greenF(), b.greenF())),
                            float(slozka(a.blueF(), b.blueF())))
        .toRgb();
}

// Hue distance in degrees; a grey has no hue and is far from every one.
int VzdalenostOdstinu(const QColor& barva, int odstin) {
    if (barva.hslSaturationF() < 0.25f || barva.hslHue() < 0)
        return 180;
    const int rozdil = std::abs(barva.hslHue() - odstin) % 360;
    return std::min(rozdil, 360 - rozdil);
}

} // namespace

double Kontrast(const QColor& a, const QColor& b) {
    const double ja = Jas(a);
    const double jb = Jas(b);
    return (std::max(ja, jb) + 0.05) / (std::min(ja, jb) + 0.05);
}

TBarvyTextu BarvyTextu(const QColor& text, const QColor& pozadi) {
    TBarvyTextu barvy;
    barvy.Aktualni = text;
    barvy.Nadchazejici = Smichat(text, pozadi, 0.2);
    barvy.Zazpivany = Smichat(text, pozadi, 0.5);

    // The program's purple, unless the text or the background is of a near hue; then blue, orange, green.
    int odstin = 300;
    for (const int kandidat : {300, 210, 30, 120}) {
        if (VzdalenostOdstinu(text, kandidat) >= 60 && VzdalenostOdstinu(pozadi, kandidat) >= 60) {
            odstin = kandidat;
            break;
        }
    }
    // As light or as dark as it takes to stand out from the background as well as body text must.
    const bool svetlePozadi = Kontrast(pozadi, Qt::black) >= Kontrast(pozadi, Qt::white);
    QColor nejlepsi;
    for (int krok = 0; krok <= 50; ++krok) {
        const double svetlost = svetlePozadi ? 0.5 - krok * 0.01 : 0.5 + krok * 0.01;
        const QColor barva = QColor::fromHslF(odstin / 360.0f, 1.0f, float(svetlost)).toRgb();
        if (!nejlepsi.isValid() || Kontrast(barva, pozadi) > Kontrast(nejlepsi, pozadi))
            nejlepsi = barva;
        if (Kontrast(barva, pozadi) >= 4.5)
            break;
    }
    barvy.Vyplneni = nejlepsi;
    // Enough to be seen from afar on any background, little enough for the line to keep its contrast.
    barvy.Pas = Smichat(pozadi, nejlepsi, 0.22);
    return barvy;
}
