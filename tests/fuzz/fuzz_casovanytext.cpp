// The timed lyrics: reading a file, the course of its lines, tapping, shifting, rewriting and reading
// back; ProveritCasovanyText checks the rules that hold for every file.
// Besides libFuzzer's own changes of bytes, an eighth of the new inputs come from a case generator that
// libFuzzer alone would take ages to find: a piece that tags are made of (or a piece of the input)
// repeated thousands of times at one place, which makes deep nesting and long lines. The byte-order marks
// of UTF-16 among them take it into the reading of UTF-16, whose seeds are in tests/data/texty.

#include "tests/fuzz/Fuzz.h"
#include "tests/podpora/ProFuzzer.h"

#include <algorithm>
#include <cstring>
#include <random>
#include <string>

// libFuzzer's own mutation; the replay program has no libFuzzer and never calls the generator.
extern "C" __attribute__((weak)) size_t LLVMFuzzerMutate(uint8_t* data, size_t velikost, size_t nejvic);

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* vstup, size_t velikost) {
    ProveritCasovanyText(Vstup(vstup, velikost));
    return 0;
}

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t velikost, size_t nejvic,
                                          unsigned int seminko) {
    std::minstd_rand los(seminko);
    if (los() % 8 != 0 || nejvic <= velikost)
        return LLVMFuzzerMutate(data, velikost, nejvic);
    static const char* const kusy[] = {"[",
                                       "]",
                                       "<",
                                       ">",
                                       "[00:0",
                                       "<00:0",
                                       "[00:01.00]",
                                       "<00:01.00>",
                                       "[ti:",
                                       "[offset:",
                                       "]\n",
                                       "\xEF\xBB\xBF",
                                       "slovo ",
                                       "\r\n",
                                       "[00:01.00]x\n",
                                       "[ Ti : ",
                                       " \t",
                                       "[0:1.1234]",
                                       "\xFF\xFE",
                                       "\xFE\xFF",
                                       "[\0"
                                       "0\0:\0"
                                       "1\0]\0"};
    std::string kus;
    if (velikost > 0 && los() % 3 == 0) {
        const size_t od = los() % velikost;
        kus.assign(reinterpret_cast<const char*>(data) + od, std::min<size_t>(1 + los() % 16, velikost - od));
    } else {
        kus = kusy[los() % std::size(kusy)];
    }
    const size_t misto = velikost > 0 ? los() % (velikost + 1) : 0;
    // From one to 65,536 times, each power of two as likely: most inputs stay small and quick.
    const size_t opakovani = std::min<size_t>(size_t(1) << (los() % 17), (nejvic - velikost) / kus.size());
    std::string vysledek(reinterpret_cast<const char*>(data), misto);
    for (size_t i = 0; i < opakovani; ++i)
        vysledek += kus;
    vysledek.append(reinterpret_cast<const char*>(data) + misto, velikost - misto);
    std::memcpy(data, vysledek.data(), vysledek.size());
    return vysledek.size();
}
