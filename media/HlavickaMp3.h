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

// False when any Xing/Info header in zacatek (the first bytes of a file of velikost bytes) claims more
// frames than the rest of the file can hold at the smallest frame size of its format, or an encoder delay
// and padding longer than the frames it claims. A byte count larger than the file is not held against a
// header: a cut-off file keeps the header of the whole one, and the length comes from a scan anyway.
bool InfoRamecVerohodny(QByteArrayView zacatek, qint64 velikost);
