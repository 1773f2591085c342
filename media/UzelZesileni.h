#pragma once

#include "media/Retezec.h"

// A fixed gain, set once for the song: the sound multiplied by it, rounded, and held within 16 bits. A
// gain of 0 dB passes the sound through untouched.
class TUzelZesileni : public TUzel {
public:
    explicit TUzelZesileni(double decibely);

    qint64 Cist(char* data, qint64 maxBajtu) override;
    double Decibely() const { return m_decibely; }

private:
    double m_decibely;
    double m_nasobek;
};
