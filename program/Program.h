#pragma once

#include "program/SouborProgramu.h"

#include <QObject>

// Whether an entry is a song of the MP3 folder: its name, or why not in words for the user.
struct TZarazeni {
    QString Skladba;
    QString Duvod;
};
TZarazeni ZaraditPolozku(const TPolozkaProgramu& polozka, const QString& slozkaMP3);

// The length of an MP3 file in whole seconds, from a full scan (takes a while: off the window's thread);
// -1 when it cannot be read.
int DelkaSouboru(const QString& mp3);

// A setlist ("Program"): its entries in order, the current one, its name and options, and the file it
// is kept in, which is written whole (atomically) at every change, so that a kill loses nothing.
class TProgram : public QObject {
    Q_OBJECT

public:
    explicit TProgram(QObject* rodic = nullptr);

    // Another setlist, kept in soubor (empty: in no file until UlozitJako).
    void Nastavit(TObsahProgramu obsah, const QString& soubor);
    const TObsahProgramu& Obsah() const { return m_obsah; }
    const QString& Soubor() const { return m_soubor; }
    int Pocet() const { return int(m_obsah.Polozky.size()); }
    const TPolozkaProgramu& Polozka(int i) const { return m_obsah.Polozky[i]; }
    int Aktualni() const { return m_obsah.Aktualni; }
    const QString& Nazev() const { return m_obsah.Nazev; }
    const TVolbyProgramu& Volby() const { return m_obsah.Volby; }

    // Before the entry kam (at the end when kam is out of range); the new entry becomes current.
    void Vlozit(TPolozkaProgramu polozka, int kam);
    void Odebrat(int i);
    // The entry a place up (-1) or down (+1); false at the edge. The current entry moves with it.
    bool Posunout(int i, int smer);
    void NastavitAktualni(int i);
    void NastavitNazev(const QString& nazev);
    void NastavitVolby(const TVolbyProgramu& volby);
    void NastavitDelku(int i, int sekund);

    // Writes the setlist to soubor, which is its file from then on. False, with the reason, when it cannot.
    bool UlozitJako(const QString& soubor, QString* chyba = nullptr);

Q_SIGNALS:
    // Entries came, went or moved, or the setlist is another one.
    void Zmeneno();
    void AktualniZmenen(int aktualni);
    // The file could not be written: why, for the user. The setlist stays as it is in memory.
    void UlozeniSelhalo(const QString& text);

private:
    void Ulozit();

    TObsahProgramu m_obsah;
    QString m_soubor;
    QString m_posledniChyba; // told once until a save succeeds again
};
