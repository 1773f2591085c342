#pragma once

#include <QByteArrayView>
#include <QtGlobal>

// The Xing/Info header of an MP3 file (with the LAME tag behind it) tells the frame count and the
// encoder's delay and padding. libmpg123 believes it, and with resampling it spends time in proportion
// to the frame count claimed, however small the file: a few hundred bytes that claim four billion frames
// take a minute to open. A claim is believable only when the file can hold it.

// The smallest number of bytes that a Layer III frame with this four-byte header can take (0 for no
// valid Layer III header), and the samples it decodes to at its own rate.
int NejmensiRamecBajtu(QByteArrayView hlavicka);
int VzorkuVRamci(QByteArrayView hlavicka);

// The bytes an ID3v2 tag takes, its header and footer included, when hlavicka (at least 10 bytes) begins
// with a tag's header; 0 when it does not. libmpg123 skips such tags before it looks for the first frame,
// however many stand in a row, and a cover picture makes one of megabytes.
qint64 DelkaZnackyId3v2(QByteArrayView hlavicka);
constexpr int HlavickaId3v2 = 10;

// No Layer III frame is longer (MPEG-1 at 320 kb/s and 32 kHz takes 1441 bytes; free format stays within
// libmpg123's own frame buffer of 3456).
constexpr int NejdelsiRamec = 4096;

// False when any Xing/Info header in zacatek (the first bytes of a file of velikost bytes) claims more
// frames than the rest of the file can hold at the smallest frame size of its format, or an encoder delay
// and padding longer than the frames it claims. A byte count larger than the file is not held against a
// header: a cut-off file keeps the header of the whole one, and the length comes from a scan anyway.
bool InfoRamecVerohodny(QByteArrayView zacatek, qint64 velikost);
