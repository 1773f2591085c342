#include "formaty/ffmpeg/ZdrojFfmpeg.h"

#include "common/Chyba.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <chrono>
#include <cstring>
#include <mutex>
#include <numeric>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using THodiny = std::chrono::steady_clock;

// What one operation (the opening with its decoding of the whole file, one read, one seek) may cost:
// the bytes it reads, each packet counted as a few bytes more (a container can give any number of
// empty packets without reading), and the time. A file of sound costs about its size once; what goes
// past the limit is junk, or a container that leads the demuxer round in circles.
// A seek's binary search refills the reading buffer at every step, so it reads the buffer's size many
// times over even in a small file.
constexpr qint64 CenaPaketu = 16;
constexpr qint64 NasobekVelikosti = 8;
constexpr qint64 NavicBajtu = 4 * 1024 * 1024;
constexpr auto CasOtevreni = std::chrono::seconds(30);
constexpr auto CasOperace = std::chrono::seconds(10);
// No backing track is longer; a few bytes of a damaged file can claim days of sound.
constexpr qint64 NejdelsiSekund = 6 * 3600;
// A seek lands this far before its place, so that decoders that need what precedes a frame (Vorbis,
// Opus, AAC) give its samples as a read from the start does.
constexpr int PredstihMs = 200;
// The resampler gives its last samples a little short or long of the length; up to this many missing
// samples at the end are silence.
constexpr qint64 DoplnitVzorku = 2048;

bool PovolenyKodek(AVCodecID id) {
    // PCM of every kind, and the codecs of the formats the song list offers.
    if (id >= AV_CODEC_ID_FIRST_AUDIO && id < AV_CODEC_ID_ADPCM_IMA_QT)
        return true;
    return id == AV_CODEC_ID_FLAC || id == AV_CODEC_ID_VORBIS || id == AV_CODEC_ID_OPUS ||
           id == AV_CODEC_ID_AAC || id == AV_CODEC_ID_ALAC || id == AV_CODEC_ID_MP3;
}

// A file that the demuxers cannot open but that begins as one of the formats does is a damaged one
// rather than another kind of file.
bool ZacinaJakoZnamyFormat(int fd) {
    char zacatek[12] = {};
    if (::pread(fd, zacatek, sizeof zacatek, 0) != qsizetype(sizeof zacatek))
        return false;
    const QByteArrayView bajty(zacatek, sizeof zacatek);
    return bajty.startsWith("RIFF") || bajty.startsWith("fLaC") || bajty.startsWith("OggS") ||
           bajty.sliced(4, 4) == "ftyp";
}

} // namespace

// One pass of FFmpeg through the file: the file read through its descriptor (no protocol, no other file
// named inside it is ever opened), the demuxer, the decoder and the resampler to the outputs' format.
struct TFfmpeg {
    static constexpr int Buffer = 16 * 1024;

    int Fd = -1;
    qint64 Velikost = 0;
    qint64 Pozice = 0;
    qint64 ZbyvaBajtu = 0;
    THodiny::time_point Termin;
    bool Vycerpano = false;

    AVIOContext* Io = nullptr;
    AVFormatContext* Format = nullptr;
    AVCodecContext* Kodek = nullptr;
    SwrContext* Prevod = nullptr;
    AVPacket* Paket = nullptr;
    AVFrame* Ramec = nullptr;
    int Proud = -1;
    // The song's own rate, of its first frame; sample numbers of the song count in it.
    int Vzorkovani = 0;
    AVRational CasovaZakladna{1, 1};
    // The input the resampler was made for.
    int PrevodVzorkovani = 0;
    int PrevodFormat = -1;
    AVChannelLayout PrevodKanaly{};
    bool KonecCteni = false;
    bool KonecDekodovani = false;
    bool PrevodVyprazdnen = false;
    // Samples of the song's own rate decoded since the opening.
    qint64 Dekodovano = 0;

    ~TFfmpeg() {
        av_frame_free(&Ramec);
        av_packet_free(&Paket);
        swr_free(&Prevod);
        av_channel_layout_uninit(&PrevodKanaly);
        avcodec_free_context(&Kodek);
        avformat_close_input(&Format);
        if (Io)
            av_freep(&Io->buffer);
        avio_context_free(&Io);
    }

    void Omezit(THodiny::duration cas) {
        ZbyvaBajtu = NasobekVelikosti * Velikost + NavicBajtu;
        Termin = THodiny::now() + cas;
        Vycerpano = false;
    }
    bool Zaplatit(qint64 bajtu) {
        ZbyvaBajtu -= bajtu;
        if (ZbyvaBajtu < 0 || THodiny::now() > Termin)
            Vycerpano = true;
        return !Vycerpano;
    }

    static int Cist(void* ja, uint8_t* data, int kolik) {
        auto& f = *static_cast<TFfmpeg*>(ja);
        if (!f.Zaplatit(kolik))
            return AVERROR_EXIT;
        const ssize_t precteno = ::pread(f.Fd, data, size_t(kolik), off_t(f.Pozice));
        if (precteno < 0)
            return AVERROR(EIO);
        if (precteno == 0)
            return AVERROR_EOF;
        f.Pozice += precteno;
        return int(precteno);
    }
    static int64_t Posunout(void* ja, int64_t kam, int odkud) {
        auto& f = *static_cast<TFfmpeg*>(ja);
        switch (odkud & ~AVSEEK_FORCE) {
        case AVSEEK_SIZE:
            return f.Velikost;
        case SEEK_SET:
            break;
        case SEEK_CUR:
            kam += f.Pozice;
            break;
        case SEEK_END:
            kam += f.Velikost;
            break;
        default:
            return -1;
        }
        if (kam < 0)
            return -1;
        f.Pozice = kam;
        return kam;
    }
    static int Prerusit(void* ja) {
        auto& f = *static_cast<TFfmpeg*>(ja);
        return !f.Zaplatit(0);
    }

    // Empty when the file opened and the decoder is ready; otherwise the words that complete the
    // sentence "cannot be opened: ...".
    QString Otevrit(int fd, qint64 velikost) {
        Fd = fd;
        Velikost = velikost;
        Omezit(CasOtevreni);
        auto* buffer = static_cast<unsigned char*>(av_malloc(Buffer));
        Io = buffer ? avio_alloc_context(buffer, Buffer, 0, this, &TFfmpeg::Cist, nullptr, &TFfmpeg::Posunout)
                    : nullptr;
        if (!Io) {
            av_free(buffer);
            return QStringLiteral("není dost paměti.");
        }
        Format = avformat_alloc_context();
        Paket = av_packet_alloc();
        Ramec = av_frame_alloc();
        if (!Format || !Paket || !Ramec)
            return QStringLiteral("není dost paměti.");
        Format->pb = Io;
        Format->interrupt_callback = {&TFfmpeg::Prerusit, this};
        // Only the demuxers of the formats the song list offers.
        Format->format_whitelist = av_strdup("wav,flac,ogg,mov,mp4,m4a,3gp,3g2,mj2");
        if (avformat_open_input(&Format, nullptr, nullptr, nullptr) < 0)
            return Vycerpano || ZacinaJakoZnamyFormat(fd) ? QStringLiteral("je poškozený.")
                                                          : QStringLiteral("neobsahuje zvuk.");
        if (avformat_find_stream_info(Format, nullptr) < 0)
            return QStringLiteral("je poškozený.");
        Proud = av_find_best_stream(Format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
        if (Proud < 0)
            return QStringLiteral("neobsahuje zvuk.");
        for (unsigned i = 0; i < Format->nb_streams; ++i)
            if (int(i) != Proud)
                Format->streams[i]->discard = AVDISCARD_ALL;
        const AVStream* proud = Format->streams[Proud];
        CasovaZakladna = proud->time_base;
        const AVCodec* kodek = PovolenyKodek(proud->codecpar->codec_id)
                                   ? avcodec_find_decoder(proud->codecpar->codec_id)
                                   : nullptr;
        if (!kodek)
            return QStringLiteral("neobsahuje zvuk, který umí přehrát.");
        Kodek = avcodec_alloc_context3(kodek);
        if (!Kodek || avcodec_parameters_to_context(Kodek, proud->codecpar) < 0)
            return QStringLiteral("je poškozený.");
        Kodek->pkt_timebase = proud->time_base;
        if (avcodec_open2(Kodek, kodek, nullptr) < 0 || Kodek->sample_rate <= 0 ||
            Kodek->sample_rate > 768000 || Kodek->ch_layout.nb_channels <= 0)
            return QStringLiteral("je poškozený.");
        Vzorkovani = Kodek->sample_rate;
        return {};
    }

    // The next decoded frame of the song in Ramec; false at the end, or when the operation's limit is
    // spent.
    bool DalsiRamec() {
        while (!KonecDekodovani) {
            const int prijato = avcodec_receive_frame(Kodek, Ramec);
            if (prijato == 0) {
                if (Ramec->nb_samples <= 0 || Ramec->sample_rate <= 0)
                    continue;
                Dekodovano += Ramec->nb_samples;
                return true;
            }
            if (prijato == AVERROR_EOF || KonecCteni) {
                KonecDekodovani = true;
                break;
            }
            // Anything else than "more input" is a frame the decoder could not make: it is left out.
            if (!Zaplatit(CenaPaketu) || av_read_frame(Format, Paket) < 0) {
                KonecCteni = true;
                avcodec_send_packet(Kodek, nullptr);
                continue;
            }
            if (Paket->stream_index == Proud)
                avcodec_send_packet(Kodek, Paket); // a damaged packet is left out
            av_packet_unref(Paket);
        }
        return false;
    }

    // The resampler for the frame in Ramec, made anew when its input changes (a chained stream).
    bool PripravitPrevod() {
        AVChannelLayout kanaly{};
        if (Ramec->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC ||
            av_channel_layout_check(&Ramec->ch_layout) == 0)
            av_channel_layout_default(&kanaly,
                                      Ramec->ch_layout.nb_channels > 0 ? Ramec->ch_layout.nb_channels : 1);
        else
            av_channel_layout_copy(&kanaly, &Ramec->ch_layout);
        if (Prevod && PrevodVzorkovani == Ramec->sample_rate && PrevodFormat == Ramec->format &&
            av_channel_layout_compare(&PrevodKanaly, &kanaly) == 0) {
            av_channel_layout_uninit(&kanaly);
            return true;
        }
        swr_free(&Prevod);
        av_channel_layout_uninit(&PrevodKanaly);
        PrevodKanaly = kanaly;
        PrevodVzorkovani = Ramec->sample_rate;
        PrevodFormat = Ramec->format;
        AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
        if (swr_alloc_set_opts2(&Prevod, &stereo, AV_SAMPLE_FMT_S16, TZdrojZvuku::Vzorkovani, &PrevodKanaly,
                                AVSampleFormat(PrevodFormat), PrevodVzorkovani, 0, nullptr) < 0)
            return false;
        // Mono goes to both channels at its own level, as the MP3 decoder does it (FFmpeg's own mix would
        // make it 3 dB quieter).
        if (PrevodKanaly.nb_channels == 1) {
            const double oba[2] = {1.0, 1.0};
            swr_set_matrix(Prevod, oba, 1);
        }
        PrevodVyprazdnen = false;
        return swr_init(Prevod) >= 0;
    }

    // Appends the samples of Ramec from its sample od on, resampled, to cil.
    bool Prevest(int od, QByteArray& cil) {
        if (!PripravitPrevod())
            return false;
        const int vstup = Ramec->nb_samples - od;
        const int bajtu = av_get_bytes_per_sample(AVSampleFormat(Ramec->format));
        const int kanalu = Ramec->ch_layout.nb_channels;
        const bool planarni = av_sample_fmt_is_planar(AVSampleFormat(Ramec->format));
        if (bajtu <= 0 || vstup <= 0 || !Ramec->extended_data)
            return false;
        std::vector<const uint8_t*> vsechny(size_t(planarni ? kanalu : 1));
        for (size_t k = 0; k < vsechny.size(); ++k)
            vsechny[k] = Ramec->extended_data[k] + qsizetype(od) * bajtu * (planarni ? 1 : kanalu);
        return Pridat(vsechny.data(), vstup, cil);
    }
    // What the resampler still holds, at the end of the song.
    bool Vyprazdnit(QByteArray& cil) {
        if (!Prevod || PrevodVyprazdnen)
            return false;
        PrevodVyprazdnen = true;
        const qsizetype pred = cil.size();
        Pridat(nullptr, 0, cil);
        return cil.size() > pred;
    }
    bool Pridat(const uint8_t* const* vstup, int vzorku, QByteArray& cil) {
        const int nejvic = swr_get_out_samples(Prevod, vzorku);
        if (nejvic < 0)
            return false;
        const qsizetype pred = cil.size();
        cil.resize(pred + qsizetype(nejvic) * TZdrojZvuku::BajtuNaVzorek);
        auto* kam = reinterpret_cast<uint8_t*>(cil.data() + pred);
        const int dano = swr_convert(Prevod, &kam, nejvic, const_cast<const uint8_t**>(vstup), vzorku);
        cil.resize(pred + qsizetype(std::max(dano, 0)) * TZdrojZvuku::BajtuNaVzorek);
        return dano >= 0;
    }
};

namespace {

std::unique_ptr<TFfmpeg> Otevrit(int fd, qint64 velikost, QString& proc) {
    static std::once_flag inicializace;
    std::call_once(inicializace, [] { av_log_set_level(AV_LOG_QUIET); });
    auto ff = std::make_unique<TFfmpeg>();
    proc = ff->Otevrit(fd, velikost);
    return proc.isEmpty() ? std::move(ff) : nullptr;
}

qint64 Velikost(int fd) {
    struct stat stav {};
    return ::fstat(fd, &stav) == 0 ? qint64(stav.st_size) : 0;
}

} // namespace

TZdrojFfmpeg::TZdrojFfmpeg(const QString& soubor) {
    m_fd = OtevritSouborSkladby(soubor);
    const auto selhat = [this, &soubor](const QString& proc) {
        m_ff.reset();
        ::close(m_fd);
        return ChybaOtevreniSkladby(soubor, proc, QStringLiteral("Soubor %1").arg(proc));
    };
    const qint64 velikost = Velikost(m_fd);
    QString proc;
    m_ff = Otevrit(m_fd, velikost, proc);
    if (!m_ff)
        throw selhat(proc);

    const int vzorkovani = m_ff->Vzorkovani;
    const AVStream* proud = m_ff->Format->streams[m_ff->Proud];
    qint64 zdrojovych = 0;
    // Frames of another rate (a chained stream) count at theirs, in samples of the outputs.
    double jinychVystupnich = 0;
    // The length in the song's own samples where the container counts them so: FLAC's STREAMINFO, the
    // last granule of an Ogg stream (Opus's less the pre-skip that its decoder drops), a WAV's data,
    // MP4's edit list (an AAC stream ends in padding to a whole frame). Then only the first frame is
    // decoded, to tell a damaged file, and a file that gives out before that length ends where it does
    // (Cist). Otherwise every frame is decoded and counted.
    const bool vKontejneru =
        proud->duration > 0 && proud->time_base.num == 1 && proud->time_base.den == vzorkovani;
    if (vKontejneru && m_ff->DalsiRamec() && m_ff->Ramec->sample_rate == vzorkovani) {
        zdrojovych = proud->duration -
                     (proud->codecpar->codec_id == AV_CODEC_ID_OPUS ? proud->codecpar->initial_padding : 0);
        if (zdrojovych / vzorkovani > NejdelsiSekund)
            throw selhat(QStringLiteral("je poškozený."));
    } else {
        if (vKontejneru && !(m_ff = Otevrit(m_fd, velikost, proc)))
            throw selhat(proc);
        while (m_ff->DalsiRamec()) {
            if (m_ff->Ramec->sample_rate == vzorkovani)
                zdrojovych += m_ff->Ramec->nb_samples;
            else
                jinychVystupnich += double(m_ff->Ramec->nb_samples) * Vzorkovani / m_ff->Ramec->sample_rate;
            if (zdrojovych / vzorkovani + qint64(jinychVystupnich) / Vzorkovani > NejdelsiSekund)
                throw selhat(QStringLiteral("je poškozený."));
        }
    }
    if (m_ff->Vycerpano)
        throw selhat(QStringLiteral("je poškozený."));
    const qint64 delka =
        av_rescale_rnd(zdrojovych, Vzorkovani, vzorkovani, AV_ROUND_NEAR_INF) + qint64(jinychVystupnich);
    if (delka <= 0)
        throw selhat(QStringLiteral("je poškozený."));
    m_delkaVzorku = delka;
    // Decoded anew from the start: a seek back to it would lose what the decoder drops at the start of
    // the stream (Opus's pre-skip, AAC's priming).
    m_ff = Otevrit(m_fd, velikost, proc);
    if (!m_ff)
        throw selhat(proc);
}

TZdrojFfmpeg::~TZdrojFfmpeg() {
    m_ff.reset();
    ::close(m_fd);
}

bool TZdrojFfmpeg::Dekodovat() {
    if (!m_ff)
        return false;
    if (m_ff->DalsiRamec()) {
        // A frame the resampler refuses is left out; the next one is tried.
        m_ff->Prevest(0, m_hotovo);
        return true;
    }
    return m_ff->Vyprazdnit(m_hotovo);
}

qint64 TZdrojFfmpeg::Cist(char* data, qint64 maxBajtu) {
    const qint64 chci = qMin(maxBajtu - maxBajtu % BajtuNaVzorek, (m_delkaVzorku - m_vzorek) * BajtuNaVzorek);
    if (chci <= 0)
        return 0;
    if (m_ff)
        m_ff->Omezit(CasOperace);
    qint64 zapsano = 0;
    while (zapsano < chci) {
        if (m_zahodit > 0 && m_hotovoOd < m_hotovo.size()) {
            const qint64 zahodit = qMin(m_zahodit, qint64(m_hotovo.size() - m_hotovoOd) / BajtuNaVzorek);
            m_hotovoOd += qsizetype(zahodit * BajtuNaVzorek);
            m_zahodit -= zahodit;
            continue;
        }
        if (m_hotovoOd < m_hotovo.size()) {
            const qint64 dano = qMin(chci - zapsano, qint64(m_hotovo.size() - m_hotovoOd));
            std::memcpy(data + zapsano, m_hotovo.constData() + m_hotovoOd, size_t(dano));
            m_hotovoOd += qsizetype(dano);
            zapsano += dano;
            continue;
        }
        m_hotovo.clear();
        m_hotovoOd = 0;
        if (!Dekodovat())
            break;
    }
    if (zapsano < chci) {
        const qint64 chybi = m_delkaVzorku - m_vzorek - zapsano / BajtuNaVzorek;
        if (chybi <= DoplnitVzorku && !(m_ff && m_ff->Vycerpano)) {
            std::memset(data + zapsano, 0, size_t(chci - zapsano));
            zapsano = chci;
        } else {
            // The file gave out (it changed since it was opened, or a read failed): the song ends here.
            m_delkaVzorku = m_vzorek + zapsano / BajtuNaVzorek;
        }
    }
    m_vzorek += zapsano / BajtuNaVzorek;
    return zapsano;
}

bool TZdrojFfmpeg::PreskocitDo(qint64 zdrojovy) {
    // From the container's index, by the frames' times.
    TFfmpeg& f = *m_ff;
    const qint64 predstih = qint64(f.Vzorkovani) * PredstihMs / 1000;
    if (zdrojovy > predstih) {
        const AVRational vzorky{1, f.Vzorkovani};
        const int64_t kam = av_rescale_q(zdrojovy - predstih, vzorky, f.CasovaZakladna);
        if (av_seek_frame(f.Format, f.Proud, kam, AVSEEK_FLAG_BACKWARD) >= 0) {
            avcodec_flush_buffers(f.Kodek);
            swr_free(&f.Prevod);
            f.KonecCteni = f.KonecDekodovani = false;
            while (f.DalsiRamec()) {
                const int64_t cas = f.Ramec->best_effort_timestamp;
                if (cas == AV_NOPTS_VALUE || f.Ramec->sample_rate != f.Vzorkovani)
                    break;
                const qint64 prvni = av_rescale_q(cas, f.CasovaZakladna, vzorky);
                if (prvni > zdrojovy)
                    break; // the index led past the place
                if (prvni + f.Ramec->nb_samples <= zdrojovy)
                    continue;
                return f.Prevest(int(zdrojovy - prvni), m_hotovo);
            }
            if (f.Vycerpano)
                return false;
        }
    }
    // Decoded from the start and counted: exact for any file, slower for a place far in.
    QString proc;
    m_ff = Otevrit(m_fd, Velikost(m_fd), proc);
    if (!m_ff)
        return false;
    m_ff->Omezit(CasOperace);
    while (m_ff->DalsiRamec()) {
        if (m_ff->Dekodovano > zdrojovy)
            return m_ff->Prevest(int(zdrojovy - (m_ff->Dekodovano - m_ff->Ramec->nb_samples)), m_hotovo);
    }
    return false;
}

void TZdrojFfmpeg::Posunout(qint64 vzorek) {
    m_vzorek = qBound<qint64>(0, vzorek, m_delkaVzorku);
    m_hotovo.clear();
    m_hotovoOd = 0;
    m_zahodit = 0;
    if (m_vzorek >= m_delkaVzorku || !m_ff)
        return;
    m_ff->Omezit(CasOperace);
    // The resampler starts anew at a sample of the song that falls on a sample of the outputs (every
    // krok samples at 48 kHz: 160 of them are 147), a few of those steps early so that its filter has
    // what precedes; the samples of the outputs up to the place are dropped. So the next sample is the
    // one that a read from the start gives there, not one a fraction of a sample off.
    const qint64 vzorkovani = m_ff->Vzorkovani;
    const qint64 krok = vzorkovani / std::gcd(vzorkovani, qint64(Vzorkovani));
    const qint64 zdrojovy =
        std::max<qint64>(0, (m_vzorek * vzorkovani / Vzorkovani) / krok * krok - 2 * krok);
    m_zahodit = m_vzorek - zdrojovy * Vzorkovani / vzorkovani;
    if (!PreskocitDo(zdrojovy))
        m_zahodit = 0;
}
