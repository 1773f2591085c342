#pragma once

#include <QString>
#include <QStringView>

// A sort key for Czech alphabetical order, so that names compare by their keys' UTF-16 units (QString's
// own operator<): what ICU's Czech collation does with numbers compared by value, without loading ICU's
// collation data (about 2 MiB of memory in a program that sorts a few hundred names).
//
// Three levels, as in the Unicode collation algorithm: the letters ("ch" after "h", "č" after "c", "ř",
// "š" and "ž" likewise, every other diacritic mark left out), then the marks (none before acute, caron,
// ring and the rest), then letter case (lower before upper). Spaces come before punctuation, punctuation
// before other signs, signs before numbers, numbers (by value, leading zeros ignored) before letters,
// Latin letters before those of other scripts. Names whose keys are equal (they differ in leading zeros or
// in characters the order ignores) are left to the caller.
QString KlicCeskehoRazeni(QStringView text);
