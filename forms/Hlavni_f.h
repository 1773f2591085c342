#pragma once

#include "common/NacteniSkladeb.h"
#include "forms/Prehravac_f.h"
#include "media/ZvukovyVystup.h"
#include "okna/VyberSlozky.h"
#include "prehravani/Prejmenovani.h"
#include "prehravani/Priprava.h"
#include "settings/Nastaveni.h"

#include <QMainWindow>
#include <QStringList>

#include <functional>
#include <memory>

class QTimer;

namespace Ui {
class THlavni;
}
class QLabel;
class THlasitost;
class TMereniNaPozadi;
class TPametHlasitosti;
class TPametLadeni;
class TPanelProgramu;
class TPrehravani;
class TProgram;
class TUlozisteProgramu;

// What the main window and the windows it opens use of the desktop; empty members get the real thing.
struct TZavislosti {
    TVyberSlozky VyberSlozky{};
    TTovarnaVystupu TovarnaVystupu{}; // the sound output of the player
    TVyberSouboru VyberSouboru{};     // where the player saves timings that their file does not take
    QString PametHlasitosti{};        // the songs' loudness cache; empty: in the user's cache folder
    // The setlists: their folder (empty: "Programy" in the user's data folder), the file to open one
    // from and the file to save one into (empty: the desktop's file dialogs).
    QString SlozkaProgramu{};
    TVyberSouboru OtevreniProgramu{};
    TVyberSouboru UlozeniProgramu{};
};

// The main window: the song list of the MP3 folder, the current song and the program's commands. It
// owns the settings state for the whole run.
class THlavni : public QMainWindow {
    Q_OBJECT

public:
    // cesta: the program's folder with a trailing delimiter; the settings file is found from it.
    // skladba: a song file to play at once (from the command line), whose folder is the MP3 folder of
    // this run, never saved; a playlist (".m3u8", ".m3u") opens as the setlist instead; empty for none.
    explicit THlavni(QString cesta, TZavislosti zavislosti = {}, const QString& skladba = {},
                     QWidget* rodic = nullptr);
    ~THlavni() override;

    const QString& Cesta() const { return m_Cesta; }
    // The settings as stored.
    const TINI& INI() const { return m_INI; }
    TINI& INI() { return m_INI; }
    // Where the selected song is opened ahead of F5.
    TPriprava& Priprava() { return *m_priprava; }
    // The folders the songs come from in this run: those stored, or the folder of the song given on the
    // command line.
    TINI Slozky() const;
    QString SouborNastaveni() const;
    // The lyrics font, held by the invisible label La_Pismo.
    TPismo PismoTextu() const;

    // Rebuilds the song list from the MP3 folder and selects the song played last when it is listed,
    // else the first.
    void NaplnitSeznam();

    TProgram& Program() const { return *m_program; }

protected:
    void closeEvent(QCloseEvent* udalost) override;
    bool eventFilter(QObject* objekt, QEvent* udalost) override;
    void keyPressEvent(QKeyEvent* udalost) override;

private:
    void FormCreate(const QString& skladba);
    void Naplnit(const QString& vybrat);
    void PrevzitSeznam(const QString& slozka, TNacteniSkladeb::TVysledek seznam, const QString& vybrat);
    void TreeView1Change();
    void PripravitVybranou();
    TPodminkyOtevreni PodminkyOtevreni(const QString& skladba) const;
    void SeznamZmenen();
    void Akce_KonecExecute();
    void Akce_PrehratExecute();
    // poSpusteni runs once the song has been started.
    void UkazatPrehravac(TPrehravani& prehravani, const std::function<void()>& poSpusteni = {});
    void Akce_ObnovitSeznamExecute();
    void Akce_NastaveniExecute();
    void Akce_NastaveniFontuExecute();
    void Akce_EditaceTXTExecute();
    void Akce_ZobrazitMP3Execute();
    void Akce_ZobrazitTXTExecute();
    void Akce_DomovskaStrankaExecute();
    void Akce_OProgramuExecute();
    void ZalozitText(const QString& cesta);
    void UpravitText(const QString& cesta);
    bool JeVybranaPolozka() const;
    void UlozitPismo();
    void UlozitPosledniSkladbu();
    void UmistitTlacitkoKonec();
    QString NapovedaPrazdnehoSeznamu() const;
    QString PrejmenovatSkladbu(const QString& stare, const QString& nove);
    void SkladbaPrejmenovana(const QString& stare, const QString& nove);
    void MeritHlasitost();
    // The setlist.
    void VytvoritProgram();
    bool OtevritProgram(const QString& soubor);
    void Akce_PridatDoProgramuExecute();
    void Akce_PrehratProgramExecute();
    void Akce_OtevritProgramExecute();
    void Akce_UlozitProgramJakoExecute();
    void Akce_VolbyProgramuExecute();
    // The setlist's songs in the MP3 folder, the entry of each, and the first at or after entry od
    // (-1: none).
    struct TSkladbyProgramu {
        QList<TSkladba> Skladby;
        QList<int> Polozky;
        int Prvni = -1;
    };
    TSkladbyProgramu SkladbyProgramu(int od) const;
    void PrehratProgram(int od);
    void PrejmenovatProgram(const QString& nazev);

    std::unique_ptr<Ui::THlavni> ui;
    QString m_Cesta;
    TINI m_INI;
    TZavislosti m_zavislosti;
    // Full screen and the stepped size, from one player to the next, until the program ends.
    TVolbyVecera m_vecer;
    QString m_PosledniSkladba;
    // Each song's key and tempo, kept beside the settings file.
    std::unique_ptr<TPametLadeni> m_pametLadeni;
    // The MP3 folder of this run when a song was given on the command line; empty: the stored one.
    QString m_docasnaSlozkaMP3;
    // Renaming a song's files; what keeps a song's name follows it from here.
    TPrejmenovaniSkladby m_prejmenovani;
    std::unique_ptr<THlasitost> m_hlasitost; // the player's, for the evening
    // Even loudness: the songs' measures, and the measuring of the folder's songs while it is on.
    std::shared_ptr<TPametHlasitosti> m_pametHlasitosti;
    std::unique_ptr<TMereniNaPozadi> m_mereni;
    QLabel* m_postupMereni = nullptr; // in the status bar, which shows only while songs are measured
    QStringList m_skladbyKMereni;     // the songs of the last fill
    // The folder being read for the list, while it is; a newer fill or a closing window stops it, and a
    // list that arrives for an older fill is left.
    std::unique_ptr<TNacteniSkladeb> m_nacteni;
    quint64 m_naplneni = 0;
    std::function<void()> m_poNaplneni; // what waits for the list, once
    bool m_zavreno = false;
    bool m_prehravacOtevren = false;
    QString m_vynechane; // the folder and the song files it left out, as last told
    std::unique_ptr<TUlozisteProgramu> m_uloziste;
    TProgram* m_program = nullptr;
    TPanelProgramu* m_panelProgramu = nullptr;
    // The selected song opened ahead, so that F5 only starts its sound; a walk through the list opens
    // only where it rests (the timer gathers a burst of changes).
    std::unique_ptr<TPriprava> m_priprava;
    QTimer* m_casovacPripravy = nullptr;
    QMetaObject::Connection m_sledovaniFokusu;
};
