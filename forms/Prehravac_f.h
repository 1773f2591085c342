#pragma once

#include "okna/PismoTextu.h"
#include "okna/VyberSlozky.h"
#include "prehravani/Prehravani.h"

#include <QDialog>
#include <QStringList>

#include <memory>

namespace Ui {
class TPrehravac;
}
class QPushButton;
class QTimer;
class TBdeniObrazovky;
class TCeloobrazovka;
class TDvojklik;
class TMpris;
class TOblastTextu;
class TPrehledKlaves;
class TNachystano;
class TDvojityStisk;

// The lyrics font steps of the two buttons, in points; sizes outside the steps stay as they are.
int VelikostPoZvetseni(int velikost);
int VelikostPoZmenseni(int velikost);

// What the singer chose in the players of one run of the program, for the next player: full screen,
// and the lyrics size stepped with the font buttons (0: none). Kept in memory only.
struct TVolbyVecera {
    bool CelaObrazovka = false;
    int Velikost = 0;
};

// The player: a maximized window that shows what plays, the current song's name, its lyrics, the
// elapsed time, the length and the progress, and turns its keys, buttons and mouse into commands on the
// playing (TPrehravani), which holds every rule of playing. It writes nothing but the timings of lyrics
// tapped in it, when the user agrees as it closes.
class TPrehravac : public QDialog {
    Q_OBJECT

public:
    // prehravani: its songs set (their playing may have started already); it outlives the window.
    // pismo: the lyrics font. vyberSouboru: where timings go that their file does not take (empty: the
    // desktop's file dialog). vecer: what the players before this one left for it, and what this one
    // leaves for the next (none: nothing is carried).
    TPrehravac(TPrehravani& prehravani, const TPismo& pismo, QWidget* rodic, TVyberSouboru vyberSouboru = {},
               TVolbyVecera* vecer = nullptr);
    ~TPrehravac() override;

    TPrehravani& Prehravani() const { return m_prehravani; }

    // Every way of closing comes here: the timer stops, the device closes, then the timings tapped are
    // saved when the user wants them.
    void done(int vysledek) override;

protected:
    void showEvent(QShowEvent* udalost) override;
    bool eventFilter(QObject* objekt, QEvent* udalost) override;

private:
    void FormCreate(const TPismo& pismo);
    void FormShow();
    void Ohlasit(const QString& text);
    void UkazatHlaseni();
    void ZobrazitSkladbu();
    void PoOtevreni(qint64 delka);
    void Timer1Timer();
    void ZobrazitDelku(qint64 delka);
    void ZobrazitServer(bool dostupny);
    void ZobrazitStav();
    void ZobrazitLadeni(const TLadeni& ladeni);
    void Akce_PlayExecute();
    void Akce_StopExecute();
    void Tl_PismoZvetsitClick();
    void Tl_PismoZmensitClick();
    void NastavitVelikostTextu(int velikost);
    void KrokPisma(int velikost);
    void FormCloseQuery();
    // krome: the session of the song that stays (none: every one).
    void UlozitCasovani(const TRelaceCasovani* krome = nullptr);

    // On stage and in rehearsal: pause, seek, full screen, page turning, tapping, the desktop's controls.
    void VytvoritAkce();
    void VytvoritJeviste();
    QPushButton* TlacitkoAkce(const char* jmeno, const QString& text, const QString& napoveda = {});
    // A setlist: the cue of the next song, the place in the setlist, the moves with their guard.
    void ZobrazitProgram();
    QString PoradiVProgramu() const;
    void PresunoutVProgramu(int smer, int klavesa);

    std::unique_ptr<Ui::TPrehravac> ui;
    TPrehravani& m_prehravani;
    QTimer* Timer1;
    TVzhledTextu m_vzhled;
    TOblastTextu* m_oblast = nullptr;
    TCeloobrazovka* m_celaObrazovka = nullptr;
    // Double-clicks on the lyrics views toggle full screen.
    TDvojklik* m_dvojklik = nullptr;
    TMpris* m_mpris = nullptr;
    TPrehledKlaves* m_prehled = nullptr; // F1: the keys of the player
    // The screen stays awake while the window is open.
    std::unique_ptr<TBdeniObrazovky> m_bdeni;
    bool m_zobrazeno = false;
    bool m_spusteno = false; // FormShow has run
    bool m_ukazano = false;  // the song shows with its lyrics
    QStringList m_hlaseni;   // what was to be told before then
    bool m_zavreno = false;
    TVyberSouboru m_vyberSouboru;
    TVolbyVecera* m_vecer;
    bool m_podleObrazovky = false; // the size fits the screen, until the buttons step it
    TNachystano* m_nachystano = nullptr;
    std::unique_ptr<TDvojityStisk> m_strazce;
    QList<const TRelaceCasovani*> m_zeptano; // sessions already asked about, once each
};
