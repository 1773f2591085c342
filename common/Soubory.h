#pragma once

#include <QString>

// Song files are named song name + ".mp3" / ".txt", but on a file system that tells letter case apart
// the extension may be stored as ".MP3", ".Txt", ...  The exact name wins; otherwise the first file, in a
// fixed order of the letter-case variants, whose name is the same stem with the extension in another
// case. Returns the exact path when no such file exists.
QString NajitSoubor(const QString& cesta);

// An empty path is no folder (it would otherwise stand for the current folder).
bool SlozkaExistuje(const QString& cesta);
