#pragma once

// libpulse is opened when the sound output first calls it, not by the loader at the program's start:
// with libpulsecommon and libsndfile's codecs it brings ten libraries, whose loading the main window
// would wait for. This library defines the functions of libpulse that the output calls; the first call
// of any finds them all in libpulse.so.0.

// Opens the library of that name, or throws TChyba with a Czech message that names it and the package to
// install. A function missing from libpulse is told likewise at the first call.
void* OtevritKnihovnuPulse(const char* jmeno);
