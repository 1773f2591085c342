#include "texty/PrepisCasovani.h"

#include "common/Text.h"
#include "texty/CasovanyText.h"

#include <algorithm>
#include <type_traits>

namespace {

const QByteArray BomUtf8("\xEF\xBB\xBF", 3);

// The rewriter works on the file's bytes, or on the code units of a UTF-16 file, which go back to the same
// bytes; everything it writes is ASCII.
char16_t Jednotka(const QByteArray& data, qsizetype i) {
    return char16_t(uchar(data[i]));
}
char16_t Jednotka(const QString& data, qsizetype i) {
    return data[i].unicode();
}
template <typename T> T Ascii(const QByteArray& text) {
    if constexpr (std::is_same_v<T, QString>)
        return QString::fromLatin1(text);
    else
        return text;
}
template <typename T> auto Pohled(const T& data) {
    if constexpr (std::is_same_v<T, QString>)
        return QStringView(data);
    else
        return QByteArrayView(data);
}

// A line of the file: its content and the line end after it, as offsets into the file.
struct TRadekBajtu {
    qsizetype Od = 0;
    qsizetype Konec = 0;      // of the content
    qsizetype KonecKonce = 0; // of the line end; equal to Konec for the last line
};

// The lines as TextPisne sees them: from zacatek (after a byte-order mark), up to the first NUL, split at
// CR LF, LF and CR.
template <typename T> QList<TRadekBajtu> RadkyBajtu(const T& data, qsizetype zacatek) {
    qsizetype konec = zacatek;
    while (konec < data.size() && Jednotka(data, konec) != u'\0')
        ++konec;
    QList<TRadekBajtu> radky;
    qsizetype od = zacatek;
    for (qsizetype i = zacatek;; ++i) {
        if (i == konec) {
            radky.append(TRadekBajtu{od, i, i});
            return radky;
        }
        const char16_t z = Jednotka(data, i);
        if (z == u'\n' || z == u'\r') {
            const qsizetype konecKonce =
                z == u'\r' && i + 1 < konec && Jednotka(data, i + 1) == u'\n' ? i + 2 : i + 1;
            radky.append(TRadekBajtu{od, i, konecKonce});
            od = konecKonce;
            i = konecKonce - 1;
        }
    }
}

template <typename T> T PrvniKonecRadku(const T& data, const QList<TRadekBajtu>& radky) {
    for (const TRadekBajtu& radek : radky)
        if (radek.KonecKonce > radek.Konec)
            return data.sliced(radek.Konec, radek.KonecKonce - radek.Konec);
    return Ascii<T>("\r\n");
}

QByteArray ZnackaPosunu(qint64 posun) {
    return "[offset:" + QByteArray::number(posun) + ']';
}

template <typename T> struct TZmena {
    qsizetype Od;
    qsizetype Delka;
    T Nove;
};

// puvodni from zacatek read as text reads it; utf8 as RozebratRadek takes it for bytes.
template <typename T>
T Prepsat(const T& puvodni, qsizetype zacatek, bool utf8, const TCasovanyText& text,
          const QMap<int, TNoveZnacky>& radky, qint64 novyPosun) {
    const QList<TRadekBajtu> bajty = RadkyBajtu(puvodni, zacatek);
    auto rozbor = [&](int radek) {
        const TRadekBajtu& r = bajty[radek];
        if constexpr (std::is_same_v<T, QString>)
            return RozebratRadek(QStringView(puvodni).sliced(r.Od, r.Konec - r.Od));
        else
            return RozebratRadek(QByteArrayView(puvodni).sliced(r.Od, r.Konec - r.Od), utf8);
    };

    QList<TZmena<T>> zmeny;
    for (auto it = radky.begin(); it != radky.end(); ++it) {
        if (it.key() < 0 || it.key() >= bajty.size())
            continue;
        const qsizetype od = bajty[it.key()].Od;
        const TRozborRadku stary = rozbor(it.key());
        QByteArray znacky;
        for (const qint64 cas : it->Casy)
            znacky += ZnackaCasu(cas);
        zmeny.append(TZmena<T>{od + stary.Znacky.Od, stary.Znacky.Delka, Ascii<T>(znacky)});
        if (it->PosunSlov != 0)
            for (qsizetype s = 0; s < stary.ZnackySlov.size(); ++s) {
                // A word time keeps its brackets: "<…>", or "[…]" as other programs write it.
                const qsizetype misto = od + stary.ZnackySlov[s].Od;
                const qint64 cas = stary.CasySlov[s] + it->PosunSlov;
                const QByteArray nova = Jednotka(puvodni, misto) == u'[' ? ZnackaCasu(cas) : ZnackaSlova(cas);
                zmeny.append(TZmena<T>{misto, stary.ZnackySlov[s].Delka, Ascii<T>(nova)});
            }
    }

    if (novyPosun != text.Posun) {
        const T konecRadku = PrvniKonecRadku(puvodni, bajty);
        const T posun = Ascii<T>(ZnackaPosunu(novyPosun));
        if (text.RadekPosunu >= 0 && text.RadekPosunu < bajty.size()) {
            const TRadekBajtu& r = bajty[text.RadekPosunu];
            const TRozborRadku stary = rozbor(text.RadekPosunu);
            const qsizetype od = r.Od + stary.ZnackaPosunu.Od;
            // With more offsets in the file the next one would count once this one is gone: it stays, at 0.
            int posunu = 0;
            for (int radek = 0; radek < bajty.size(); ++radek)
                posunu += rozbor(radek).PocetPosunu;
            if (novyPosun != 0 || posunu > 1) {
                zmeny.append(TZmena<T>{od, stary.ZnackaPosunu.Delka, posun});
            } else {
                T zbytek = puvodni.sliced(r.Od, r.Konec - r.Od);
                zbytek.remove(stary.ZnackaPosunu.Od, stary.ZnackaPosunu.Delka);
                if (!zbytek.trimmed().isEmpty())
                    zmeny.append(TZmena<T>{od, stary.ZnackaPosunu.Delka, {}});
                else if (r.KonecKonce > r.Konec || text.RadekPosunu == 0)
                    zmeny.append(TZmena<T>{r.Od, r.KonecKonce - r.Od, {}});
                else // the last line: the line end before it goes with it
                    zmeny.append(TZmena<T>{
                        bajty[text.RadekPosunu - 1].Konec, r.Konec - bajty[text.RadekPosunu - 1].Konec, {}});
            }
        } else if (novyPosun != 0) {
            if (text.HlavickaSablony && bajty.size() >= 2) {
                const TRadekBajtu& rovnitka = bajty[1];
                if (rovnitka.KonecKonce > rovnitka.Konec)
                    zmeny.append(TZmena<T>{rovnitka.KonecKonce, 0, posun + konecRadku});
                else
                    zmeny.append(TZmena<T>{rovnitka.Konec, 0, konecRadku + posun});
            } else {
                zmeny.append(TZmena<T>{bajty[0].Od, 0, posun + konecRadku});
            }
        }
    }

    // The file is copied once, piece by piece, each change in its place (a change made in the file itself
    // would move the rest of it each time: a file of many stamped lines would take time of its size
    // squared). Of changes at one place the one made last comes first, as the offset line inserted
    // before the first line's new tags.
    QList<qsizetype> poradi(zmeny.size());
    for (qsizetype i = 0; i < zmeny.size(); ++i)
        poradi[i] = i;
    std::sort(poradi.begin(), poradi.end(), [&](qsizetype a, qsizetype b) {
        return zmeny[a].Od != zmeny[b].Od ? zmeny[a].Od < zmeny[b].Od : a > b;
    });
    T vysledek;
    vysledek.reserve(puvodni.size() + 16 * zmeny.size());
    qsizetype hotovo = 0;
    for (const qsizetype i : poradi) {
        const TZmena<T>& zmena = zmeny[i];
        if (zmena.Od > hotovo)
            vysledek += Pohled(puvodni).sliced(hotovo, zmena.Od - hotovo);
        vysledek += zmena.Nove;
        hotovo = std::max(hotovo, zmena.Od + zmena.Delka);
    }
    vysledek += Pohled(puvodni).sliced(hotovo);
    return vysledek;
}

} // namespace

QByteArray PrepsatCasovani(const QByteArray& puvodni, const QMap<int, TNoveZnacky>& radky, qint64 novyPosun) {
    const TCasovanyText text = RozebratCasovanySoubor(puvodni);
    if (const TPoradiUtf16 poradiUtf16 = RozpoznatUtf16(puvodni); poradiUtf16 != TPoradiUtf16::Zadne) {
        // The mark and an odd last byte stay as they are; the units between them go back in their order.
        const QString jednotky = JednotkyUtf16(puvodni, poradiUtf16);
        const QString nove = Prepsat(jednotky, 0, false, text, radky, novyPosun);
        QByteArray vysledek = puvodni.first(2) + BajtyUtf16(nove, poradiUtf16);
        if (puvodni.size() % 2 == 1)
            vysledek += puvodni.back();
        return vysledek;
    }
    // Decoded as TextPisne decodes it: what follows a NUL does not count.
    const qsizetype nula = puvodni.indexOf('\0');
    const QByteArrayView platne = QByteArrayView(puvodni).first(nula < 0 ? puvodni.size() : nula);
    const bool utf8 = RozpoznatKodovani(platne.toByteArray()) != TKodovani::Windows1250;
    const qsizetype zacatek = platne.startsWith(BomUtf8) ? BomUtf8.size() : 0;
    return Prepsat(puvodni, zacatek, utf8, text, radky, novyPosun);
}
