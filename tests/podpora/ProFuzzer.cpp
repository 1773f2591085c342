#include "tests/podpora/ProFuzzer.h"

#include "texty/Casovani.h"
#include "texty/CasovanyText.h"
#include "texty/PrepisCasovani.h"
#include "texty/PrubehTextu.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

void Overit(bool plati, const char* pravidlo) {
    if (!plati) {
        std::fprintf(stderr, "timed lyrics: %s\n", pravidlo);
        std::abort();
    }
}

// What is sung, in order: the times, each with the line sung, numbered in the order the lines are first
// sung; and those lines' texts and words, once each (a line of thousands of tags is described once, not
// at each of them). A second byte-order mark that the decoder drops at the very start of a file stays in
// the text once a line comes before it; it shows nothing, so it is left out here.
struct TZpev {
    QList<std::pair<qint64, int>> Casy;
    QStringList Radky;
    bool operator==(const TZpev&) const = default;
};

TZpev Zpev(const TCasovanyText& text) {
    TZpev zpev;
    QHash<int, int> cisla;
    const TPrubehTextu prubeh(text);
    for (const TPrubehTextu::TVyskyt& vyskyt : prubeh.Vyskyty()) {
        auto cislo = cisla.constFind(vyskyt.Radek);
        if (cislo == cisla.constEnd()) {
            const TRadekTextu& radek = text.Radky[vyskyt.Radek];
            QString popis = QString(radek.Text).remove(QChar(0xFEFF));
            for (const TSlovo& slovo : radek.Slova)
                popis += QStringLiteral(" <%1>").arg(slovo.Cas);
            cislo = cisla.insert(vyskyt.Radek, int(zpev.Radky.size()));
            zpev.Radky.append(popis);
        }
        zpev.Casy.append({vyskyt.Cas, *cislo});
    }
    return zpev;
}

// The moments that matter: around every occurrence, at most a few hundred of them spread over the song,
// so that a file of a hundred thousand lines is checked in time linear in its size.
QList<qint64> Chvile(const TPrubehTextu& prubeh) {
    QList<qint64> chvile{-1, 0, 1};
    const qsizetype vyskytu = prubeh.Vyskyty().size();
    const qsizetype krok = std::max<qsizetype>(1, vyskytu / 200);
    for (qsizetype v = 0; v < vyskytu; v += krok) {
        const qint64 cas = prubeh.Vyskyty()[v].Cas;
        chvile << cas - 3000 << cas - 1 << cas << cas + 1 << cas + 500;
    }
    return chvile;
}

// The lines asked about at a moment: all of a short song, else the current line's neighbours and a
// sample of the rest.
QList<int> Radky(const TPrubehTextu& prubeh, qint64 p) {
    const int radku = int(prubeh.Text().Radky.size());
    QList<int> radky;
    const int kotva = prubeh.Kotva(p);
    const int krok = std::max(1, radku / 256);
    for (int r = 0; r < radku; r += krok)
        radky.append(r);
    for (int r = std::max(0, kotva - 8); krok > 1 && r < std::min(radku, kotva + 9); ++r)
        radky.append(r);
    return radky;
}

void ProveritPrubeh(const TCasovanyText& text) {
    const TPrubehTextu prubeh(text);
    const int radku = int(text.Radky.size());
    for (const qint64 p : Chvile(prubeh)) {
        const int kotva = prubeh.Kotva(p);
        const int aktualni = prubeh.Aktualni(p);
        Overit(kotva >= -1 && kotva < radku && aktualni >= -1 && aktualni < radku,
               "current line out of range");
        // The current line and those sung at the same time with something to sing.
        const auto soucasny = [&](int r) {
            if (kotva < 0 || text.Radky[kotva].JePrazdny() || text.Radky[r].Druh != TDruhRadku::Casovany ||
                text.Radky[r].JePrazdny())
                return false;
            const qint64 cas = prubeh.Vyskyty()[prubeh.Zacatych(p) - 1].Cas;
            return std::any_of(text.Radky[r].Casy.begin(), text.Radky[r].Casy.end(),
                               [&](qint64 c) { return text.Zazniva(c) == cas; });
        };
        Overit((aktualni == -1) == (kotva < 0 || text.Radky[kotva].JePrazdny()),
               "no current line, or one after an end");
        Overit(aktualni == -1 || soucasny(aktualni), "the current line is not sung now");
        Overit(aktualni == -1 || aktualni <= kotva, "the current line comes after the last one begun");
        for (const int r : Radky(prubeh, p))
            Overit((prubeh.Stav(r, p) == TStavRadku::Aktualni) == soucasny(r), "a line current that is not");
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

// A course changed line by line answers as one made anew from the changed lyrics.
bool StejnyPrubeh(const TPrubehTextu& zmeneny, const TPrubehTextu& novy) {
    if (zmeneny.Vyskyty() != novy.Vyskyty())
        return false;
    for (int r = 0; r < novy.Text().Radky.size(); ++r)
        if (zmeneny.MaOdpocet(r) != novy.MaOdpocet(r))
            return false;
    for (const qint64 p : Chvile(novy)) {
        if (zmeneny.Vyplneno(p) != novy.Vyplneno(p) || zmeneny.DalsiZmena(p) != novy.DalsiZmena(p) ||
            zmeneny.Odpocet(p) != novy.Odpocet(p))
            return false;
        for (const int r : Radky(novy, p))
            if (zmeneny.Stav(r, p) != novy.Stav(r, p))
                return false;
    }
    return true;
}

} // namespace

void ProveritCasovanyText(QByteArrayView data) {
    const QByteArray soubor = data.toByteArray();
    const TCasovanyText text = RozebratCasovanySoubor(soubor);
    Overit(!text.Radky.isEmpty(), "no lines");
    ProveritPrubeh(text);
    Overit(PrepsatCasovani(soubor, {}, text.Posun) == soubor, "a rewrite without changes changed the file");

    // The course that a view keeps follows the session change by change.
    TCasovani casovani(text);
    TPrubehTextu prubeh(text);
    const auto zmenit = [&](int radek) {
        if (radek >= 0)
            prubeh.ZmenitRadek(radek, casovani.Text().Radky[radek]);
        return radek;
    };
    qint64 p = 0;
    for (int i = 0; i <= text.Radky.size() && zmenit(casovani.Oznacit(p)) >= 0; ++i)
        p += 1234;
    casovani.Posunout(3);
    prubeh.ZmenitPosun(casovani.Text().Posun);
    if (zmenit(casovani.Vratit()) >= 0)
        zmenit(casovani.Oznacit(p));
    ProveritPrubeh(casovani.Text());
    Overit(StejnyPrubeh(prubeh, TPrubehTextu(casovani.Text())),
           "the course changed line by line differs from the course of the changed lyrics");
    const QByteArray novy = casovani.Prepsat(soubor);
    Overit(Zpev(RozebratCasovanySoubor(novy)) == Zpev(casovani.Text()),
           "the rewritten file reads back otherwise");
    Overit(RozebratCasovanySoubor(novy).Posun == casovani.NovyPosun(),
           "the rewritten offset reads back otherwise");
}
