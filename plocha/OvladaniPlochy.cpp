/*
 * Joins the playing and the desktop's controls in both directions. Changes in the playing update
 * TMpris, which announces them to the desktop; requests from the desktop return as TMpris signals
 * and become commands to the playing.
 */
#include "plocha/OvladaniPlochy.h"

#include "okna/Chranit.h"
#include "plocha/Mpris.h"
#include "prehravani/Prehravani.h"

void PropojitSPrehravanim(TMpris& mpris, TPrehravani& prehravani) {
    TMpris* ovladani = &mpris;
    TPrehravani* p = &prehravani;
    // In a setlist: the song's number in it, and whether there is a song after and before it.
    const auto skladba = [ovladani, p] {
        ovladani->NastavitSkladbu(p->Skladba().Nazev);
        ovladani->NastavitDelku(p->Delka());
        const bool program = p->JeProgram() && p->Aktualni() >= 0;
        // The desktop counts from 1, so index 0 is sent as 1; outside a setlist 0 means no number.
        ovladani->NastavitCislo(program ? p->Aktualni() + 1 : 0);
        // In a setlist of three, index 2 has a song before it but none after.
        ovladani->NastavitSousedy(program && p->Aktualni() + 1 < p->Skladby().size(),
                                  program && p->Aktualni() > 0);
    };
    // Waiting for the sound server is playing to the desktop: the song goes on once it is back.
    const auto stav = [ovladani, p] {
        // Pause is asked about first, so it wins whatever Hraje() says.
        ovladani->NastavitStav(p->JePozastaveno() ? TStavPrehravani::Pozastaveno
                               : p->Hraje()       ? TStavPrehravani::Hraje
                                                  : TStavPrehravani::Zastaveno);
    };
    QObject::connect(p, &TPrehravani::SkladbaZmenena, ovladani, skladba);
    QObject::connect(p, &TPrehravani::Otevreno, ovladani,
                     [ovladani](qint64 delka) { ovladani->NastavitDelku(delka); });
    QObject::connect(p, &TPrehravani::DelkaZmenena, ovladani,
                     [ovladani](qint64 delka) { ovladani->NastavitDelku(delka); });
    QObject::connect(p, &TPrehravani::PoziceSkocila, ovladani, [ovladani] { ovladani->OhlasitSkok(); });
    // After the end of the setlist, Next and Previous are no longer offered.
    QObject::connect(p, &TPrehravani::KonecProgramu, ovladani,
                     [ovladani] { ovladani->NastavitSousedy(false, false); });
    // The position is fetched at each query instead of being pushed. The callback keeps a plain
    // pointer, so it must not be asked once the playing is gone.
    ovladani->NastavitPozici([p] { return p->Pozice(); });
    QObject::connect(ovladani, &TMpris::Dalsi, p, [p] { Chranit([p] { p->PrejitNa(p->Aktualni() + 1); }); });
    QObject::connect(ovladani, &TMpris::Predchozi, p,
                     [p] { Chranit([p] { p->PrejitNa(p->Aktualni() - 1); }); });
    QObject::connect(p, &TPrehravani::StavZmenen, ovladani, stav);
    PripojitChranene(ovladani, &TMpris::Prehrat, p, &TPrehravani::PrehratNeboPokracovat);
    PripojitChranene(ovladani, &TMpris::Pozastavit, p, &TPrehravani::Pozastavit);
    PripojitChranene(ovladani, &TMpris::Zastavit, p, &TPrehravani::Zastavit);
    // The signals report only later changes, so the present song and state are sent once now.
    skladba();
    stav();
}
