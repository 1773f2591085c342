// What the program finds in kalvora-ffmpeg.so when it loads it.

#include "formaty/OtevritZdroj.h"
#include "formaty/ffmpeg/ZdrojFfmpeg.h"

extern "C" __attribute__((visibility("default"))) TZdrojZvuku*
kalvora_otevrit_jiny_format(const QString& soubor) {
    return new TZdrojFfmpeg(soubor);
}
