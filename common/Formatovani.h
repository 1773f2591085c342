#pragma once

#include <QChar>
#include <QString>

// pocet copies of the character; empty when pocet is 0 or less.
QString RetezecZnaku(QChar znak, int pocet);

// Whole seconds as "h:mm:ss". Times of a day or more wrap around (86400 gives "0:00:00"); a negative
// time keeps its sign in every part, as truncating division gives it ("-1:-01:-01" for -3661).
QString FormatCasu(int sekundy);
