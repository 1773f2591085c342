#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Song files are named song name + ".mp3" / ".txt", but on a file system that tells letter case apart
// the extension may be stored as ".MP3", ".Txt", ...  The exact name wins; otherwise the first file, in a
// fixed order of the letter-case variants, whose name is the same stem with the extension in another
// case. Returns the exact path when no such file exists.
QString NajitSoubor(const QString& cesta);

// An empty path is no folder (it would otherwise stand for the current folder).
bool SlozkaExistuje(const QString& cesta);

// Writes the whole file through a temporary file and a rename, so that the file is always either the old
// or the new one, never half written. Returns false, with the reason in chyba, when it cannot.
bool ZapsatCelySoubor(const QString& cesta, const QByteArray& data, QString* chyba = nullptr);

// Opens a regular file for reading without ever waiting: a FIFO, a device, a socket or a folder is
// refused before anything could block on it. Returns an open descriptor, which the caller closes, or -1
// with the reason, in words for the user, in duvod.
int OtevritBeznySoubor(const QString& cesta, QString* duvod = nullptr);

// The whole content of a regular file, read as OtevritBeznySoubor opens it; nothing, with the reason in
// duvod, when it cannot be read.
std::optional<QByteArray> PrecistBeznySoubor(const QString& cesta, QString* duvod = nullptr);
