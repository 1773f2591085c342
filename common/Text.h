#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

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

// UTF-16 as Windows editors save "Unicode", told by its byte-order mark alone (a UTF-16 file without
// one is not told from other bytes). Lyrics are read in it; other files are not.
enum class TPoradiUtf16 { Zadne, LittleEndian, BigEndian };
TPoradiUtf16 RozpoznatUtf16(QByteArrayView data);
// The code units after the mark as they stand, an unpaired surrogate too, so that BajtyUtf16 gives the
// same bytes back; an odd last byte is left out.
QString JednotkyUtf16(QByteArrayView data, TPoradiUtf16 poradi);
// Code units as bytes in that order, without a mark.
QByteArray BajtyUtf16(QStringView jednotky, TPoradiUtf16 poradi);

// A lyrics file as it is shown: decoded as above, up to its first NUL character, with every kind of
// line end (CR LF, LF, CR) made a line break. UTF-16 with its mark is read as such, up to its first NUL
// character (two zero bytes in place).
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
