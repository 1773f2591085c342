/*
 * Converts sample counts to milliseconds and opens song files, turning each refusal into an
 * exception that words the reason twice.
 */
#include "media/Zdroj.h"

#include "common/Soubory.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>

qint64 TZdrojZvuku::VzorkyNaMs(qint64 vzorky, qint64 delkaVzorku) {
    // Positions past the end are held to the length. With a length of 44129 samples (1000.66 ms),
    // the end gives 1001, while sample 44128 is cut to 1000.
    if (vzorky >= delkaVzorku)
        return std::llround(delkaVzorku * 1000.0 / Vzorkovani);
    return vzorky * 1000 / Vzorkovani;
}

TChyba ChybaOtevreniSkladby(const QString& soubor, const QString& proc, const QString& duvod) {
    return TChyba(QStringLiteral("Soubor „%1“ nelze otevřít: %2").arg(QDir::toNativeSeparators(soubor), proc),
                  duvod);
}

int OtevritSouborSkladby(const QString& soubor) {
    const QFileInfo info(soubor);
    if (!info.exists())
        throw ChybaOtevreniSkladby(soubor, QStringLiteral("neexistuje."),
                                   QStringLiteral("Soubor neexistuje."));
    if (info.isDir())
        throw ChybaOtevreniSkladby(soubor, QStringLiteral("je to složka."),
                                   QStringLiteral("Je to složka, ne soubor."));
    QString duvod;
    const int fd = OtevritBeznySoubor(soubor, &duvod);
    // The file may change after the checks above, so a failed open still gives its own reason.
    if (fd < 0)
        throw ChybaOtevreniSkladby(soubor, duvod + u'.', QStringLiteral("Soubor nelze číst: %1.").arg(duvod));
    return fd;
}
