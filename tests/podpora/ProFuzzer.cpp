#include "tests/podpora/ProFuzzer.h"

#include "texty/Casovani.h"
#include "texty/CasovanyText.h"
#include "texty/PrepisCasovani.h"
#include "texty/PrubehTextu.h"

#include <QStringList>

#include <cstdio>
#include <cstdlib>

namespace {

void Overit(bool plati, const char* pravidlo) {
    if (!plati) {
        std::fprintf(stderr, "timed lyrics: %s\n", pravidlo);
        std::abort();
    }
}

// What is sung, in order: the times, the lines' texts and their words. A second byte-order mark that
// the decoder drops at the very start of a file stays in the text once a line comes before it; it
// shows nothing, so it is left out here.
QStringList Zpev(const TCasovanyText& text) {
    QStringList zpev;
    const TPrubehTextu prubeh(text);
    for (const TPrubehTextu::TVyskyt& vyskyt : prubeh.Vyskyty()) {
        const TRadekTextu& radek = text.Radky[vyskyt.Radek];
        QString popis = QString::number(vyskyt.Cas) + u' ' + QString(radek.Text).remove(QChar(0xFEFF));
        for (const TSlovo& slovo : radek.Slova)
            popis += QStringLiteral(" <%1>").arg(slovo.Cas);
        zpev.append(popis);
    }
    return zpev;
}

void ProveritPrubeh(const TCasovanyText& text) {
    const TPrubehTextu prubeh(text);
    const int radku = int(text.Radky.size());
    QList<qint64> chvile{-1, 0, 1};
    for (const TPrubehTextu::TVyskyt& vyskyt : prubeh.Vyskyty())
        chvile << vyskyt.Cas - 3000 << vyskyt.Cas - 1 << vyskyt.Cas << vyskyt.Cas + 1 << vyskyt.Cas + 500;
    for (const qint64 p : chvile) {
        const int kotva = prubeh.Kotva(p);
        const int aktualni = prubeh.Aktualni(p);
        Overit(kotva >= -1 && kotva < radku && (aktualni == -1 || aktualni == kotva),
               "current line out of range");
        for (int r = 0; r < radku; ++r)
            Overit((prubeh.Stav(r, p) == TStavRadku::Aktualni) == (r == aktualni),
                   "a line current that is not");
        const TPrubehTextu::TOdpocet odpocet = prubeh.Odpocet(p);
        Overit(odpocet.Radek >= -1 && odpocet.Radek < radku && odpocet.Tecky >= 0 &&
                   odpocet.Tecky <= TPrubehTextu::TeckyOdpoctu && (odpocet.Radek >= 0) == (odpocet.Tecky > 0),
               "count-in out of range");
        const qsizetype vyplneno = prubeh.Vyplneno(p);
        Overit(vyplneno == -1 ||
                   (aktualni >= 0 && vyplneno >= 0 && vyplneno <= text.Radky[aktualni].Text.size()),
               "fill out of range");
        Overit(prubeh.DalsiZmena(p) > p, "next change not after the position");
    }
}

} // namespace

void ProveritCasovanyText(QByteArrayView data) {
    const QByteArray soubor = data.toByteArray();
    const TCasovanyText text = RozebratCasovanySoubor(soubor);
    Overit(!text.Radky.isEmpty(), "no lines");
    ProveritPrubeh(text);
    Overit(PrepsatCasovani(soubor, {}, text.Posun) == soubor, "a rewrite without changes changed the file");

    TCasovani casovani(text);
    qint64 p = 0;
    for (int i = 0; i <= text.Radky.size() && casovani.Oznacit(p) >= 0; ++i)
        p += 1234;
    casovani.Posunout(3);
    if (casovani.Vratit())
        casovani.Oznacit(p);
    ProveritPrubeh(casovani.Text());
    const QByteArray novy = casovani.Prepsat(soubor);
    Overit(Zpev(RozebratCasovanySoubor(novy)) == Zpev(casovani.Text()),
           "the rewritten file reads back otherwise");
    Overit(RozebratCasovanySoubor(novy).Posun == casovani.NovyPosun(),
           "the rewritten offset reads back otherwise");
}
