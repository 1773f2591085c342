#pragma once

#include <QString>
#include <QVersionNumber>

// A four-part version (major.minor.release.build) as "major.minor"; empty when no version is known.
QString FormatovatVerzi(const QVersionNumber& verze);

// The product version compiled into this build (the CMake project version) as "major.minor".
QString ZjistitVerzi();
