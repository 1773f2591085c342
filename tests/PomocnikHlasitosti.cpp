// Saves a loudness cache over and over, each time with one song more, until it is killed: the test kills it
// in the middle of a save. It says when each save is done.

#include "hlasitost/PametHlasitosti.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    TPametHlasitosti pamet(QString::fromLocal8Bit(argv[1]));
    for (int i = pamet.Pocet(); i < 1000; ++i)
        pamet.Vlozit({QStringLiteral("/hudba/skladba %1.mp3").arg(i), 4000000 + i, 1700000000000 + i},
                     {-14.0, -1.5});
    for (int i = 1000;; ++i) {
        if (!pamet.Ulozit())
            return 1;
        std::puts("ulozeno");
        std::fflush(stdout);
        pamet.Vlozit({QStringLiteral("/hudba/dalsi %1.mp3").arg(i), 4000000 + i, 1700000000000 + i},
                     {-14.0, -1.5});
    }
}
