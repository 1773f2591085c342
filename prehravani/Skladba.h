#pragma once

#include "settings/Nastaveni.h"

#include <QString>

// A song as the player takes it: its name and the paths of its two files (Mp3: the song's sound, an MP3
// or a file of another format), made from the folders of the
// settings by plain concatenation. The files are looked up (NajitSoubor) when they are opened, so an
// extension stored in another letter case is found then.
struct TSkladba {
    QString Nazev;
    QString Mp3;
    QString Text;

    bool operator==(const TSkladba&) const = default;
};

// The one place where a song's paths are made: the MP3 folder + the name + ".mp3", the lyrics folder +
// the name + ".txt" (a folder without its trailing delimiter gets it, see SlozkaProCesty). A name of
// another format ("Píseň.flac", see JmenoSkladbyZeSouboru) is its file in the MP3 folder, and its lyrics
// are those of "Píseň", unless the MP3 folder holds "Píseň.flac.mp3".
TSkladba SkladbaZeSlozek(const TINI& ini, const QString& nazev);
