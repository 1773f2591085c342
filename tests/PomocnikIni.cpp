// Reads or writes one key of a settings file in a process of its own, for the tests that must see the
// file as a fresh start of the program sees it, or write it as another user.
//   kalvora_pomocnik_ini cist SOUBOR SEKCE KLIC          prints the value (UTF-8), or nothing when missing
//   kalvora_pomocnik_ini zapsat SOUBOR SEKCE KLIC HODNOTA
// Exit status 0, or 1 with the error on the standard error output.

#include "common/Chyba.h"
#include "settings/IniSoubor.h"

#include <cstdio>

int main(int argc, char** argv) {
    const auto argument = [&](int i) {
        return QString::fromUtf8(argv[i]);
    };
    try {
        if (argc == 5 && argument(1) == QLatin1String("cist")) {
            const QString hodnota = TIniSoubor(argument(2)).CistRetezec(argument(3), argument(4), QString());
            std::fputs(hodnota.toUtf8().constData(), stdout);
            return 0;
        }
        if (argc == 6 && argument(1) == QLatin1String("zapsat")) {
            TIniSoubor(argument(2)).ZapsatRetezec(argument(3), argument(4), argument(5));
            return 0;
        }
    } catch (const TChyba& chyba) {
        std::fprintf(stderr, "%s\n", chyba.what());
        return 1;
    }
    std::fputs("usage: kalvora_pomocnik_ini cist|zapsat SOUBOR SEKCE KLIC [HODNOTA]\n", stderr);
    return 2;
}
