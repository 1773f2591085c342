#pragma once

#include <QByteArrayView>

// Runs the timed-lyrics code on any bytes as the player does: reads them as a lyrics file, asks the
// course of the lyrics about every moment that matters, taps every line, shifts the timing, rewrites
// the file and reads it back. Aborts the process when a rule that holds for every file is broken: the
// course answers out of range, a rewrite without changes changes a byte, or the rewritten file does not
// read back to the times of the session. Needs no QApplication; a fuzzer calls it on every input.
void ProveritCasovanyText(QByteArrayView data);
