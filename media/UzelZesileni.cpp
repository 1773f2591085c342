#include "media/UzelZesileni.h"

#include <algorithm>
#include <cmath>

TUzelZesileni::TUzelZesileni(double decibely)
    : m_decibely(decibely), m_nasobek(std::pow(10.0, decibely / 20.0)) {
}

qint64 TUzelZesileni::Cist(char* data, qint64 maxBajtu) {
    const qint64 bajtu = Vstup().Cist(data, maxBajtu);
    if (bajtu <= 0 || m_decibely == 0)
        return bajtu;
    auto* hodnoty = reinterpret_cast<qint16*>(data);
    for (qint64 i = 0; i < bajtu / 2; ++i)
        hodnoty[i] = qint16(std::clamp(std::lround(hodnoty[i] * m_nasobek), -32768L, 32767L));
    return bajtu;
}
