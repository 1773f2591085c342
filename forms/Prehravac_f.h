#pragma once

#include "media/MediaPrehravac.h"
#include "settings/Nastaveni.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TPrehravac;
}
class QTimer;
class TCeloobrazovka;
class TDvojklik;
class TMpris;
class TSloupceNaJevisti;
class TTextPrehravace;

// The lyrics font steps of the two buttons, in points; sizes outside the steps stay as they are.
int VelikostPoZvetseni(int velikost);
int VelikostPoZmenseni(int velikost);

// The player: a maximized window that plays one song and shows its lyrics, the elapsed time, the
// length and the progress. It reads the folders, the close option and the lyrics font; it writes
// nothing but the timings of lyrics tapped in it, when the user agrees.
class TPrehravac : public QDialog {
    Q_OBJECT

public:
    TPrehravac(const TINI& ini, const TPismo& pismo, TTovarnaVystupu tovarna, QWidget* rodic);
    ~TPrehravac() override;

    // The song to play; set before the window is shown.
    QString Skladba;

    // Every way of closing comes here: the timer stops and the device closes.
    void done(int vysledek) override;

protected:
    void showEvent(QShowEvent* udalost) override;

private:
    void FormCreate(const TPismo& pismo);
    void FormShow();
    void NacistText();
    void Timer1Timer();
    void ZobrazitDelku(qint64 delka);
    void ZobrazitServer(bool dostupny);
    void Akce_PlayExecute();
    void Akce_StopExecute();
    void MediaPlayer1Notify(TDuvodOznameni duvod);
    void Tl_PismoZvetsitClick();
    void Tl_PismoZmensitClick();
    void FormCloseQuery();
    void NastavitVelikostTextu(int velikost);

    // On stage and in rehearsal: pause, seek, full screen, two columns, the desktop's media controls.
    void VytvoritJeviste();
    void Akce_PauzaExecute();
    void Pozastavit();
    void PrehratNeboPokracovat();
    void Akce_ZpetExecute();
    void Akce_VpredExecute();
    void PosunoutNa(qint64 ms);
    void Akce_CelaObrazovkaExecute();
    // After every jump of the position (a seek, a resume, a play): what shows the position follows.
    void PoZmenePozice();
    // The caption and the desktop's media controls after every change of playing or paused.
    void ObnovitStav();

    std::unique_ptr<Ui::TPrehravac> ui;
    const TINI& m_ini;
    TMediaPrehravac* MediaPlayer1;
    QTimer* Timer1;
    bool m_zobrazeno = false;
    TCeloobrazovka* m_celaObrazovka = nullptr;
    TSloupceNaJevisti* m_sloupce = nullptr;
    std::unique_ptr<TTextPrehravace> m_texty;
    // Double-clicks on the lyrics views toggle full screen.
    TDvojklik* m_dvojklik = nullptr;
    TMpris* m_mpris = nullptr;
};
