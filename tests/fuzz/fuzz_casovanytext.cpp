// The timed lyrics: reading a file, the course of its lines, tapping, shifting, rewriting and reading
// back; ProveritCasovanyText checks the rules that hold for every file.

#include "tests/fuzz/Fuzz.h"
#include "tests/podpora/ProFuzzer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* vstup, size_t velikost) {
    ProveritCasovanyText(Vstup(vstup, velikost));
    return 0;
}
