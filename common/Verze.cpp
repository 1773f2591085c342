#include "common/Verze.h"

#include "common/Sestaveni.h"

QString FormatovatVerzi(const QVersionNumber& verze) {
    if (verze.isNull())
        return {};
    return QStringLiteral("%1.%2").arg(verze.majorVersion()).arg(verze.minorVersion());
}

QString ZjistitVerzi() {
    return FormatovatVerzi(QVersionNumber({Sestaveni::VerzeHlavni, Sestaveni::VerzeVedlejsi,
                                           Sestaveni::VerzeVydani, Sestaveni::VerzeSestaveni}));
}
