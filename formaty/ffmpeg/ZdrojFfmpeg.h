#pragma once

#include "media/Zdroj.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <memory>

struct TFfmpeg;

// Decodes one song file of another format than MP3 (WAV, FLAC, Ogg Vorbis, Opus, M4A with AAC) with
// FFmpeg's libraries to the one format the outputs play, 44.1 kHz stereo 16-bit: other rates are
// resampled, mono is doubled, more channels are mixed down.
class TZdrojFfmpeg final : public TZdrojZvuku {
public:
    // Opens only a regular file, and never reads more of it than a few times its size nor for longer than
    // a limit, so that no damaged file can hold the thread. The exact length is the container's count of
    // samples where it keeps one, else the whole file is decoded here and counted. Throws TChyba with a text
    // for the user when the file is missing, cannot be read or holds no sound that can be played; its Duvod
    // says why without naming the file.
    explicit TZdrojFfmpeg(const QString& soubor);
    ~TZdrojFfmpeg() override;
    TZdrojFfmpeg(const TZdrojFfmpeg&) = delete;
    TZdrojFfmpeg& operator=(const TZdrojFfmpeg&) = delete;

    // In samples at 44.1 kHz, without what the decoder drops (Opus's pre-skip, AAC's priming and
    // padding). When the decoder gives out before it (a damaged file), the length becomes what it gave.
    qint64 DelkaVzorku() const override { return m_delkaVzorku; }
    qint64 Cist(char* data, qint64 maxBajtu) override;
    // To the sample vzorek, within [0, length]: from the container's index a little before it, then
    // decoded up to it, so the sample that comes next is the one a read from the start would give there.
    void Posunout(qint64 vzorek) override;
    qint64 Vzorek() const override { return m_vzorek; }
    bool JeNaKonci() const override { return m_vzorek >= m_delkaVzorku; }

private:
    // Decodes the next frame into the resampler and appends what it gives to m_hotovo; false at the end.
    bool Dekodovat();
    // Drops the first samples of the song's own rate, up to zdrojovy, after a seek that landed before it.
    bool PreskocitDo(qint64 zdrojovy);

    int m_fd = -1;
    std::unique_ptr<TFfmpeg> m_ff;
    QByteArray m_hotovo; // resampled samples not given out yet
    qsizetype m_hotovoOd = 0;
    qint64 m_zahodit = 0; // samples of the outputs still to drop after a seek
    // Read by a chain's reader while a node that works ahead decodes on its own thread.
    std::atomic<qint64> m_delkaVzorku = 0;
    qint64 m_vzorek = 0;
};
