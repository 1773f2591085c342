#pragma once

#include "media/Ladeni.h"

#include <QByteArray>
#include <QMap>
#include <QString>

#include <condition_variable>
#include <mutex>
#include <thread>

// The key and tempo that each song was last played at, kept in a file of its own beside the settings
// file: a song's name may be anything, which the settings file's lines cannot hold as keys. The file is
// read once; every change is written at once, whole (ZapsatCelySoubor), on a thread of its own, so that a
// key never waits for the disk. A file that cannot be read as such is taken as empty and kept, renamed
// with ".poskozeny" after it, when the first change replaces it; nothing of it is lost.
class TPametLadeni {
public:
    explicit TPametLadeni(QString soubor);
    // Waits for the last change to be written.
    ~TPametLadeni();
    TPametLadeni(const TPametLadeni&) = delete;
    TPametLadeni& operator=(const TPametLadeni&) = delete;

    const QString& Soubor() const { return m_soubor; }
    // The original key and tempo for a song that has none kept.
    TLadeni Ladeni(const QString& skladba) const;
    // The original forgets the song.
    void Nastavit(const QString& skladba, const TLadeni& ladeni);
    // A song renamed keeps what it had.
    void Prejmenovat(const QString& puvodni, const QString& nove);
    // Waits until what has been set is in the file (or could not be written): for tests.
    void Pockat();

private:
    void Zapisovat();

    QString m_soubor;
    mutable std::mutex m_zamek;
    std::condition_variable m_zmena;
    QMap<QString, TLadeni> m_ladeni;
    quint64 m_verze = 0;   // of m_ladeni
    quint64 m_zapsano = 0; // the version in the file
    bool m_poskozeny = false;
    bool m_konec = false;
    std::thread m_zapisovac;
};

// The file as this program writes it: a JSON list of {"skladba", "pultony", "tempo"}, every value within
// its range (TLadeni::Omezene), the original left out. What cannot be read gives nothing, and poskozeno
// says so; entries that are not of this form are skipped.
QMap<QString, TLadeni> RozebratPametLadeni(const QByteArray& data, bool* poskozeno = nullptr);
QByteArray ZapsatPametLadeni(const QMap<QString, TLadeni>& ladeni);
