// The MP3 decoder, through its public interface only: open a file, its length, decode it all, seek.
// Input: the file's bytes; its last two bytes also pick the seek positions.

#include "common/Chyba.h"
#include "media/Dekoder.h"
#include "tests/fuzz/Fuzz.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* vstup, size_t velikost) {
    const QByteArray data = Vstup(vstup, velikost);
    const QString cesta = SouborSVstupem(data, "skladba.mp3");
    try {
        TDekoder dekoder(cesta);
        const qint64 delka = dekoder.DelkaVzorku();
        KONTROLA(delka >= 0);
        std::vector<char> blok(16 * 1024);
        qint64 vzorku = 0;
        for (qint64 bajtu; (bajtu = dekoder.Cist(blok.data(), qint64(blok.size()))) > 0;) {
            KONTROLA(bajtu % TDekoder::BajtuNaVzorek == 0 && bajtu <= qint64(blok.size()));
            vzorku += bajtu / TDekoder::BajtuNaVzorek;
            // A file that claims more than it holds must still end.
            KONTROLA(vzorku <= delka + 100 * TDekoder::Vzorkovani);
        }
        KONTROLA(dekoder.JeNaKonci());

        const int a = velikost >= 2 ? vstup[velikost - 2] : 0;
        const int b = velikost >= 1 ? vstup[velikost - 1] : 0;
        for (const qint64 cil : {delka * a / 255, delka * b / 255, delka, qint64(0)}) {
            dekoder.Posunout(cil);
            KONTROLA(dekoder.Vzorek() >= 0);
            dekoder.Cist(blok.data(), qint64(blok.size()));
        }
    } catch (const TChyba&) {
        // A file that does not open says so; that is all it must do.
    }
    return 0;
}
