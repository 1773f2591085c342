#pragma once

#include "program/SouborProgramu.h"

#include <QString>

#include <optional>

// Where the setlists live: a folder "Programy" in the user's data folder, a file "<name>.m3u8" for each,
// and which setlist was open last, so that the next start opens it again.
class TUlozisteProgramu {
public:
    // slozka: the folder of the setlists; empty: "Programy" in QStandardPaths::AppDataLocation.
    explicit TUlozisteProgramu(const QString& slozka = {});

    const QString& Slozka() const { return m_slozka; }
    // The file of a setlist of that name in the folder: characters that no file name may hold become
    // "-"; an empty name is "Program".
    QString SouborProNazev(const QString& nazev) const;
    // Whether the file is one of the folder's own, so that its name follows the setlist's.
    bool JeVeSlozce(const QString& soubor) const;
    // The setlist's file after a change of its name: a file of the folder gets the new name (when no
    // other setlist has it), any other keeps its own.
    QString SouborPoPrejmenovani(const QString& soubor, const QString& nazev) const;

    // The file of the setlist open last; empty when none was, or it is gone.
    QString Posledni() const;
    void NastavitPosledni(const QString& soubor);

    // Reads a playlist file; nothing, with the reason for the user, when it cannot be read.
    static std::optional<TObsahProgramu> Nacist(const QString& soubor, QString* chyba = nullptr);

private:
    QString m_slozka;
};
