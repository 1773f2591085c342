#pragma once

#include "media/Dekoder.h"
#include "media/ZvukovyVystup.h"

#include <QObject>
#include <QString>

#include <memory>

// Why a play request ended.
enum class TDuvodOznameni {
    Dohrano,   // the song played to its end
    Nahrazeno, // a later play request took its place
    Preruseno, // stop, rewind or close ended it, or the sound device went away
};
Q_DECLARE_METATYPE(TDuvodOznameni)

// The playback device of the player window, with the operations and errors of a multimedia device:
// a file name, open, play with a notification at the end of each play request, stop, rewind, close,
// length and position in milliseconds.
class TMediaPrehravac : public QObject {
    Q_OBJECT

public:
    // The device plays into the sound server.
    explicit TMediaPrehravac(QObject* rodic = nullptr);
    // The device plays into the outputs that tovarna makes, one for each open; an empty tovarna means
    // the sound server.
    explicit TMediaPrehravac(TTovarnaVystupu tovarna, QObject* rodic = nullptr);
    ~TMediaPrehravac() override;

    void NastavitNazevSouboru(const QString& nazev) { m_nazevSouboru = nazev; }
    const QString& NazevSouboru() const { return m_nazevSouboru; }
    // Puts the nodes of every chain opened from then on between the source and the output.
    using TSestaveniRetezce = std::function<void(TRetezec&)>;
    void NastavitRetezec(TSestaveniRetezce sestaveni) { m_sestaveni = std::move(sestaveni); }

    // Opens the named file (closing one that is open), as a multimedia device does: the file's scan and
    // the sound server's answer are waited for here. Throws TChyba when the file is missing, holds no
    // MPEG audio or there is no sound device.
    void Otevrit();

    // Opening in two halves, so that the waits (the file's scan, the sound server) happen off the
    // device's thread: ZacitOtevirani here makes the output; TOtevirani::Pripojit on any thread puts the
    // source into a chain and opens the output on it, where the output allows that; DokoncitOtevirani
    // here opens what was not opened yet and takes the output, closing the song that was open.
    struct TOtevirani {
        std::unique_ptr<TZvukovyVystup> Vystup;
        TSestaveniRetezce Sestaveni;
        std::unique_ptr<TRetezec> Retezec; // until the output has taken it
        qint64 DelkaVzorku = 0;
        // Throws TChyba when there is no sound device.
        void Pripojit(std::unique_ptr<TZdrojZvuku> zdroj);
    };
    TOtevirani ZacitOtevirani() const;
    // Throws TChyba when there is no sound device; nothing is open then.
    void DokoncitOtevirani(TOtevirani otevirani);
    // Plays from the position, from the start when it is at the end, and returns at once. Every call
    // is a play request that ends with exactly one Oznameni. While paused, it plays on from the pause
    // as a new request.
    void Prehrat();
    // Stops the sound and keeps the position; the running play request stays open, so there is no
    // notification. Nothing happens when nothing plays.
    void Pozastavit();
    bool JePozastaveno() const { return m_pozastaveno; }
    // A play request runs and is not paused: the song is playing (or waits for the sound server).
    bool Hraje() const { return m_bezici != 0 && !m_pozastaveno; }
    // Plays the paused request on from where it paused; nothing happens when not paused.
    void Pokracovat();
    // Moves to ms, within [0, length], and returns at once. Playing goes on from there without a repeat
    // of sound; a paused or stopped device stays so. Neither ends a play request.
    void PosunoutNa(qint64 ms);
    // The chain's nodes have been set anew: the song goes on with them from what is heard, at once.
    // Nothing happens when none is open.
    void Prepnout();
    // The volume in dB of the song open and of every song opened from then on.
    void NastavitHlasitost(double decibely);
    double Hlasitost() const { return m_hlasitost; }
    // The sound server's output for every song opened from then on, by its name; empty: the default.
    void NastavitZarizeni(const QString& nazev) { m_nazevZarizeni = nazev; }
    const QString& NazevZarizeni() const { return m_nazevZarizeni; }
    // False when the chosen output was missing at the open or has gone since (and not come back).
    bool ZarizeniDostupne() const { return m_zarizeniDostupne; }
    // Stops; done when it returns.
    void Zastavit();
    // Stops and moves to the start; done when it returns.
    void Pretocit();
    // Does nothing when none is open.
    void Zavrit();
    qint64 Delka() const;
    // 0 when none is open. Never waits for the sound's thread.
    qint64 Pozice() const;
    bool JeOtevreno() const { return m_vystup != nullptr; }
    // False while the sound server is away; the device waits for it and plays on when it is back.
    bool ServerDostupny() const { return m_serverDostupny; }

Q_SIGNALS:
    // Always queued, on the device's thread.
    void Oznameni(TDuvodOznameni duvod);
    // The song turned out shorter than its length said (a damaged file): its real length, told when
    // the decoder reaches its end, before the end's notification.
    void DelkaZmenena(qint64 ms);
    // The sound server went away (false) or came back (true).
    void ZmenaDostupnostiServeru(bool dostupny);
    // The chosen output went away (false) or came back (true) while the song was open.
    void ZmenaZarizeni(bool dostupne);

private:
    void VyzadovatOtevreni() const;
    bool JeNaKonci() const;
    TDuvodOznameni Preruseni() const;
    void UkoncitPozadavek(TDuvodOznameni duvod);
    void VystupSkoncil(quint64 pozadavek, TDuvodOznameni duvod);

    TTovarnaVystupu m_tovarna;
    TSestaveniRetezce m_sestaveni;
    QString m_nazevSouboru;
    std::unique_ptr<TZvukovyVystup> m_vystup;
    qint64 m_delkaVzorku = 0;
    quint64 m_posledniPozadavek = 0;
    quint64 m_bezici = 0; // the play request that has not ended yet, 0 for none
    bool m_pozastaveno = false;
    bool m_serverDostupny = true;
    double m_hlasitost = 0;
    QString m_nazevZarizeni;
    bool m_zarizeniDostupne = true;
};
