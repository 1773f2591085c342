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

// Writes the whole file through a temporary file in the same folder and a rename, so that the file is
// always either the old or the new one, never half written; an existing file keeps its permissions and,
// where the process may give them (root; anyone else the group of which he is a member), its owner and
// group, and a symbolic link keeps pointing at it. Temporary files that an interrupted write left behind
// (they are named "." + file name + ".kalvora-" + six characters) are removed first, unless a live write
// still holds them. A file with more than one name (hard links), and a file that may be written in a
// folder that refuses new files, is written in place, whole, so that it stays the same file under every
// name (a kill or a power cut during that write can leave it half written). What the rename still does
// not keep: another user's ownership when the writer is not root, ACLs and extended attributes. Returns
// false, with the reason in words for the user in chyba, when it cannot; the file is then as before.
bool ZapsatCelySoubor(const QString& cesta, const QByteArray& data, QString* chyba = nullptr);

// The names that ZapsatCelySoubor gives its temporary files for the file nazev.
bool JeDocasnySoubor(const QString& jmeno, const QString& nazev);

// Opens a regular file for reading without ever waiting: a FIFO, a device, a socket or a folder is
// refused before anything could block on it. Returns an open descriptor, which the caller closes, or -1
// with the reason, in words for the user, in duvod.
int OtevritBeznySoubor(const QString& cesta, QString* duvod = nullptr);

// The whole content of a regular file, read as OtevritBeznySoubor opens it; nothing, with the reason in
// duvod, when it cannot be read. A file larger than nejviceBajtu (when that is not negative) is not read:
// nothing comes back, and velikost (when given) tells its size.
std::optional<QByteArray> PrecistBeznySoubor(const QString& cesta, QString* duvod = nullptr,
                                             qint64 nejviceBajtu = -1, qint64* velikost = nullptr);

// Gives the file z the name na by one rename, never over a file that already has that name (a file of
// the name that shows up meanwhile is not replaced either). Returns false, with the reason in words for
// the user in duvod, when it cannot; z is then as it was.
bool PrejmenovatSoubor(const QString& z, const QString& na, QString* duvod = nullptr);
