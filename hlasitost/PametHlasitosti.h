#pragma once

#include "hlasitost/Mereni.h"

#include <QHash>
#include <QString>

#include <mutex>
#include <optional>

// What makes a measure stand for a file: its path, its size and when it was last changed. A file changed
// since it was measured is another file.
struct TKlicSouboru {
    QString Cesta; // absolute
    qint64 Velikost = -1;
    qint64 Zmeneno = 0; // ms since the epoch, UTC

    bool operator==(const TKlicSouboru&) const = default;
};

// The key of the file as it is now; a file that is not there has the size -1.
TKlicSouboru KlicSouboru(const QString& soubor);

// One song's measure as the cache keeps it, under the file's path.
struct TZaznamHlasitosti {
    qint64 Velikost = -1;
    qint64 Zmeneno = 0;
    THlasitostSkladby Hlasitost;

    bool operator==(const TZaznamHlasitosti&) const = default;
};
using TZaznamyHlasitosti = QHash<QString, TZaznamHlasitosti>;

// The cache file's content: every entry that is whole and within range (a size and a time that are whole
// numbers, levels from NejnizsiUroven up to 100); nothing at all from a file that is no cache of this
// version. What ZapsatPametHlasitosti writes reads back the same.
TZaznamyHlasitosti RozebratPametHlasitosti(const QByteArray& data);
QByteArray ZapsatPametHlasitosti(const TZaznamyHlasitosti& zaznamy);

// The loudness of the songs measured so far, kept in a file of its own (a JSON document) in the user's
// cache folder. A file that is missing or damaged reads as empty: what was in it is measured again. Saves
// replace the whole file atomically, so a kill during one leaves the file before it.
//
// Used from several threads at once (the opening of a song, the measuring in the background).
class TPametHlasitosti {
public:
    explicit TPametHlasitosti(QString soubor = VychoziSoubor());

    // Where the cache lives: the user's cache folder (QStandardPaths::CacheLocation).
    static QString VychoziSoubor();
    const QString& Soubor() const { return m_soubor; }

    // The measure of the file as it is now, when it was measured as it is now.
    std::optional<THlasitostSkladby> Najit(const QString& soubor) const;
    std::optional<THlasitostSkladby> Najit(const TKlicSouboru& klic) const;
    // A file that is not there (size -1) is not kept.
    void Vlozit(const TKlicSouboru& klic, const THlasitostSkladby& hlasitost);
    int Pocet() const;

    // Writes the file when something was added since the last save; false when it could not be written
    // (what was measured stays here and is written with the next save).
    bool Ulozit();

private:
    QString m_soubor;
    mutable std::mutex m_zamek;
    std::mutex m_ukladani; // one save at a time, so that an older one never lands after a newer one
    TZaznamyHlasitosti m_zaznamy;
    bool m_zmeneno = false;
};
