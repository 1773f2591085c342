#include "media/HlavickaMp3.h"

namespace {

struct TRamec {
    int verze = 0; // 1 for MPEG-1, 2 for MPEG-2 and MPEG-2.5
    int vzorkovani = 0;
    bool mono = false;
};

// A Layer III frame header, or nothing (verze 0).
TRamec PrecistHlavicku(QByteArrayView h) {
    if (h.size() < 4)
        return {};
    const auto b = [&h](int i) {
        return quint8(h[i]);
    };
    if (b(0) != 0xFF || (b(1) & 0xE0) != 0xE0)
        return {};
    const int verze = (b(1) >> 3) & 3; // 0: 2.5, 1: reserved, 2: 2, 3: 1
    const int vrstva = (b(1) >> 1) & 3;
    const int bitrate = b(2) >> 4;
    const int frekvence = (b(2) >> 2) & 3;
    if (verze == 1 || vrstva != 1 || bitrate == 15 || frekvence == 3)
        return {};
    static constexpr int Frekvence[] = {44100, 48000, 32000};
    TRamec ramec;
    ramec.verze = verze == 3 ? 1 : 2;
    ramec.vzorkovani = Frekvence[frekvence] / (verze == 3 ? 1 : verze == 2 ? 2 : 4);
    ramec.mono = (b(3) >> 6) == 3;
    return ramec;
}

quint32 Cislo(QByteArrayView data, qsizetype od, int bajtu) {
    quint32 cislo = 0;
    for (int i = 0; i < bajtu; ++i)
        cislo = cislo << 8 | quint8(data[od + i]);
    return cislo;
}

// The claims of a Xing/Info header that starts at tag, in a frame that starts at ramec.
bool TvrzeniVerohodna(QByteArrayView data, qsizetype ramec, qsizetype tag, qint64 velikost) {
    const QByteArrayView hlavicka = data.sliced(ramec, 4);
    qsizetype i = tag + 8;
    if (i > data.size())
        return true;
    const quint32 priznaky = Cislo(data, tag + 4, 4);
    if (!(priznaky & 1) || i + 4 > data.size())
        return true;
    const qint64 ramcu = Cislo(data, i, 4);
    if (ramcu * NejmensiRamecBajtu(hlavicka) > velikost - ramec)
        return false;
    i += 4;
    if (priznaky & 2)
        i += 4;
    if (priznaky & 4)
        i += 100;
    if (priznaky & 8)
        i += 4;
    // The LAME tag: 9 bytes of encoder name, 12 more, then 12 bits of delay and 12 of padding.
    if (i + 24 > data.size())
        return true;
    const quint32 posun = Cislo(data, i + 21, 3);
    return (posun >> 12) + (posun & 0xFFF) <= ramcu * VzorkuVRamci(hlavicka);
}

} // namespace

qint64 DelkaZnackyId3v2(QByteArrayView hlavicka) {
    if (hlavicka.size() < HlavickaId3v2 || !hlavicka.startsWith("ID3"))
        return 0;
    const auto b = [&hlavicka](int i) {
        return quint8(hlavicka[i]);
    };
    // The version and revision are never 0xFF, the size is four bytes of seven bits each.
    if (b(3) == 0xFF || b(4) == 0xFF || ((b(6) | b(7) | b(8) | b(9)) & 0x80))
        return 0;
    const qint64 velikost = qint64(b(6)) << 21 | qint64(b(7)) << 14 | qint64(b(8)) << 7 | b(9);
    // Version 4 may end the tag with a copy of its header.
    const bool paticka = b(3) >= 4 && (b(5) & 0x10);
    return HlavickaId3v2 + velikost + (paticka ? HlavickaId3v2 : 0);
}

int NejmensiRamecBajtu(QByteArrayView hlavicka) {
    const TRamec ramec = PrecistHlavicku(hlavicka);
    if (ramec.verze == 0)
        return 0;
    // The lowest bit rate of the format, 32 kb/s for MPEG-1 and 8 kb/s for MPEG-2, without padding.
    return ramec.verze == 1 ? 144 * 32000 / ramec.vzorkovani : 72 * 8000 / ramec.vzorkovani;
}

int VzorkuVRamci(QByteArrayView hlavicka) {
    const TRamec ramec = PrecistHlavicku(hlavicka);
    return ramec.verze == 0 ? 0 : ramec.verze == 1 ? 1152 : 576;
}

bool InfoRamecVerohodny(QByteArrayView zacatek, qint64 velikost) {
    // Every "Xing" or "Info" that stands where a Layer III frame header in front of it puts its tag, so
    // that no frame that libmpg123 may take for the first one is missed.
    for (const char* jmeno : {"Xing", "Info"}) {
        for (qsizetype tag = zacatek.indexOf(QByteArrayView(jmeno)); tag >= 0;
             tag = zacatek.indexOf(QByteArrayView(jmeno), tag + 1)) {
            for (const int vedlejsi : {9, 17, 32}) {
                for (const int crc : {0, 2}) {
                    const qsizetype ramec = tag - 4 - crc - vedlejsi;
                    if (ramec < 0)
                        continue;
                    const TRamec r = PrecistHlavicku(zacatek.sliced(ramec, 4));
                    const int ocekavane = r.verze == 1 ? (r.mono ? 17 : 32) : (r.mono ? 9 : 17);
                    // With or without the two bytes of a CRC: a claim is checked wherever it may be read.
                    if (r.verze == 0 || ocekavane != vedlejsi)
                        continue;
                    if (!TvrzeniVerohodna(zacatek, ramec, tag, velikost))
                        return false;
                }
            }
        }
    }
    return true;
}
