#pragma once

#include "media/Ladeni.h"
#include "media/MediaPrehravac.h"
#include "prehravani/Skladba.h"

#include <QDateTime>
#include <QObject>

#include <exception>
#include <memory>
#include <optional>

class TPametHlasitosti;

// What opening a song found: its file as found, and the output opened on it, or that the file is missing
// or would not open (why, in a sentence for the user).
struct TOtevrenaSkladba {
    TMediaPrehravac::TOtevirani Otevirani;
    QString Soubor;
    bool Chybi = false;
    QString Duvod;
};

// Why a song would not open, in a sentence for the user: the errors of the decoder and of the outputs
// are written for the user; anything else is a fault of the program, whose words are not.
QString DuvodSelhani(const std::exception& chyba);

// On any thread: finds the song's file mp3, checks it (a regular file only), scans it, measures or
// estimates its loudness where vyrovnani asks for even loudness, and opens the output of otevirani on
// it; waits for the file and for the sound server.
void OtevritSkladbu(TOtevrenaSkladba& vysledek, const QString& mp3,
                    const std::shared_ptr<const TPametHlasitosti>& vyrovnani);

// What a song is opened with; a song opened with other ones is not the song asked for.
struct TPodminkyOtevreni {
    QString Zarizeni; // the sound server's output; empty: the default
    std::shared_ptr<const TPametHlasitosti> Vyrovnani;
    double Hlasitost = 0;
    TLadeni Ladeni;
    bool operator==(const TPodminkyOtevreni&) const = default;
};

// A song opened before its play key: the output's stream made on the server, held stopped, already
// holding the song's first sound.
struct TPripravenaSkladba {
    TOtevrenaSkladba Otevreni;
    // What the chain's key and tempo node reads; the playing takes it over with the song.
    std::shared_ptr<TNastaveniLadeni> Ladeni;
};

// Opens, off the window's thread, the song that is likely to be played next (the main window's selected
// song, a setlist's next one), so that its play key only has to start the sound. One song is kept, one
// is opened at a time: a request made meanwhile waits for the opening under way and replaces any
// earlier request, so that a fast walk through a list opens only where it rests.
class TPriprava : public QObject {
    Q_OBJECT

public:
    // tovarna makes the sound outputs (empty: the sound server).
    explicit TPriprava(TTovarnaVystupu tovarna, QObject* rodic = nullptr);
    ~TPriprava() override;

    // The song to have ready; a song already kept or being opened with the same conditions is not opened
    // again. What is kept of another song goes.
    void Pripravit(const TSkladba& skladba, const TPodminkyOtevreni& podminky);
    // The song opened for skladba with these conditions, when it is ready and its file is still the one
    // that was opened; none otherwise. Either way it is no longer asked for.
    std::unique_ptr<TPripravenaSkladba> Vzit(const TSkladba& skladba, const TPodminkyOtevreni& podminky);
    // Nothing kept, nothing asked for.
    void Zahodit();

    bool JeHotovo(const TSkladba& skladba) const {
        return m_hotova && m_hotova->Pozadavek.Skladba == skladba;
    }

Q_SIGNALS:
    // A song has been opened and is kept.
    void Pripraveno();

private:
    struct TPozadavek {
        TSkladba Skladba;
        TPodminkyOtevreni Podminky;
        bool operator==(const TPozadavek&) const = default;
    };
    struct THotova {
        TPozadavek Pozadavek;
        QDateTime Zmeneno; // the file as it was opened
        qint64 Velikost = 0;
        std::unique_ptr<TPripravenaSkladba> Pripravena;
    };
    struct TSchranka;

    void Zacit();
    void Hotovo(std::unique_ptr<THotova> hotova);

    TTovarnaVystupu m_tovarna;
    std::shared_ptr<TSchranka> m_schranka;
    std::optional<TPozadavek> m_chtena; // what is asked for
    std::optional<TPozadavek> m_bezi;   // what is being opened
    std::unique_ptr<THotova> m_hotova;
};
