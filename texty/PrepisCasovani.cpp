#include "texty/PrepisCasovani.h"

#include "common/Text.h"
#include "texty/CasovanyText.h"

#include <algorithm>

namespace {

const QByteArray BomUtf8("\xEF\xBB\xBF", 3);

// A line of the file's bytes: its content and the line end after it, as offsets into the file.
struct TRadekBajtu {
    qsizetype Od = 0;
    qsizetype Konec = 0;      // of the content
    qsizetype KonecKonce = 0; // of the line end; equal to Konec for the last line
};

// The lines as TextPisne sees them: after a byte-order mark, up to the first NUL, split at CR LF, LF and CR.
QList<TRadekBajtu> RadkyBajtu(const QByteArray& data) {
    const qsizetype nula = data.indexOf('\0');
    const qsizetype konec = nula < 0 ? data.size() : nula;
    const qsizetype zacatek = QByteArrayView(data).first(konec).startsWith(BomUtf8) ? BomUtf8.size() : 0;
    QList<TRadekBajtu> radky;
    qsizetype od = zacatek;
    for (qsizetype i = zacatek;; ++i) {
        if (i == konec) {
            radky.append(TRadekBajtu{od, i, i});
            return radky;
        }
        if (data[i] == '\n' || data[i] == '\r') {
            const qsizetype konecKonce =
                data[i] == '\r' && i + 1 < konec && data[i + 1] == '\n' ? i + 2 : i + 1;
            radky.append(TRadekBajtu{od, i, konecKonce});
            od = konecKonce;
            i = konecKonce - 1;
        }
    }
}

QByteArray PrvniKonecRadku(const QByteArray& data, const QList<TRadekBajtu>& radky) {
    for (const TRadekBajtu& radek : radky)
        if (radek.KonecKonce > radek.Konec)
            return data.sliced(radek.Konec, radek.KonecKonce - radek.Konec);
    return QByteArrayLiteral("\r\n");
}

QByteArray ZnackaPosunu(qint64 posun) {
    return "[offset:" + QByteArray::number(posun) + ']';
}

struct TZmena {
    qsizetype Od;
    qsizetype Delka;
    QByteArray Nove;
};

} // namespace

QByteArray PrepsatCasovani(const QByteArray& puvodni, const QMap<int, TNoveZnacky>& radky, qint64 novyPosun) {
    const TCasovanyText text = RozebratCasovanySoubor(puvodni);
    const QList<TRadekBajtu> bajty = RadkyBajtu(puvodni);
    // Decoded as TextPisne decodes it: what follows a NUL does not count.
    const qsizetype nula = puvodni.indexOf('\0');
    const bool utf8 = RozpoznatKodovani(nula < 0 ? puvodni : puvodni.left(nula)) != TKodovani::Windows1250;
    auto rozbor = [&](int radek) {
        const TRadekBajtu& r = bajty[radek];
        return RozebratRadek(QByteArrayView(puvodni).sliced(r.Od, r.Konec - r.Od), utf8);
    };

    QList<TZmena> zmeny;
    for (auto it = radky.begin(); it != radky.end(); ++it) {
        if (it.key() < 0 || it.key() >= bajty.size())
            continue;
        const qsizetype od = bajty[it.key()].Od;
        const TRozborRadku stary = rozbor(it.key());
        QByteArray znacky;
        for (const qint64 cas : it->Casy)
            znacky += ZnackaCasu(cas);
        zmeny.append(TZmena{od + stary.Znacky.Od, stary.Znacky.Delka, znacky});
        if (it->PosunSlov != 0)
            for (qsizetype s = 0; s < stary.ZnackySlov.size(); ++s)
                zmeny.append(TZmena{od + stary.ZnackySlov[s].Od, stary.ZnackySlov[s].Delka,
                                    ZnackaSlova(stary.CasySlov[s] + it->PosunSlov)});
    }

    if (novyPosun != text.Posun) {
        const QByteArray konecRadku = PrvniKonecRadku(puvodni, bajty);
        if (text.RadekPosunu >= 0 && text.RadekPosunu < bajty.size()) {
            const TRadekBajtu& r = bajty[text.RadekPosunu];
            const TRozborRadku stary = rozbor(text.RadekPosunu);
            const qsizetype od = r.Od + stary.ZnackaPosunu.Od;
            // With more offsets in the file the next one would count once this one is gone: it stays, at 0.
            int posunu = 0;
            for (int radek = 0; radek < bajty.size(); ++radek)
                posunu += rozbor(radek).PocetPosunu;
            if (novyPosun != 0 || posunu > 1) {
                zmeny.append(TZmena{od, stary.ZnackaPosunu.Delka, ZnackaPosunu(novyPosun)});
            } else {
                QByteArray zbytek = puvodni.sliced(r.Od, r.Konec - r.Od);
                zbytek.remove(stary.ZnackaPosunu.Od, stary.ZnackaPosunu.Delka);
                if (!zbytek.trimmed().isEmpty())
                    zmeny.append(TZmena{od, stary.ZnackaPosunu.Delka, {}});
                else if (r.KonecKonce > r.Konec || text.RadekPosunu == 0)
                    zmeny.append(TZmena{r.Od, r.KonecKonce - r.Od, {}});
                else // the last line: the line end before it goes with it
                    zmeny.append(TZmena{
                        bajty[text.RadekPosunu - 1].Konec, r.Konec - bajty[text.RadekPosunu - 1].Konec, {}});
            }
        } else if (novyPosun != 0) {
            if (text.HlavickaSablony && bajty.size() >= 2) {
                const TRadekBajtu& rovnitka = bajty[1];
                if (rovnitka.KonecKonce > rovnitka.Konec)
                    zmeny.append(TZmena{rovnitka.KonecKonce, 0, ZnackaPosunu(novyPosun) + konecRadku});
                else
                    zmeny.append(TZmena{rovnitka.Konec, 0, konecRadku + ZnackaPosunu(novyPosun)});
            } else {
                zmeny.append(TZmena{bajty[0].Od, 0, ZnackaPosunu(novyPosun) + konecRadku});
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
    QByteArray vysledek;
    vysledek.reserve(puvodni.size() + 16 * zmeny.size());
    qsizetype hotovo = 0;
    for (const qsizetype i : poradi) {
        const TZmena& zmena = zmeny[i];
        if (zmena.Od > hotovo)
            vysledek += QByteArrayView(puvodni).sliced(hotovo, zmena.Od - hotovo);
        vysledek += zmena.Nove;
        hotovo = std::max(hotovo, zmena.Od + zmena.Delka);
    }
    vysledek += QByteArrayView(puvodni).sliced(hotovo);
    return vysledek;
}
