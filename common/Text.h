#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// How a text file was stored, so that a rewritten file keeps its encoding.
enum class TKodovani { Utf8, Utf8SBom, Windows1250 };

// A UTF-8 byte-order mark is dropped; valid UTF-8 is read as UTF-8; anything else as Windows-1250,
// the code page of files made on Czech Windows.
QString DekodovatText(const QByteArray& data, TKodovani* kodovani = nullptr);
TKodovani RozpoznatKodovani(const QByteArray& data);
QString DekodovatText(const QByteArray& data, TKodovani kodovani);

// Encodes the text; returns false (and leaves vysledek alone) when a character cannot be stored in
// that encoding.
bool ZakodovatText(const QString& text, TKodovani kodovani, QByteArray& vysledek);

// A lyrics file as it is shown: decoded as above, up to its first NUL character, with every kind of
// line end (CR LF, LF, CR) made a line break.
QString TextPisne(const QByteArray& data);

// No song's lyrics come near this; a larger file is not read, so that it takes neither minutes nor
// gigabytes.
constexpr qint64 NejvetsiTextPisne = 4 * 1024 * 1024;

// The lyrics file as the player shows it (found as NajitSoubor finds it): its text; for a missing file
// "Soubor s texty nebyl nalezen." and the path in parentheses on the next line; for a file that is there
// but cannot be read (no permission, a folder, a FIFO) a note that says so, with the path and the reason;
// for a file larger than NejvetsiTextPisne "Soubor s texty je příliš velký (… MB)." and the path.
// When data is given, it gets the file's bytes when the file could be read, and nothing otherwise.
QString NacistTextPisne(const QString& cesta, std::optional<QByteArray>* data = nullptr);
