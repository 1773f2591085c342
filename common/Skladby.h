#pragma once

#include <QString>
#include <QStringList>

#include <dirent.h>
#include <functional>
#include <memory>

// The song name of an MP3 file: its name with everything from the last "." on removed.
QString JmenoSkladby(const QString& nazevSouboru);

// The extensions of the other formats than MP3 that the song list offers when asked to.
inline constexpr const char* PriponyJinychFormatu[] = {".wav", ".flac", ".ogg", ".opus", ".m4a"};

// Whether the file name ends in one of PriponyJinychFormatu, in any letter case.
bool JeJinyFormat(QStringView nazevSouboru);

// The song name of a song file: an MP3's name without its extension; a file of another format
// (JeJinyFormat) keeps its extension in the name, so that "Píseň.flac" beside "Píseň.mp3" is a song of
// its own.
QString JmenoSkladbyZeSouboru(const QString& nazevSouboru);

// Walks the MP3 folder in the order the file system returns its entries. Songs are ordinary files whose
// name ends in ".mp3" in any letter case, and with jineFormaty also those of the other formats (but for
// one whose name an MP3 has: "Píseň.flac" beside "Píseň.flac.mp3"); hidden entries (names beginning with
// "."), special files and folders are never offered. A song file whose name is no UTF-8 (Windows-1250 bytes,
// as an unzip of a Windows archive leaves them) cannot be opened by a name the program holds: it is left out,
// and its name, read as Windows-1250, goes into Vynechane, so that the user can be told.
class TVycetSkladeb {
public:
    explicit TVycetSkladeb(const QString& slozka, bool jineFormaty = false);
    // One step per file: false at the end; otherwise jmeno is the song name, or empty for a file that
    // is not a song, so that a caller can keep the window alive even in a folder of other files.
    bool Dalsi(QString& jmeno);
    const QStringList& Vynechane() const { return m_vynechane; }

private:
    std::unique_ptr<DIR, int (*)(DIR*)> m_slozka;
    QString m_cesta;
    bool m_jineFormaty;
    QStringList m_vynechane;
};

// What the main window says about the song files that Vynechane names: how many, why, which.
QString ZpravaOVynechanych(const QStringList& nazvy);

// Puts song names in Czech alphabetical order (KlicCeskehoRazeni): "ch" after "h", letters with
// diacritics where Czech puts them, upper and lower case together (lower first where the names differ
// only in case), numbers by their value ("Píseň 2" before "Píseň 10"). Names that the order holds equal
// come in the order of their UTF-16 units. The work goes in small pieces; between them prestavka,
// when given, is asked whether to go on (a caller serves pending events there). When it says no, the
// sort stops, jmena stay as they were and false comes back.
bool SeraditSkladby(QStringList& jmena, const std::function<bool()>& prestavka = {});

// A text as the song filter compares it: without diacritics and in lower case, so that "Žluťoučký kůň"
// becomes "zlutoucky kun". The second form appends it to cil.
QString TextProHledani(QStringView text);
void PridatTextProHledani(QStringView text, QString& cil);

// The words of a filter as typed (separated by spaces or other white space), each as TextProHledani
// makes it.
QStringList SlovaHledani(const QString& filtr);

// Whether text (made by TextProHledani) contains every word, in any order; true for no words.
bool ObsahujeSlova(QStringView text, const QStringList& slova);

// A folder of the settings as file paths are made from it, by appending a file name: a value that names
// an existing folder and lacks the trailing delimiter (a settings file edited by hand) gets it. Any other
// value stays as it is; an empty one, a folder not configured, stays empty.
QString SlozkaProCesty(const QString& slozka);
