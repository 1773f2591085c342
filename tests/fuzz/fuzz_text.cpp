// The lyrics: decoding a lyrics file's bytes (TextPisne, UTF-16 too) and reading it from a file as the player
// does.

#include "common/Text.h"
#include "tests/fuzz/Fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* vstup, size_t velikost) {
    const QByteArray data = Vstup(vstup, velikost);

    const QString text = TextPisne(data);
    KONTROLA(!text.contains(u'\r') && !text.contains(QChar(u'\0')));
    // Nothing after the first NUL counts: a zero byte, or in UTF-16 a zero unit. UTF-16's units go back to
    // the bytes they came from, whatever they are.
    if (const TPoradiUtf16 poradi = RozpoznatUtf16(data); poradi != TPoradiUtf16::Zadne) {
        const QString jednotky = JednotkyUtf16(data, poradi);
        KONTROLA(BajtyUtf16(jednotky, poradi) == data.sliced(2, (data.size() - 2) / 2 * 2));
        const qsizetype nula = jednotky.indexOf(QChar(u'\0'));
        if (nula >= 0)
            KONTROLA(TextPisne(data.left(2 + 2 * nula)) == text);
    } else if (const qsizetype nula = data.indexOf('\0'); nula >= 0) {
        KONTROLA(TextPisne(data.left(nula)) == text);
    }

    TKodovani kodovani;
    const QString cely = DekodovatText(data, &kodovani);
    KONTROLA(cely == DekodovatText(data, kodovani));
    if (kodovani == TKodovani::Utf8)
        KONTROLA(cely.toUtf8() == data);
    // A text that was read can be written in UTF-8 and reads the same again.
    QByteArray utf8;
    KONTROLA(ZakodovatText(cely, TKodovani::Utf8, utf8));
    KONTROLA(DekodovatText(utf8) == cely || cely.startsWith(QChar(0xFEFF)));

    KONTROLA(NacistTextPisne(SouborSVstupem(data, "Píseň.txt")) == text);
    return 0;
}
