#pragma once

#include "texty/RelaceCasovani.h"

#include <QList>
#include <QString>

#include <optional>

// Lyrics stored in the MP3 file itself, as players and tag editors store them in its ID3v2 tag.
struct TVlozenyText {
    // Lines with "\n" between them: an unsynchronised text as it stands (often LRC with time tags), or
    // synchronised lyrics written as LRC.
    QString Text;
    // Where it came from, for the user: "ID3v2 USLT" or "ID3v2 SYLT".
    QString Ramec;
};

// One line of synchronised lyrics: its text and when it is sung, in milliseconds.
struct TRadekSylt {
    QString Text;
    qint64 Cas = 0;
};

// Synchronised lyrics as LRC lines "[mm:ss.xxx]text", in their order; line breaks inside an entry are
// blanks, so that each entry stays one line.
QString LrcZeSylt(const QList<TRadekSylt>& radky);

// The first USLT frame with text in the file's ID3v2 tag, or when it has none the first SYLT frame timed
// in milliseconds; nothing when there is neither, or the file cannot be read.
std::optional<TVlozenyText> PrecistVlozenyText(const QString& mp3);

// The lyrics of a song as NacistTextSkladby finds them, and when there is no file for them the lyrics
// stored in its MP3 file (a file of another format is not looked into); those are timed into a new lyrics
// file txt, and the MP3 file is never written.
TTextPisne NajitTextSkladby(const QString& txt, const QString& mp3, const QString& skladba);

// What the lyrics box says of lyrics that are not in the song's lyrics file.
QString PopisPuvodu(const QString& puvod);
