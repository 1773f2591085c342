/*
 * Writes out buffered C streams first, since _Exit may drop them.
 */
#include "media/Ukonceni.h"

#include <cstdio>
#include <cstdlib>

void UkoncitProces(int kod) {
    std::fflush(nullptr);
    std::_Exit(kod);
}
