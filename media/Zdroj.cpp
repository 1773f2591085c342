#include "media/Zdroj.h"

#include <cmath>

qint64 TZdrojZvuku::VzorkyNaMs(qint64 vzorky, qint64 delkaVzorku) {
    if (vzorky >= delkaVzorku)
        return std::llround(delkaVzorku * 1000.0 / Vzorkovani);
    return vzorky * 1000 / Vzorkovani;
}
