#include "common/Otevrit.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace {

QUrl AdresaProPlochu(const QString& soubor) {
    const QUrl adresa(soubor, QUrl::StrictMode);
    // A one-letter scheme is a Windows drive ("C:/..."), and an existing file wins over a name that
    // merely looks like an address.
    if (adresa.isValid() && adresa.scheme().size() > 1 && !QFileInfo::exists(soubor))
        return adresa;
    return QUrl::fromLocalFile(QDir::current().absoluteFilePath(soubor));
}

} // namespace

bool Otevrit(const QString& soubor, const QString& parametry) {
    if (soubor.isEmpty())
        return false;
    if (!parametry.isEmpty())
        return QProcess::startDetached(soubor, {parametry});
    return QDesktopServices::openUrl(AdresaProPlochu(soubor));
}
