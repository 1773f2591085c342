#include "media/Dekoder.h"

#include "common/Chyba.h"
#include "media/HlavickaMp3.h"

#include <QByteArray>

#include <algorithm>
#include <cstring>
#include <mpg123.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray PrecistOd(int fd, qint64 od, qint64 bajtu) {
    QByteArray data(qsizetype(std::max<qint64>(0, bajtu)), Qt::Uninitialized);
    const ssize_t precteno = data.isEmpty() ? 0 : ::pread(fd, data.data(), size_t(data.size()), off_t(od));
    data.truncate(qsizetype(std::max<ssize_t>(0, precteno)));
    return data;
}

// The claims of every frame that libmpg123 may take for the first one, checked behind every ID3v2 tag at
// the start of the file (each tag's header says how long it is, so a cover picture of any size is stepped
// over unread), through the rest of the file a megabyte at a time: libmpg123 walks any number of bytes
// that look like frames (free-format headers) before the frame it takes first, so no window is enough.
bool InfoRamecSouboruVerohodny(int fd) {
    struct stat stav {};
    if (::fstat(fd, &stav) != 0)
        return false;
    const qint64 velikost = stav.st_size;
    qint64 od = 0;
    while (od < velikost) {
        const qint64 znacka = DelkaZnackyId3v2(PrecistOd(fd, od, HlavickaId3v2));
        if (znacka == 0)
            break;
        od += znacka;
    }
    constexpr qint64 Kus = 1024 * 1024;
    // A frame's header and its claims reach this far past where the frame begins.
    constexpr qint64 Presah = 2 * NejdelsiRamec;
    for (; od < velikost; od += Kus) {
        if (!InfoRamecVerohodny(PrecistOd(fd, od, qMin(velikost - od, Kus + Presah)), velikost - od))
            return false;
    }
    return true;
}

// A file that holds no sound but begins as an MP3 file does, with an ID3 tag or a Layer III frame, is a
// damaged one rather than another kind of file.
bool ZacinaJakoMp3(int fd) {
    char zacatek[4] = {};
    if (::pread(fd, zacatek, sizeof zacatek, 0) != qsizetype(sizeof zacatek))
        return false;
    const QByteArrayView bajty(zacatek, sizeof zacatek);
    return bajty.startsWith("ID3") || NejmensiRamecBajtu(bajty) > 0;
}

} // namespace

// The file as libmpg123 reads it, through a buffer: it reads a few bytes at a time while it looks for a
// frame, and a system call for each would make a file of junk that looks like frames take seconds.
struct TCteniSouboru {
    static constexpr qsizetype Velikost = 64 * 1024;

    int Fd = -1;
    off_t Pozice = 0;
    QByteArray Buffer;
    off_t BufferOd = 0;

    static mpg123_ssize_t Cist(void* ja, void* data, size_t kolik) {
        return static_cast<TCteniSouboru*>(ja)->Precist(static_cast<char*>(data), kolik);
    }
    static off_t Posunout(void* ja, off_t kam, int odkud) {
        return static_cast<TCteniSouboru*>(ja)->Presunout(kam, odkud);
    }

    mpg123_ssize_t Precist(char* data, size_t kolik) {
        const bool vBufferu = Pozice >= BufferOd && Pozice < BufferOd + Buffer.size();
        if (!vBufferu) {
            // More than the buffer holds goes straight into data.
            if (qsizetype(kolik) >= Velikost) {
                const ssize_t precteno = ::pread(Fd, data, kolik, Pozice);
                if (precteno > 0)
                    Pozice += precteno;
                return precteno;
            }
            Buffer.resize(Velikost);
            const ssize_t precteno = ::pread(Fd, Buffer.data(), size_t(Velikost), Pozice);
            if (precteno < 0) {
                Buffer.clear();
                return precteno;
            }
            Buffer.truncate(precteno);
            BufferOd = Pozice;
            if (precteno == 0)
                return 0;
        }
        const qsizetype od = qsizetype(Pozice - BufferOd);
        const size_t dano = std::min(kolik, size_t(Buffer.size() - od));
        std::memcpy(data, Buffer.constData() + od, dano);
        Pozice += off_t(dano);
        return mpg123_ssize_t(dano);
    }

    off_t Presunout(off_t kam, int odkud) {
        off_t zaklad = 0;
        if (odkud == SEEK_CUR) {
            zaklad = Pozice;
        } else if (odkud == SEEK_END) {
            struct stat stav {};
            if (::fstat(Fd, &stav) != 0)
                return -1;
            zaklad = stav.st_size;
        } else if (odkud != SEEK_SET) {
            return -1;
        }
        if (zaklad + kam < 0)
            return -1;
        Pozice = zaklad + kam;
        return Pozice;
    }
};

TDekoder::TDekoder(const QString& soubor) {
    static std::once_flag inicializace;
    std::call_once(inicializace, [] { mpg123_init(); });

    m_fd = OtevritSouborSkladby(soubor);

    const auto selhat = [this, &soubor](const QString& proc, const QString& veta) {
        mpg123_delete(m_mh);
        ::close(m_fd);
        return ChybaOtevreniSkladby(soubor, proc, veta);
    };
    int chyba = MPG123_OK;
    m_mh = mpg123_new(nullptr, &chyba);
    if (!m_mh)
        throw selhat(QStringLiteral("dekodér MP3 nelze spustit."),
                     QStringLiteral("Dekodér MP3 nelze spustit."));
    // MPG123_ADD_FLAGS keeps the default flags, gapless decoding among them: the encoder's delay and
    // padding are cut off, so a song lasts exactly as long as its source. A header that claims more than
    // the file holds is decoded as a plain frame instead.
    // Tags are skipped unread: nothing here shows them, and a cover picture of megabytes would be read into
    // memory at every open.
    mpg123_param(m_mh, MPG123_ADD_FLAGS,
                 MPG123_QUIET | MPG123_SKIP_ID3V2 |
                     (InfoRamecSouboruVerohodny(m_fd) ? 0 : MPG123_IGNORE_INFOFRAME),
                 0);
    // One output format for every file: mono is doubled, other rates are resampled by libmpg123.
    mpg123_format_none(m_mh);
    mpg123_format(m_mh, Vzorkovani, MPG123_STEREO, MPG123_ENC_SIGNED_16);

    m_cteni = std::make_unique<TCteniSouboru>();
    m_cteni->Fd = m_fd;
    if (mpg123_replace_reader_handle(m_mh, &TCteniSouboru::Cist, &TCteniSouboru::Posunout, nullptr) !=
            MPG123_OK ||
        mpg123_open_handle(m_mh, m_cteni.get()) != MPG123_OK)
        throw selhat(QStringLiteral("nelze ho číst."), QStringLiteral("Soubor nelze číst."));
    long vzorkovani = 0;
    int kanalu = 0;
    int kodovani = 0;
    // Finding no first frame is how libmpg123 tells that a file holds no MPEG audio.
    const bool jeZvuk = mpg123_getformat(m_mh, &vzorkovani, &kanalu, &kodovani) == MPG123_OK &&
                        vzorkovani == Vzorkovani && kanalu == Kanalu && mpg123_scan(m_mh) == MPG123_OK;
    const off_t delka = jeZvuk ? mpg123_length(m_mh) : 0;
    if (delka <= 0) {
        if (ZacinaJakoMp3(m_fd))
            throw selhat(QStringLiteral("je poškozený."), QStringLiteral("Soubor je poškozený."));
        throw selhat(QStringLiteral("neobsahuje zvuk MP3."), QStringLiteral("Soubor neobsahuje zvuk MP3."));
    }
    m_delkaVzorku = delka;
}

TDekoder::~TDekoder() {
    mpg123_delete(m_mh);
    ::close(m_fd);
}

qint64 TDekoder::Cist(char* data, qint64 maxBajtu) {
    qint64 zapsano = 0;
    const qint64 chci = qMin(maxBajtu - maxBajtu % BajtuNaVzorek, (m_delkaVzorku - m_vzorek) * BajtuNaVzorek);
    while (zapsano < chci && !m_naKonci) {
        size_t hotovo = 0;
        const int vysledek = mpg123_read(m_mh, reinterpret_cast<unsigned char*>(data + zapsano),
                                         size_t(chci - zapsano), &hotovo);
        zapsano += qint64(hotovo);
        if (hotovo == 0 && vysledek != MPG123_NEW_FORMAT)
            m_naKonci = true;
    }
    m_vzorek += zapsano / BajtuNaVzorek;
    // The decoder gave out before the scan's length: the song is as long as what it gave.
    if (m_naKonci && m_vzorek < m_delkaVzorku)
        m_delkaVzorku = m_vzorek;
    return zapsano;
}

void TDekoder::Posunout(qint64 vzorek) {
    const off_t kam = mpg123_seek(m_mh, off_t(qBound<qint64>(0, vzorek, m_delkaVzorku)), SEEK_SET);
    // libmpg123 may report a place past the end of a damaged file.
    m_vzorek = qBound<qint64>(0, kam >= 0 ? qint64(kam) : 0, m_delkaVzorku);
    m_naKonci = m_vzorek >= m_delkaVzorku;
}
