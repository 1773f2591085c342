#pragma once

#include <QDirIterator>
#include <QString>

// The song name of an MP3 file: its name with everything from the last "." on removed.
QString JmenoSkladby(const QString& nazevSouboru);

// Walks the MP3 folder in the order the file system returns its entries. Songs are ordinary files whose
// name ends in ".mp3" in any letter case; hidden entries (names beginning with "."), special files and
// folders are never offered.
class TVycetSkladeb {
public:
    explicit TVycetSkladeb(const QString& slozka);
    // One step per file: false at the end; otherwise jmeno is the song name, or empty for a file that
    // is not a song, so that a caller can keep the window alive even in a folder of other files.
    bool Dalsi(QString& jmeno);

private:
    QDirIterator m_iterator;
};
