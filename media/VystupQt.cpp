#include "media/VystupQt.h"

#include "common/Chyba.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>
#include <QTimer>

#include <exception>

namespace {

QAudioFormat FormatZvuku() {
    QAudioFormat format;
    format.setSampleRate(TZdrojZvuku::Vzorkovani);
    format.setChannelCount(TZdrojZvuku::Kanalu);
    format.setSampleFormat(QAudioFormat::Int16);
    return format;
}

// How often the played position is read while a song plays.
constexpr int SledovaniMs = 20;

} // namespace

// The chain's sound as a read-only stream, for the sink to pull from.
class TZdrojProSink : public QIODevice {
public:
    explicit TZdrojProSink(TRetezec& retezec) : m_retezec(retezec) {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

    bool isSequential() const override { return true; }
    bool atEnd() const override { return m_retezec.JeNaKonci(); }

protected:
    qint64 readData(char* data, qint64 maxBajtu) override { return m_retezec.Cist(data, maxBajtu); }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    TRetezec& m_retezec;
};

TJadroVystupuQt::TJadroVystupuQt(TPoziceZvuku& pozice) : m_pozice(pozice) {
}

TJadroVystupuQt::~TJadroVystupuQt() = default;

void TJadroVystupuQt::Otevrit(const QAudioDevice& zarizeni, std::unique_ptr<TRetezec> retezec) {
    m_retezec = std::move(retezec);
    m_zdroj = std::make_unique<TZdrojProSink>(*m_retezec);
    m_prehrano = m_retezec->Vzorek();
    Zverejnit(m_prehrano);
    m_sink = std::make_unique<QAudioSink>(zarizeni, FormatZvuku());
    connect(m_sink.get(), &QAudioSink::stateChanged, this, &TJadroVystupuQt::Sledovat);
    m_hlidac = std::make_unique<QTimer>();
    m_hlidac->setInterval(SledovaniMs);
    connect(m_hlidac.get(), &QTimer::timeout, this, &TJadroVystupuQt::Sledovat);
}

void TJadroVystupuQt::Spustit(quint64 pozadavek) {
    m_pozadavek = pozadavek;
    if (m_hraje)
        return;
    m_sink->start(m_zdroj.get());
    // With no device the sink fails at once and without a state change.
    if (m_sink->error() != QAudio::NoError) {
        m_sink->stop();
        throw TChyba(QStringLiteral("Zvuk nelze přehrát: zvukové zařízení není k dispozici."));
    }
    m_hraje = true;
    m_hlidac->start();
}

void TJadroVystupuQt::Zastavit() {
    if (m_hraje)
        Skoncit(PrehranoVeZvuku());
}

void TJadroVystupuQt::OhlasitPosun(qint64 vzorek) {
    const std::lock_guard zamek(m_zamekPozice);
    ++m_posunu;
    m_pozice.Zverejnit(vzorek);
}

// Not while a seek is on its way: the position reads its target until it is done.
void TJadroVystupuQt::Zverejnit(qint64 vzorek) {
    const std::lock_guard zamek(m_zamekPozice);
    if (m_posunu == 0)
        m_pozice.Zverejnit(vzorek);
}

// A playing sink is stopped and started again at the new place; the sound it held is dropped.
void TJadroVystupuQt::Posunout(qint64 vzorek) {
    const bool hraje = m_hraje;
    if (hraje) {
        // Not watched meanwhile: the sink's own stop is no failure.
        m_hraje = false;
        m_hlidac->stop();
        m_sink->stop();
    }
    m_retezec->Posunout(vzorek);
    m_prehrano = m_retezec->ZacatekUseku();
    {
        const std::lock_guard zamek(m_zamekPozice);
        --m_posunu;
    }
    Zverejnit(m_prehrano);
    if (hraje) {
        m_sink->start(m_zdroj.get());
        m_hraje = true;
        m_hlidac->start();
    }
}

void TJadroVystupuQt::Zavrit() {
    Zastavit();
    m_hlidac.reset();
    m_sink.reset();
    m_zdroj.reset();
    m_retezec.reset();
}

qint64 TJadroVystupuQt::PrehranoVeZvuku() const {
    // Rounded: the sink counts in microseconds, which may fall a fraction short of the last sample.
    return m_retezec->VzorekPrehraneho((m_sink->processedUSecs() * TZdrojZvuku::Vzorkovani + 500000) /
                                       1000000);
}

// Stops the sink; the sound that the sink held but had not played yet is read again next time.
void TJadroVystupuQt::Skoncit(qint64 prehrano) {
    m_hraje = false;
    m_hlidac->stop();
    m_sink->stop();
    m_retezec->Posunout(prehrano);
    m_prehrano = prehrano;
    Zverejnit(prehrano);
}

void TJadroVystupuQt::Sledovat() {
    if (!m_hraje)
        return;
    if (m_sink->state() == QAudio::StoppedState) {
        // The sink stops by itself only when the sound server has gone away.
        Skoncit(m_prehrano);
        emit Selhalo(m_pozadavek);
        return;
    }
    if (const std::optional<qint64> delka = m_retezec->ZmenaDelky())
        emit DelkaZmenena(*delka);
    const qint64 prehrano = PrehranoVeZvuku();
    {
        const std::lock_guard zamek(m_zamekPozice);
        if (m_posunu > 0)
            return;
        m_pozice.Zverejnit(prehrano);
    }
    m_prehrano = prehrano;
    if (m_retezec->Dohrano(prehrano)) {
        Skoncit(prehrano);
        emit Dohrano(m_pozadavek);
    }
}

TVystupQt::TVystupQt(QObject* rodic)
    : TZvukovyVystup(rodic), m_jadro(std::make_unique<TJadroVystupuQt>(m_pozice)) {
    m_jadro->moveToThread(&m_vlakno);
    connect(m_jadro.get(), &TJadroVystupuQt::Dohrano, this, &TZvukovyVystup::Dohrano, Qt::DirectConnection);
    connect(m_jadro.get(), &TJadroVystupuQt::Selhalo, this, &TZvukovyVystup::Selhalo, Qt::DirectConnection);
    connect(m_jadro.get(), &TJadroVystupuQt::DelkaZmenena, this, &TZvukovyVystup::DelkaZmenena,
            Qt::DirectConnection);
    m_vlakno.setObjectName(QStringLiteral("Zvuk"));
    m_vlakno.start();
}

TVystupQt::~TVystupQt() {
    VJadru([this] { m_jadro->Zavrit(); });
    m_vlakno.quit();
    m_vlakno.wait();
}

template <typename F> void TVystupQt::VJadru(F&& prikaz) {
    std::exception_ptr chyba;
    QMetaObject::invokeMethod(
        m_jadro.get(),
        [&] {
            try {
                prikaz();
            } catch (...) {
                chyba = std::current_exception();
            }
        },
        Qt::BlockingQueuedConnection);
    if (chyba)
        std::rethrow_exception(chyba);
}

void TVystupQt::Otevrit(std::unique_ptr<TRetezec> retezec) {
    // Asked here rather than on the output's thread: Qt's connection to the sound server must outlive
    // this output's thread.
    const QAudioDevice zarizeni = QMediaDevices::defaultAudioOutput();
    if (zarizeni.isNull())
        throw TChyba(QStringLiteral("Zvuk nelze přehrát: není k dispozici žádné zvukové zařízení."));
    if (!zarizeni.isFormatSupported(FormatZvuku()))
        throw TChyba(QStringLiteral("Zvuk nelze přehrát: zvukové zařízení „%1“ neumí hrát 44,1 kHz stereo.")
                         .arg(zarizeni.description()));
    VJadru([&] { m_jadro->Otevrit(zarizeni, std::move(retezec)); });
}

void TVystupQt::Spustit(quint64 pozadavek) {
    VJadru([&] { m_jadro->Spustit(pozadavek); });
}

void TVystupQt::Zastavit() {
    VJadru([this] { m_jadro->Zastavit(); });
}

void TVystupQt::Posunout(qint64 vzorek) {
    // Not waited for: a seek while playing restarts the sink, which takes longer than a frame.
    m_jadro->OhlasitPosun(vzorek);
    QMetaObject::invokeMethod(
        m_jadro.get(), [this, vzorek] { m_jadro->Posunout(vzorek); }, Qt::QueuedConnection);
}

void TVystupQt::Prepnout() {
    Posunout(Prehrano());
}

std::unique_ptr<TZvukovyVystup> VytvoritZvukovyVystup() {
    return std::make_unique<TVystupQt>();
}

void NacistZvukovyVystupPredem() {
}

QList<TZvukoveZarizeni> SeznamVystupu() {
    QList<TZvukoveZarizeni> vystupy;
    for (const QAudioDevice& zarizeni : QMediaDevices::audioOutputs())
        vystupy.append({QString::fromUtf8(zarizeni.id()), zarizeni.description()});
    return vystupy;
}
