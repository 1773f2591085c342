#pragma once

#include "media/Ladeni.h"
#include "media/MediaPrehravac.h"
#include "prehravani/Priprava.h"
#include "prehravani/Skladba.h"
#include "texty/RelaceCasovani.h"

#include <QList>
#include <QObject>

#include <memory>
#include <optional>
#include <vector>

class THlasitost;
class TPametHlasitosti;
class TPametLadeni;

// What "playing" means, without any window: the songs to play and the current one, the playback device,
// the state, the commands of the player's keys (play, pause and resume, seek, stop), the rule of F5 and
// the rule that closes the player at the end of a song, and for every song its lyrics and the timing
// tapped into them. The player window, its full-screen strip and the desktop's media controls are views
// of it: they show what it tells and send it commands.
//
// Opening a song (finding its file, checking it, scanning it for its exact length) and reading its lyrics
// run off the window's thread; the position is read without waiting for the sound's thread. So no command
// waits on a file.
class TPrehravani : public QObject {
    Q_OBJECT

public:
    enum class TStav {
        Zastaveno,    // nothing plays: before the start, stopped, or no sound could be opened
        Oteviram,     // the song's file is being opened
        Hraje,        //
        Pozastaveno,  //
        Dohrano,      // the song has played to its end
        CekaNaServer, // it would play, but the sound server has gone away; it plays on once it is back
    };
    Q_ENUM(TStav)

    // tovarna makes the sound outputs (empty: the sound server); zavritNaKonci is the close option:
    // a song that plays to its end ends the playing (Konec). pamet, where there is one, keeps each song's
    // key and tempo; it outlives the playing. hlasitost, where there is one, is the evening's volume,
    // which also outlives it; without it the volume starts at 0 dB and is kept by the playing alone.
    TPrehravani(TTovarnaVystupu tovarna, bool zavritNaKonci, TPametLadeni* pamet = nullptr,
                THlasitost* hlasitost = nullptr, QObject* rodic = nullptr);
    ~TPrehravani() override;

    // The songs, the one at aktualni current; its lyrics are read off the window's thread at once (TextNacten
    // says when they are there). The playing starts anew: a song open or being opened is closed.
    void NastavitSkladby(QList<TSkladba> skladby, int aktualni = 0);
    const QList<TSkladba>& Skladby() const { return m_skladby; }

    // A setlist: each song is cued (at its start, not playing) until a play key starts it; the end of a
    // song and Stop cue the next one, and after the last the playing is over with KonecProgramu instead
    // of Konec. zaSebou: the next song starts at once instead of being cued; pokracovatPo (seconds, 0:
    // never) starts a cued song by itself after that long.
    void NastavitProgram(bool zaSebou, int pokracovatPo = 0);
    bool JeProgram() const { return m_program; }
    // The current song of a setlist waits for a play key.
    bool JeNachystano() const { return m_program && !m_spusteno && !m_konec && m_aktualni >= 0; }
    bool JeKonecProgramu() const { return m_konecProgramu; }
    // The song i becomes current, cued; false when there is none such.
    bool PrejitNa(int i);
    int Aktualni() const { return m_aktualni; }
    // The current song; an empty one when there is none.
    const TSkladba& Skladba() const;

    // The current song's lyrics as the text box shows them, and its timing session (none without a
    // lyrics file that could be read). Both empty while the lyrics are being read.
    QString ZobrazeniTextu() const;
    // Where the lyrics came from when not from the song's lyrics file (TTextPisne::Puvod).
    QString PuvodTextu() const;
    bool NacitaText() const { return m_ctuText; }
    const TRelaceCasovani* Casovani() const;
    // The course of the current song's lyrics, made when they were read, once; none after a change of
    // the session or when it was taken.
    std::unique_ptr<TPrubehTextu> VzitPrubeh();
    // Every song's session that has changes to save, in the order of the songs.
    QList<const TRelaceCasovani*> ZmenenaCasovani() const;

    // Opens the current song off the window's thread and plays it; the window is free meanwhile. What
    // went wrong comes as Hlaseni: "Soubor MP3 není nalezen!!!", or "Error    " and the file's path with
    // a second line that says why ("Soubor neobsahuje zvuk MP3.", "Soubor je poškozený.", ...).
    // Once for each current song: a second call does nothing.
    void Spustit();
    // F5: once the song has ended, from the start; otherwise on from where it is, as a new play request
    // (a paused song goes on).
    void Prehrat();
    // P: a pause while playing; otherwise as PrehratNeboPokracovat.
    void PrepnoutPauzu();
    void Pozastavit();
    // A paused song goes on from where it paused; anything else as Prehrat.
    void PrehratNeboPokracovat();
    // Within the song; playing goes on playing, paused stays paused.
    void PosunoutNa(qint64 ms);
    void PosunoutO(qint64 ms);
    // Stop: the song stops and goes back to its start, and the playing is over (Konec). Also what
    // the end of a song does with the close option on.
    void Zastavit();
    // Closes the device, done when it returns. The position stays where the song was.
    void Zavrit();

    // The song's key and tempo: a semitone up or down (within −6 … +6), 5 % faster or slower (50 … 150 %),
    // both back to the original. A change is heard at once while the song plays, and is kept for the
    // song (pamet). Each song starts at what was kept for it.
    void ZmenitToninu(int kroky);
    void ZmenitTempo(int kroky);
    void PuvodniLadeni();
    void NastavitLadeni(const TLadeni& ladeni);
    TLadeni Ladeni() const { return m_ladeni->Cist(); }

    // The volume, kroky dB louder or quieter (within NejmensiHlasitost … 0 dB), heard at once and kept
    // for the next songs; it is stored when the playing closes.
    void ZmenitHlasitost(int kroky);
    // The sound server's output for the songs opened from then on (empty: the desktop's default), and
    // how the messages name it. When it goes away during a song, the song pauses at once and Hlaseni
    // says so, and again when it is back: the next play key goes on there. When it is missing as a song
    // opens, Hlaseni says so and nothing plays until the play key, which plays on the default.
    void NastavitVystup(const QString& nazev, const QString& popis);
    // Even loudness for the songs opened from then on: each plays at the gain that brings it to one
    // loudness, from its measure in pamet, or, not measured yet, from an estimate of its first seconds;
    // the gain stays for as long as the song is open. None: every song as it is, untouched.
    void NastavitVyrovnani(std::shared_ptr<const TPametHlasitosti> pamet) { m_vyrovnani = std::move(pamet); }
    // Where songs opened ahead are kept (it outlives the playing): a song found there opened as the
    // playing would open it starts at once, without a wait for its file or the sound server; and in a
    // setlist, the next song is opened there while one plays, the cued one while it waits.
    void NastavitPripravu(TPriprava* priprava) { m_priprava = priprava; }
    // What the song would be opened with now.
    TPodminkyOtevreni PodminkyOtevreni(const TSkladba& skladba) const;
    int Hlasitost() const;

    // The tapping keys: only while the song is open; a stamp is a moment of the song. A tap closer than
    // NejmensiOdstupKlepnuti ms of the clock to the one before it (less or more of the song at another
    // tempo) is a key or a pedal that bounced and stamps nothing; a tap with no line left says so
    // (Upozorneni).
    static constexpr qint64 NejmensiOdstupKlepnuti = 80;
    void Oznacit();
    void VratitOznaceni();
    void PosunoutCasovani(int kroky);

    TStav Stav() const;
    bool JeOtevreno() const { return m_zarizeni.JeOtevreno(); }
    bool Hraje() const { return m_zarizeni.Hraje(); }
    bool JePozastaveno() const { return m_zarizeni.JePozastaveno(); }
    bool ServerDostupny() const { return m_zarizeni.ServerDostupny(); }
    // Milliseconds; never waits. Once the playing is over it stays where the song was.
    qint64 Pozice() const;
    // 0 until the song is open.
    qint64 Delka() const { return m_zarizeni.JeOtevreno() ? m_zarizeni.Delka() : 0; }
    const TMediaPrehravac& Zarizeni() const { return m_zarizeni; }

Q_SIGNALS:
    // Another song is current: its name; its lyrics follow with TextNacten.
    void SkladbaZmenena();
    // The current song's lyrics have been read.
    void TextNacten();
    // The song is open and plays; its length in ms.
    void Otevreno(qint64 delka);
    // The song turned out shorter than its length said (a damaged file), at its end.
    void DelkaZmenena(qint64 delka);
    void StavZmenen(TPrehravani::TStav stav);
    // The position jumped (a seek, a replay, a resume, a pause): what shows it follows at once.
    void PoziceSkocila();
    // A stamp or a stamp taken back changed the line radek; -1: the shift changed every line's time.
    void CasovaniZmeneno(int radek);
    void LadeniZmeneno(TLadeni ladeni);
    // The volume asked for: dB, as PopisHlasitosti shows it.
    void HlasitostZmenena(int decibely);
    // The session's shift as the player shows it, "Posun časování: +0,3 s".
    void PosunCasovani(const QString& text);
    // A note that the player shows over the lyrics for a moment: "Všechny řádky jsou označené".
    void Upozorneni(const QString& text);
    void ServerDostupnyZmena(bool dostupny);
    // A message for the user.
    void Hlaseni(const QString& text);
    // The playing is over: the player closes.
    void Konec();
    // The setlist's last song has ended or was stopped.
    void KonecProgramu();

private:
    using TOtevreni = TOtevrenaSkladba;
    struct TSchranka;
    // What the keys asked for while the file was being opened.
    struct TCekajici {
        bool Pauza = false;
        std::optional<qint64> Posun;
    };

    void PoOtevreni(quint64 cislo, std::unique_ptr<TOtevreni> vysledek);
    void CistText();
    void PoCteniTextu(quint64 cislo, int skladba, std::unique_ptr<TTextPisne> text);
    template <typename F> void NaZarizeni(F&& prikaz);
    void Oznameni(TDuvodOznameni duvod);
    void ObnovitStav();
    void UcinitAktualni(int aktualni);
    void DalsiVProgramu();
    void PripravitVProgramu(int i);
    TRelaceCasovani* Relace() const;

    TMediaPrehravac m_zarizeni;
    bool m_zavritNaKonci;
    TPametLadeni* m_pamet;
    std::unique_ptr<THlasitost> m_vlastniHlasitost; // when none is given
    THlasitost* m_hlasitost;
    QString m_popisVystupu;
    std::shared_ptr<TNastaveniLadeni> m_ladeni;          // read by the chain's node on the sound's thread
    std::shared_ptr<const TPametHlasitosti> m_vyrovnani; // read by the opening threads
    TPriprava* m_priprava = nullptr;
    QList<TSkladba> m_skladby;
    int m_aktualni = -1;
    std::vector<std::unique_ptr<TTextPisne>> m_texty; // per song, read when it becomes current
    std::shared_ptr<TSchranka> m_schranka;            // where the opening threads leave their results
    quint64 m_otevreni = 0;                           // the latest opening; older results are stale
    bool m_oteviram = false;
    quint64 m_cteniTextu = 0; // the latest reading of lyrics; older ones are stale
    bool m_ctuText = false;
    bool m_spusteno = false; // the current song has been started
    TCekajici m_cekajici;
    std::optional<qint64> m_klepnuti; // where the last tap was; none after a jump or an undo
    bool m_konec = false;
    bool m_program = false;
    bool m_zaSebou = false;
    int m_pokracovatPo = 0;
    bool m_konecProgramu = false;
    qint64 m_konecnaPozice = 0;
    TStav m_stav = TStav::Zastaveno;
};
