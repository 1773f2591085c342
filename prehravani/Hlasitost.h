#pragma once

#include <QString>

// The player's volume for the evening, in whole dB from NejmensiHlasitost to 0 (the song as it is): read
// from the settings file once, kept while the program runs, and written back there by Ulozit when it has
// changed. Without a settings file it is only kept.
class THlasitost {
public:
    explicit THlasitost(QString souborNastaveni = {});

    int Decibely() const { return m_decibely; }
    // kroky dB louder (or quieter, below 0), within the range; whether it changed.
    bool Zmenit(int kroky);
    // A file that cannot be written keeps quiet: the volume still holds for the evening.
    void Ulozit();

private:
    QString m_soubor;
    int m_decibely = 0;
    int m_ulozeno = 0;
};

// What the player shows: "Hlasitost −3 dB", "Hlasitost 0 dB".
QString PopisHlasitosti(int decibely);
