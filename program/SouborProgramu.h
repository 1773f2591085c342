#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// One entry of a setlist as its playlist line has it.
struct TPolozkaProgramu {
    // The location as the file wrote it: a path relative to the playlist, an absolute one, or a URL.
    QString Umisteni;
    // The local file it names, absolute and clean; empty for a location that is no local file (http://).
    QString Cesta;
    // From #EXTINF: the title, the length in seconds (-1: unknown) and what stood between the length and
    // the title's comma (another player's attributes, kept as they were).
    QString Titulek;
    int Delka = -1;
    QString AtributyExtinf;
    // Lines the program does not read that stood before this entry (other players' directives,
    // comments), written back in their place.
    QStringList Predtim;

    bool operator==(const TPolozkaProgramu&) const = default;
};

// How a setlist plays.
struct TVolbyProgramu {
    // Seconds after which a cued song starts by itself; 0 waits for the key.
    int PokracovatPo = 0;
    // Play the songs one after another without cueing each.
    bool Prubezne = false;

    bool operator==(const TVolbyProgramu&) const = default;
};

struct TObsahProgramu {
    QString Nazev; // #PLAYLIST; empty when the file has none
    QList<TPolozkaProgramu> Polozky;
    QStringList Zaver; // unknown lines after the last entry
    int Aktualni = 0;  // the current entry, kept with the setlist so that a new start finds it
    TVolbyProgramu Volby;

    bool operator==(const TObsahProgramu&) const = default;
};

// Reads an extended M3U playlist (any line ends, a UTF-8 byte-order mark, Windows-1250 when the bytes
// are no UTF-8) that lies in the folder slozka, against which relative locations are resolved. Never
// fails: a line it does not understand is kept for writing back.
TObsahProgramu CistProgram(const QByteArray& data, const QString& slozka);

// The playlist as UTF-8 with LF line ends: #EXTM3U, the name, the current entry and the options, and
// every entry with its #EXTINF; an entry whose file exists is written relative to slozka (where the
// playlist is written), any other as its location stood, so that nothing of it is lost.
QByteArray ZapsatProgram(const TObsahProgramu& obsah, const QString& slozka);

// The entry for a song file (absolute path), titled with the song's name.
TPolozkaProgramu PolozkaProSoubor(const QString& cesta, const QString& titulek, int delka = -1);
