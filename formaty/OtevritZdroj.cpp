#include "formaty/OtevritZdroj.h"

#include "common/Skladby.h"
#include "formaty/ZdrojFfmpeg.h"
#include "media/Dekoder.h"

std::unique_ptr<TZdrojZvuku> OtevritZdroj(const QString& soubor) {
    if (JeJinyFormat(soubor))
        return std::make_unique<TZdrojFfmpeg>(soubor);
    return std::make_unique<TDekoder>(soubor);
}
