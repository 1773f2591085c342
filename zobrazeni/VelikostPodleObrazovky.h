#pragma once

#include <QFont>
#include <QSize>
#include <QStringList>

class QPaintDevice;

// The lyrics size that fits a screen: the largest size in points at which the longest line fits the
// width of the text area whole and at least radku lines fit its height, measured in the font as it is
// and in its bold face (the current line of timed lyrics is bold). The smallest size (NejmensiVelikost)
// when even that does not fit. zarizeni: where the text is drawn, for its resolution.
inline constexpr int NejmensiVelikost = 8;
inline constexpr int NejvetsiVelikost = 200;
inline constexpr int RadkuNaObrazovce = 8;

int VelikostPodleObrazovky(const QStringList& radky, const QFont& pismo, QSize plocha,
                           const QPaintDevice* zarizeni = nullptr, int radku = RadkuNaObrazovce);

// Whether the lines fit so at that size: the widest within the width, radku lines within the height.
bool VejdeSe(const QStringList& radky, const QFont& pismo, int velikost, QSize plocha,
             const QPaintDevice* zarizeni = nullptr, int radku = RadkuNaObrazovce);
