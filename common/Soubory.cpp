#include "common/Soubory.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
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

QString PopisChybyZapisu(int cislo) {
    switch (cislo) {
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("složka neexistuje");
    case EACCES:
    case EPERM:
        return QStringLiteral("chybí oprávnění k zápisu");
    case EROFS:
        return QStringLiteral("disk je jen pro čtení");
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("na disku není místo");
    default:
        return PopisChyby(cislo);
    }
}

void NastavitDuvod(QString* duvod, const QString& text) {
    if (duvod)
        *duvod = text;
}

const QString ZnackaDocasneho = QStringLiteral(".kalvora-");
constexpr int DelkaNahody = 6;

class TDeskriptor {
public:
    explicit TDeskriptor(int fd = -1) : m_fd(fd) {}
    ~TDeskriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    TDeskriptor(const TDeskriptor&) = delete;
    TDeskriptor& operator=(const TDeskriptor&) = delete;
    int operator*() const { return m_fd; }

private:
    int m_fd;
};

QByteArray Jmeno(const QString& cesta) {
    return QFile::encodeName(cesta);
}

bool ZapsatOd(int fd, const QByteArray& data) {
    qsizetype hotovo = 0;
    while (hotovo < data.size()) {
        const ssize_t n =
            ::pwrite(fd, data.constData() + hotovo, size_t(data.size() - hotovo), off_t(hotovo));
        if (n < 0 && errno != EINTR)
            return false;
        if (n > 0)
            hotovo += n;
    }
    return true;
}

bool PrecistOd(int fd, QByteArray& data, qsizetype velikost) {
    data.resize(velikost);
    qsizetype hotovo = 0;
    while (hotovo < velikost) {
        const ssize_t n = ::pread(fd, data.data() + hotovo, size_t(velikost - hotovo), off_t(hotovo));
        if (n < 0 && errno != EINTR)
            return false;
        if (n == 0)
            break;
        if (n > 0)
            hotovo += n;
    }
    data.resize(hotovo);
    return true;
}

// A write holds a lock on its temporary file until it is renamed; a file that nobody holds any more was
// left by a write that was killed. The lock goes with the process, so a crash never keeps it.
void OdstranitNedokoncene(const QString& slozka, const QString& nazev) {
    QDirIterator polozky(slozka, QDir::Files | QDir::Hidden | QDir::System);
    while (polozky.hasNext()) {
        polozky.next();
        if (!JeDocasnySoubor(polozky.fileName(), nazev))
            continue;
        const QByteArray cesta = Jmeno(polozky.filePath());
        const TDeskriptor fd(
            ::open(cesta.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
        struct stat otevreny {};
        struct stat jmenem {};
        if (*fd >= 0 && ::fstat(*fd, &otevreny) == 0 && S_ISREG(otevreny.st_mode) &&
            ::flock(*fd, LOCK_EX | LOCK_NB) == 0 && ::lstat(cesta.constData(), &jmenem) == 0 &&
            jmenem.st_ino == otevreny.st_ino && jmenem.st_dev == otevreny.st_dev)
            ::unlink(cesta.constData());
    }
}

// A new temporary file beside the target, locked; -1 with errno set when the folder refuses it.
int VytvoritDocasny(const QString& slozka, const QString& nazev, QString& cesta) {
    static const char znaky[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int pokus = 0; pokus < 100; ++pokus) {
        QString nahoda(DelkaNahody, u'x');
        for (QChar& znak : nahoda)
            znak = QLatin1Char(znaky[QRandomGenerator::global()->bounded(int(sizeof znaky - 1))]);
        const QString kandidat = slozka + u'/' + u'.' + nazev + ZnackaDocasneho + nahoda;
        const int fd =
            ::open(Jmeno(kandidat).constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return -1;
        }
        // Another save's clean-up may have found it in the moment before the lock; then it is gone.
        struct stat stav {};
        if (::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &stav) == 0 && stav.st_nlink > 0) {
            cesta = kandidat;
            return fd;
        }
        ::close(fd);
    }
    errno = EEXIST;
    return -1;
}

// The new file gets the old one's owner and group where the process may give them: root always; anyone
// else the group when he is one of its members, never another user's ownership. What it may not give
// stays its own, and the save goes on.
void PrevzitVlastnika(int fd, const struct stat& stary) {
    if (stary.st_uid == ::geteuid() && stary.st_gid == ::getegid())
        return;
    if (::fchown(fd, stary.st_uid, stary.st_gid) == 0 || ::fchown(fd, uid_t(-1), stary.st_gid) == 0)
        return;
    // Neither: the new file stays the writer's, with the old mode.
}

// For a file in a folder that takes no new files. The old content is put back when a write fails, and
// space is reserved first, so a full disk stops the write before it begins.
bool ZapsatNaMiste(const QString& cesta, const QByteArray& data, QString* chyba) {
    const TDeskriptor fd(::open(Jmeno(cesta).constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    struct stat stav {};
    QByteArray stary;
    if (*fd < 0 || ::fstat(*fd, &stav) != 0 || !S_ISREG(stav.st_mode) ||
        !PrecistOd(*fd, stary, stav.st_size)) {
        NastavitDuvod(chyba, *fd >= 0 && !S_ISREG(stav.st_mode) ? QStringLiteral("není to obyčejný soubor")
                                                                : PopisChybyZapisu(errno));
        return false;
    }
    if (data.size() > stary.size()) {
        const int vysledek = ::posix_fallocate(*fd, 0, off_t(data.size()));
        if (vysledek != 0 && vysledek != EOPNOTSUPP && vysledek != EINVAL) {
            NastavitDuvod(chyba, PopisChybyZapisu(vysledek));
            return false;
        }
    }
    if (ZapsatOd(*fd, data) && ::ftruncate(*fd, off_t(data.size())) == 0 && ::fsync(*fd) == 0)
        return true;
    const int cislo = errno;
    if (ZapsatOd(*fd, stary) && ::ftruncate(*fd, off_t(stary.size())) == 0)
        ::fsync(*fd);
    NastavitDuvod(chyba, PopisChybyZapisu(cislo));
    return false;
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

bool JeDocasnySoubor(const QString& jmeno, const QString& nazev) {
    const qsizetype zacatek = 1 + nazev.size() + ZnackaDocasneho.size();
    return jmeno.size() == zacatek + DelkaNahody && jmeno.startsWith(u'.') &&
           QStringView(jmeno).sliced(1, nazev.size()) == nazev &&
           QStringView(jmeno).sliced(1 + nazev.size(), ZnackaDocasneho.size()) == ZnackaDocasneho;
}

bool ZapsatCelySoubor(const QString& cesta, const QByteArray& data, QString* chyba) {
    // Through a symbolic link, the file it names is the one replaced.
    QString cil = cesta;
    const QFileInfo odkaz(cesta);
    if (odkaz.isSymLink())
        cil = odkaz.exists() ? odkaz.canonicalFilePath() : odkaz.symLinkTarget();
    const QFileInfo info(cil);
    const QString slozka = info.absolutePath();
    const QString nazev = info.fileName();

    struct stat stary {};
    const bool existuje = ::stat(Jmeno(cil).constData(), &stary) == 0;
    if (existuje && !S_ISREG(stary.st_mode)) {
        NastavitDuvod(chyba, S_ISDIR(stary.st_mode) ? PopisChyby(EISDIR)
                                                    : QStringLiteral("není to obyčejný soubor"));
        return false;
    }

    // A file with other names (hard links) keeps its one inode, so that every name shows the new text: a
    // rename would give this name a new file and leave the old text under the others.
    if (existuje && stary.st_nlink > 1)
        return ZapsatNaMiste(cil, data, chyba);

    OdstranitNedokoncene(slozka, nazev);
    QString docasny;
    const TDeskriptor fd(VytvoritDocasny(slozka, nazev, docasny));
    if (*fd < 0) {
        const int cislo = errno;
        if (existuje && (cislo == EACCES || cislo == EPERM) && ::access(Jmeno(cil).constData(), W_OK) == 0)
            return ZapsatNaMiste(cil, data, chyba);
        NastavitDuvod(chyba, PopisChybyZapisu(cislo));
        return false;
    }
    const QByteArray jmenoDocasneho = Jmeno(docasny);
    if (existuje)
        PrevzitVlastnika(*fd, stary);
    // The mode after the owner: a change of owner clears the set-user and set-group bits.
    if ((!existuje || ::fchmod(*fd, stary.st_mode & 07777) == 0) && ZapsatOd(*fd, data) &&
        ::fsync(*fd) == 0 && ::rename(jmenoDocasneho.constData(), Jmeno(cil).constData()) == 0) {
        // The new name itself reaches the disk only with the folder.
        const TDeskriptor slozkaFd(::open(Jmeno(slozka).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (*slozkaFd >= 0)
            ::fsync(*slozkaFd);
        return true;
    }
    const int cislo = errno;
    ::unlink(jmenoDocasneho.constData());
    NastavitDuvod(chyba, PopisChybyZapisu(cislo));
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

std::optional<QByteArray> PrecistBeznySoubor(const QString& cesta, QString* duvod, qint64 nejviceBajtu,
                                             qint64* velikost) {
    const int fd = OtevritBeznySoubor(cesta, duvod);
    if (fd < 0)
        return std::nullopt;
    QFile soubor;
    if (!soubor.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        NastavitDuvod(duvod, soubor.errorString());
        return std::nullopt;
    }
    const auto prilisVelky = [&](qint64 bajtu) {
        if (velikost)
            *velikost = bajtu;
        NastavitDuvod(duvod, QStringLiteral("soubor je příliš velký"));
        return std::nullopt;
    };
    if (nejviceBajtu >= 0 && soubor.size() > nejviceBajtu)
        return prilisVelky(soubor.size());
    // A file that grows while it is read is still read no further than the limit.
    QByteArray data = nejviceBajtu >= 0 ? soubor.read(nejviceBajtu + 1) : soubor.readAll();
    if (nejviceBajtu >= 0 && data.size() > nejviceBajtu)
        return prilisVelky(std::max(soubor.size(), qint64(data.size())));
    if (soubor.error() != QFileDevice::NoError) {
        NastavitDuvod(duvod, soubor.errorString());
        return std::nullopt;
    }
    return data;
}

bool PrejmenovatSoubor(const QString& z, const QString& na, QString* duvod) {
    const QByteArray odkud = Jmeno(z);
    const QByteArray kam = Jmeno(na);
    int vysledek = ::renameat2(AT_FDCWD, odkud.constData(), AT_FDCWD, kam.constData(), RENAME_NOREPLACE);
    // A file system that cannot refuse to replace: the check and the rename are then two steps.
    if (vysledek != 0 && errno == EINVAL) {
        struct stat stav {};
        if (::lstat(kam.constData(), &stav) == 0)
            errno = EEXIST;
        else
            vysledek = ::rename(odkud.constData(), kam.constData());
    }
    if (vysledek == 0)
        return true;
    switch (errno) {
    case EEXIST:
    case ENOTEMPTY:
        NastavitDuvod(duvod, QStringLiteral("soubor toho jména už existuje"));
        break;
    case ENAMETOOLONG:
        NastavitDuvod(duvod, QStringLiteral("název je příliš dlouhý"));
        break;
    case EBUSY:
        NastavitDuvod(duvod, QStringLiteral("soubor je právě používán"));
        break;
    default:
        NastavitDuvod(duvod, PopisChybyZapisu(errno));
    }
    return false;
}
