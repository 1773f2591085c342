// Compiled into a test that plays songs in other formats than MP3: it links their source itself, as the
// program loads it from its module.

#include "formaty/OtevritZdroj.h"
#include "formaty/ffmpeg/ZdrojFfmpeg.h"

namespace {

const bool zaregistrovano = [] {
    NastavitJineFormaty([](const QString& soubor) -> TZdrojZvuku* { return new TZdrojFfmpeg(soubor); });
    return true;
}();

} // namespace
