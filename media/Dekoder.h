#pragma once

#include "media/Zdroj.h"

#include <QString>

#include <atomic>
#include <memory>

struct mpg123_handle_struct;
struct TCteniSouboru;

// Decodes one MP3 file with libmpg123 to the one format the outputs play, 44.1 kHz stereo 16-bit,
// whatever the file's own rate and channel count.
class TDekoder final : public TZdrojZvuku {
public:
    // Opens only a regular file, and never waits on opening it. Throws TChyba with a text for the user
    // when the file is missing, cannot be read, holds no MPEG audio or begins as an MP3 file but holds no
    // sound (a damaged one); its Duvod says why without naming the file.
    explicit TDekoder(const QString& soubor);
    ~TDekoder() override;
    TDekoder(const TDekoder&) = delete;
    TDekoder& operator=(const TDekoder&) = delete;

    // The exact length from a full scan of the file, so also for VBR files without a Xing header. When
    // the decoder gives out before it (a damaged file), the length becomes the samples really decoded.
    qint64 DelkaVzorku() const override { return m_delkaVzorku; }

    // Fills data with whole samples; returns the bytes written, 0 only at the end of the file. Never
    // reads past the length. A damaged or cut-off rest of a file ends the sound where the last good frame
    // ends.
    qint64 Cist(char* data, qint64 maxBajtu) override;
    // To the sample vzorek, within [0, length].
    void Posunout(qint64 vzorek) override;
    // Always within [0, length].
    qint64 Vzorek() const override { return m_vzorek; }
    bool JeNaKonci() const override { return m_naKonci || m_vzorek >= m_delkaVzorku; }

private:
    mpg123_handle_struct* m_mh = nullptr;
    int m_fd = -1;
    std::unique_ptr<TCteniSouboru> m_cteni; // what libmpg123 reads the file through
    // Read by a chain's reader while a node that works ahead decodes on its own thread.
    std::atomic<qint64> m_delkaVzorku = 0;
    qint64 m_vzorek = 0;
    bool m_naKonci = false;
};
