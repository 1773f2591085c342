#include "common/Soubory.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool JeSoubor(const QString& cesta) {
    const QFileInfo info(cesta);
    return info.exists() && !info.isDir();
}

QString PopisChyby(int cislo) {
    switch (cislo) {
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("soubor neexistuje");
    case EACCES:
    case EPERM:
        return QStringLiteral("chybí oprávnění ke čtení");
    case EISDIR:
        return QStringLiteral("je to složka");
    default:
        return QString::fromLocal8Bit(std::strerror(cislo));
    }
}

void NastavitDuvod(QString* duvod, const QString& text) {
    if (duvod)
        *duvod = text;
}

} // namespace

QString NajitSoubor(const QString& cesta) {
    if (JeSoubor(cesta))
        return cesta;
    const qsizetype tecka = cesta.lastIndexOf(u'.');
    const qsizetype lomitko = cesta.lastIndexOf(u'/');
    if (tecka < 0 || tecka < lomitko)
        return cesta;

    // Positions of the extension's letters; each one is tried in both cases (2^n names, n is 3 here).
    QList<qsizetype> pismena;
    for (qsizetype i = tecka + 1; i < cesta.size(); ++i)
        if (cesta[i].toLower() != cesta[i].toUpper())
            pismena.append(i);
    if (pismena.size() > 8)
        return cesta;

    QString varianta = cesta;
    for (quint32 maska = 0; maska < (1u << pismena.size()); ++maska) {
        for (qsizetype j = 0; j < pismena.size(); ++j) {
            const QChar znak = cesta[pismena[j]];
            varianta[pismena[j]] = (maska & (1u << j)) ? znak.toUpper() : znak.toLower();
        }
        if (varianta != cesta && JeSoubor(varianta))
            return varianta;
    }
    return cesta;
}

bool SlozkaExistuje(const QString& cesta) {
    return !cesta.isEmpty() && QFileInfo(cesta).isDir();
}

bool ZapsatCelySoubor(const QString& cesta, const QByteArray& data, QString* chyba) {
    QSaveFile soubor(cesta);
    if (soubor.open(QIODevice::WriteOnly) && soubor.write(data) == data.size() && soubor.commit())
        return true;
    if (chyba)
        *chyba = soubor.errorString();
    return false;
}

int OtevritBeznySoubor(const QString& cesta, QString* duvod) {
    // O_NONBLOCK only for the open itself: opening a FIFO for reading would otherwise wait for a writer.
    const int fd = ::open(QFile::encodeName(cesta).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        NastavitDuvod(duvod, PopisChyby(errno));
        return -1;
    }
    struct stat stav {};
    if (::fstat(fd, &stav) != 0 || !S_ISREG(stav.st_mode)) {
        const int cislo = errno;
        ::close(fd);
        NastavitDuvod(duvod, S_ISDIR(stav.st_mode)   ? PopisChyby(EISDIR)
                             : S_ISREG(stav.st_mode) ? PopisChyby(cislo)
                                                     : QStringLiteral("není to obyčejný soubor"));
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

std::optional<QByteArray> PrecistBeznySoubor(const QString& cesta, QString* duvod) {
    const int fd = OtevritBeznySoubor(cesta, duvod);
    if (fd < 0)
        return std::nullopt;
    QFile soubor;
    if (!soubor.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        NastavitDuvod(duvod, soubor.errorString());
        return std::nullopt;
    }
    QByteArray data = soubor.readAll();
    if (soubor.error() != QFileDevice::NoError) {
        NastavitDuvod(duvod, soubor.errorString());
        return std::nullopt;
    }
    return data;
}
