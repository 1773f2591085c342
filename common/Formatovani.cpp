#include "common/Formatovani.h"

QString RetezecZnaku(QChar znak, int pocet) {
    return pocet > 0 ? QString(pocet, znak) : QString();
}

QString FormatCasu(int sekundy) {
    constexpr int Den = 86400;
    constexpr int Hodina = 3600;
    constexpr int Minuta = 60;
    const int s = sekundy % Den;
    const int zbytek = s % Hodina;
    // %.2d, not %02d: a negative part is padded after its sign ("-05"), as the C format does it.
    return QString::asprintf("%d:%.2d:%.2d", s / Hodina, zbytek / Minuta, zbytek % Minuta);
}
