// The source of the songs in other formats (FFmpeg), through its public interface only: open a file,
// its length, read it, seek. Input: the file's bytes; its last two bytes also pick the seek positions.

#include "common/Chyba.h"
#include "formaty/ffmpeg/ZdrojFfmpeg.h"
#include "tests/fuzz/Fuzz.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* vstup, size_t velikost) {
    const QByteArray data = Vstup(vstup, velikost);
    const QString cesta = SouborSVstupem(data, "skladba.flac");
    try {
        TZdrojFfmpeg zdroj(cesta);
        const qint64 delka = zdroj.DelkaVzorku();
        KONTROLA(delka > 0);
        std::vector<char> blok(16 * 1024 + 4 * 3);
        // A few bytes can hold hours of sound: the start is read, and the places sought.
        constexpr qint64 NejvicVzorku = 20 * TZdrojZvuku::Vzorkovani;
        const auto cist = [&](qint64 od) {
            qint64 vzorku = 0;
            for (qint64 bajtu;
                 vzorku < NejvicVzorku && (bajtu = zdroj.Cist(blok.data(), qint64(blok.size()))) > 0;) {
                KONTROLA(bajtu % TZdrojZvuku::BajtuNaVzorek == 0 && bajtu <= qint64(blok.size()));
                vzorku += bajtu / TZdrojZvuku::BajtuNaVzorek;
                KONTROLA(zdroj.Vzorek() == od + vzorku);
            }
            KONTROLA(zdroj.Vzorek() <= zdroj.DelkaVzorku() && zdroj.DelkaVzorku() <= delka);
            if (vzorku < NejvicVzorku)
                KONTROLA(zdroj.JeNaKonci());
        };
        cist(0);
        const int a = velikost >= 2 ? vstup[velikost - 2] : 0;
        const int b = velikost >= 1 ? vstup[velikost - 1] : 0;
        for (const qint64 cil : {delka * a / 255, delka * b / 255, delka, qint64(0)}) {
            zdroj.Posunout(cil);
            KONTROLA(zdroj.Vzorek() == qMin(cil, zdroj.DelkaVzorku()));
            cist(zdroj.Vzorek());
        }
    } catch (const TChyba&) {
        // A file that does not open says so; that is all it must do.
    }
    return 0;
}
