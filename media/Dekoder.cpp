#include "media/Dekoder.h"

#include "common/Chyba.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <mpg123.h>
#include <mutex>

namespace {

QString Popis(const QString& soubor, const QString& duvod) {
    return QStringLiteral("Soubor „%1“ nelze otevřít: %2").arg(QDir::toNativeSeparators(soubor), duvod);
}

} // namespace

TDekoder::TDekoder(const QString& soubor) {
    static std::once_flag inicializace;
    std::call_once(inicializace, [] { mpg123_init(); });

    const QFileInfo info(soubor);
    if (!info.exists())
        throw TChyba(Popis(soubor, QStringLiteral("neexistuje.")));
    if (info.isDir())
        throw TChyba(Popis(soubor, QStringLiteral("je to složka.")));

    int chyba = MPG123_OK;
    m_mh = mpg123_new(nullptr, &chyba);
    if (!m_mh)
        throw TChyba(Popis(soubor, QStringLiteral("dekodér MP3 nelze spustit.")));
    // MPG123_ADD_FLAGS keeps the default flags, gapless decoding among them: the encoder's delay and
    // padding are cut off, so a song lasts exactly as long as its source.
    mpg123_param(m_mh, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    // One output format for every file: mono is doubled, other rates are resampled by libmpg123.
    mpg123_format_none(m_mh);
    mpg123_format(m_mh, Vzorkovani, MPG123_STEREO, MPG123_ENC_SIGNED_16);

    if (mpg123_open(m_mh, QFile::encodeName(soubor).constData()) != MPG123_OK) {
        mpg123_delete(m_mh);
        throw TChyba(Popis(soubor, QStringLiteral("nelze ho číst.")));
    }
    long vzorkovani = 0;
    int kanalu = 0;
    int kodovani = 0;
    // Finding no first frame is how libmpg123 tells that a file holds no MPEG audio.
    const bool jeZvuk = mpg123_getformat(m_mh, &vzorkovani, &kanalu, &kodovani) == MPG123_OK &&
                        vzorkovani == Vzorkovani && kanalu == Kanalu && mpg123_scan(m_mh) == MPG123_OK;
    const off_t delka = jeZvuk ? mpg123_length(m_mh) : 0;
    if (delka <= 0) {
        mpg123_delete(m_mh);
        throw TChyba(Popis(soubor, QStringLiteral("neobsahuje zvuk MP3.")));
    }
    m_delkaVzorku = delka;
}

TDekoder::~TDekoder() {
    mpg123_delete(m_mh);
}

qint64 TDekoder::VzorkyNaMs(qint64 vzorky, qint64 delkaVzorku) {
    if (vzorky >= delkaVzorku)
        return std::llround(delkaVzorku * 1000.0 / Vzorkovani);
    return vzorky * 1000 / Vzorkovani;
}

qint64 TDekoder::Cist(char* data, qint64 maxBajtu) {
    qint64 zapsano = 0;
    const qint64 chci = maxBajtu - maxBajtu % BajtuNaVzorek;
    while (zapsano < chci && !m_naKonci) {
        size_t hotovo = 0;
        const int vysledek = mpg123_read(m_mh, reinterpret_cast<unsigned char*>(data + zapsano),
                                         size_t(chci - zapsano), &hotovo);
        zapsano += qint64(hotovo);
        if (hotovo == 0 && vysledek != MPG123_NEW_FORMAT)
            m_naKonci = true;
    }
    m_vzorek += zapsano / BajtuNaVzorek;
    return zapsano;
}

void TDekoder::Posunout(qint64 vzorek) {
    const off_t kam = mpg123_seek(m_mh, off_t(qBound<qint64>(0, vzorek, m_delkaVzorku)), SEEK_SET);
    m_vzorek = kam >= 0 ? qint64(kam) : 0;
    m_naKonci = m_vzorek >= m_delkaVzorku;
}
