#include "plocha/OvladaniPlochy.h"

#include "okna/Chranit.h"
#include "plocha/Mpris.h"
#include "prehravani/Prehravani.h"

void PropojitSPrehravanim(TMpris& mpris, TPrehravani& prehravani) {
    TMpris* ovladani = &mpris;
    TPrehravani* p = &prehravani;
    const auto skladba = [ovladani, p] {
        ovladani->NastavitSkladbu(p->Skladba().Nazev);
    };
    // Waiting for the sound server is playing to the desktop: the song goes on once it is back.
    const auto stav = [ovladani, p] {
        ovladani->NastavitStav(p->JePozastaveno() ? TStavPrehravani::Pozastaveno
                               : p->Hraje()       ? TStavPrehravani::Hraje
                                                  : TStavPrehravani::Zastaveno);
    };
    QObject::connect(p, &TPrehravani::SkladbaZmenena, ovladani, skladba);
    QObject::connect(p, &TPrehravani::StavZmenen, ovladani, stav);
    PripojitChranene(ovladani, &TMpris::Prehrat, p, &TPrehravani::PrehratNeboPokracovat);
    PripojitChranene(ovladani, &TMpris::Pozastavit, p, &TPrehravani::Pozastavit);
    PripojitChranene(ovladani, &TMpris::Zastavit, p, &TPrehravani::Zastavit);
    skladba();
    stav();
}
