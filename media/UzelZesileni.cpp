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
    // Half away from zero, as std::lround rounds, without a call into the maths library for each sample:
    // that call was most of what the gain cost.
    for (qint64 i = 0; i < bajtu / 2; ++i) {
        const double hodnota = std::clamp(hodnoty[i] * m_nasobek, -32768.0, 32767.0);
        hodnoty[i] = qint16(hodnota < 0 ? hodnota - 0.5 : hodnota + 0.5);
    }
    return bajtu;
}
