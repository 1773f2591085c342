#include "media/VystupPulse.h"

#include "common/Chyba.h"
#include "media/MediaPrehravac.h"

#include <pulse/pulseaudio.h>

namespace {

constexpr size_t BajtuZaSekundu = size_t(TDekoder::Vzorkovani) * TDekoder::BajtuNaVzorek;
// What the server holds while a song plays, and how much it asks for at a time.
constexpr size_t CilBajtu = 2 * BajtuZaSekundu;
constexpr size_t PozadavekBajtu = BajtuZaSekundu / 2;
// The first block after a start or a seek, and what the server waits for before it plays.
constexpr size_t PrvniBlokBajtu = BajtuZaSekundu / 20;
// The longest the window's thread waits for a server that does not answer: to connect, and for a stop.
constexpr int CekaniMs = 3000;
constexpr int CekaniNaOperaciMs = 250;
constexpr pa_usec_t OpakovaniUs = PA_USEC_PER_SEC;
// Checked that late after the last sample is due, so that it has been played when the end is told.
constexpr pa_usec_t RezervaKonceUs = 2 * PA_USEC_PER_MSEC;

TVystupPulse* Ja(void* u) {
    return static_cast<TVystupPulse*>(u);
}

timeval Za(pa_usec_t us) {
    timeval tv{};
    pa_gettimeofday(&tv);
    return *pa_timeval_add(&tv, us);
}

} // namespace

TVystupPulse::TVystupPulse(QObject* rodic) : TZvukovyVystup(rodic), m_smycka(pa_threaded_mainloop_new()) {
    pa_threaded_mainloop_set_name(m_smycka, "Zvuk");
    pa_mainloop_api* api = pa_threaded_mainloop_get_api(m_smycka);
    m_doplneni = api->defer_new(
        api, [](pa_mainloop_api*, pa_defer_event*, void* u) { Ja(u)->Doplnit(true); }, this);
    api->defer_enable(m_doplneni, 0);
    m_posun = api->defer_new(
        api, [](pa_mainloop_api*, pa_defer_event*, void* u) { Ja(u)->ProvestPosun(); }, this);
    api->defer_enable(m_posun, 0);
    pa_threaded_mainloop_start(m_smycka);
}

TVystupPulse::~TVystupPulse() {
    pa_threaded_mainloop_lock(m_smycka);
    m_zavira = true;
    Odpojit();
    pa_mainloop_api* api = pa_threaded_mainloop_get_api(m_smycka);
    for (pa_time_event* udalost : {m_pripojeni, m_kontrola})
        if (udalost)
            api->time_free(udalost);
    api->defer_free(m_doplneni);
    api->defer_free(m_posun);
    pa_threaded_mainloop_unlock(m_smycka);
    pa_threaded_mainloop_stop(m_smycka);
    pa_threaded_mainloop_free(m_smycka);
}

void TVystupPulse::Otevrit(std::unique_ptr<TDekoder> dekoder) {
    pa_threaded_mainloop_lock(m_smycka);
    m_dekoder = std::move(dekoder);
    m_delkaVzorku = m_dekoder->DelkaVzorku();
    m_pevnaPozice = m_posledniPozice = m_dekoder->Vzorek();
    const auto stavKontextu = [this] {
        return m_kontext ? pa_context_get_state(m_kontext) : PA_CONTEXT_FAILED;
    };
    const bool pripojeno =
        Pripojit() &&
        Cekat([&] { return !PA_CONTEXT_IS_GOOD(stavKontextu()) || stavKontextu() == PA_CONTEXT_READY; },
              CekaniMs) &&
        stavKontextu() == PA_CONTEXT_READY;
    if (pripojeno) {
        ZalozitProud();
        Cekat([this] { return !m_proud || pa_stream_get_state(m_proud) != PA_STREAM_CREATING; }, CekaniMs);
    }
    const bool pripraveno = ProudPripraven();
    if (!pripraveno)
        Odpojit();
    m_otevreno = pripraveno;
    pa_threaded_mainloop_unlock(m_smycka);
    if (!pripojeno)
        throw TChyba(QStringLiteral("Zvuk nelze přehrát: není k dispozici žádné zvukové zařízení."));
    if (!pripraveno)
        throw TChyba(QStringLiteral("Zvuk nelze přehrát: zvukové zařízení není k dispozici."));
}

void TVystupPulse::Spustit(quint64 pozadavek) {
    pa_threaded_mainloop_lock(m_smycka);
    m_pozadavek = pozadavek;
    if (!m_hraje) {
        m_hraje = true;
        if (ProudPripraven() && !m_cilPosunu)
            Hrat();
        Kontrolovat();
    }
    pa_threaded_mainloop_unlock(m_smycka);
}

void TVystupPulse::Zastavit() {
    pa_threaded_mainloop_lock(m_smycka);
    if (m_hraje) {
        m_hraje = false;
        ZrusitKontrolu();
        if (ProudPripraven()) {
            // The position is read once the server has stopped, so that it stays what was heard.
            CekatNaOperaci(pa_stream_cork(m_proud, 1, &TVystupPulse::Hotovo, this));
            CekatNaOperaci(pa_stream_update_timing_info(m_proud, &TVystupPulse::Hotovo, this));
        }
        m_pevnaPozice = PoziceVeZvuku();
    }
    pa_threaded_mainloop_unlock(m_smycka);
}

void TVystupPulse::Posunout(qint64 vzorek) {
    pa_threaded_mainloop_lock(m_smycka);
    // The rest is done on the loop's thread: the window does not wait for the decoder or the server.
    m_cilPosunu = qBound<qint64>(0, vzorek, m_delkaVzorku);
    m_pevnaPozice = m_cilPosunu;
    pa_mainloop_api* api = pa_threaded_mainloop_get_api(m_smycka);
    api->defer_enable(m_posun, 1);
    pa_threaded_mainloop_unlock(m_smycka);
}

qint64 TVystupPulse::Prehrano() const {
    pa_threaded_mainloop_lock(m_smycka);
    const qint64 prehrano = PoziceVeZvuku();
    pa_threaded_mainloop_unlock(m_smycka);
    return prehrano;
}

bool TVystupPulse::Pripojit() {
    m_kontext = pa_context_new(pa_threaded_mainloop_get_api(m_smycka), "Kalvora");
    pa_context_set_state_callback(
        m_kontext, [](pa_context*, void* u) { Ja(u)->KontextSeZmenil(); }, this);
    // Never starts a server of its own: the user's server is the one to wait for.
    // A failed connection is torn down by the next attempt or by Odpojit, never inside its own callback.
    if (pa_context_connect(m_kontext, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
        Umlcet();
        return false;
    }
    return true;
}

void TVystupPulse::ZalozitProud() {
    const pa_sample_spec format{PA_SAMPLE_S16LE, TDekoder::Vzorkovani, TDekoder::Kanalu};
    pa_proplist* vlastnosti = pa_proplist_new();
    pa_proplist_sets(vlastnosti, PA_PROP_MEDIA_ROLE, "music");
    m_proud = pa_stream_new_with_proplist(m_kontext, "Kalvora", &format, nullptr, vlastnosti);
    pa_proplist_free(vlastnosti);
    if (!m_proud) {
        ServerZmizel();
        return;
    }
    pa_stream_set_state_callback(
        m_proud, [](pa_stream*, void* u) { Ja(u)->ProudSeZmenil(); }, this);
    pa_stream_set_write_callback(
        m_proud, [](pa_stream*, size_t, void* u) { Ja(u)->Doplnit(false); }, this);
    pa_stream_set_underflow_callback(
        m_proud, [](pa_stream*, void* u) { Ja(u)->Podteceni(); }, this);
    // A new stream plays from where the sound stopped: the position held while it was away.
    m_dekoder->Posunout(m_pevnaPozice.value_or(m_dekoder->Vzorek()));
    ZacitUsek();
    m_velkyBuffer = false;
    const pa_buffer_attr buffer = Buffer(false);
    const auto priznaky = pa_stream_flags_t(PA_STREAM_INTERPOLATE_TIMING | PA_STREAM_AUTO_TIMING_UPDATE |
                                            (m_hraje ? 0 : PA_STREAM_START_CORKED));
    if (pa_stream_connect_playback(m_proud, nullptr, &buffer, priznaky, nullptr, nullptr) < 0)
        ServerZmizel();
}

// A new stream holds a fifth of a second, so that opening decodes little and the first sound comes at
// once; once it plays, it holds two seconds, so that the server and this output wake seldom.
pa_buffer_attr TVystupPulse::Buffer(bool velky) {
    pa_buffer_attr buffer{};
    buffer.maxlength = uint32_t(-1);
    buffer.tlength = uint32_t(velky ? CilBajtu : 4 * PrvniBlokBajtu);
    buffer.prebuf = uint32_t(PrvniBlokBajtu);
    buffer.minreq = uint32_t(velky ? PozadavekBajtu : PrvniBlokBajtu);
    buffer.fragsize = uint32_t(-1);
    return buffer;
}

void TVystupPulse::Hrat() {
    pa_operation_unref(pa_stream_cork(m_proud, 0, nullptr, nullptr));
    m_pevnaPozice.reset();
    if (!m_velkyBuffer) {
        m_velkyBuffer = true;
        const pa_buffer_attr buffer = Buffer(true);
        pa_operation_unref(pa_stream_set_buffer_attr(m_proud, &buffer, nullptr, nullptr));
    }
}

// No more callbacks from the stream and the connection.
void TVystupPulse::Umlcet() {
    if (m_proud) {
        pa_stream_set_state_callback(m_proud, nullptr, nullptr);
        pa_stream_set_write_callback(m_proud, nullptr, nullptr);
        pa_stream_set_underflow_callback(m_proud, nullptr, nullptr);
    }
    if (m_kontext)
        pa_context_set_state_callback(m_kontext, nullptr, nullptr);
}

void TVystupPulse::Odpojit() {
    Umlcet();
    if (m_proud) {
        pa_stream_disconnect(m_proud);
        pa_stream_unref(m_proud);
        m_proud = nullptr;
    }
    if (m_kontext) {
        pa_context_disconnect(m_kontext);
        pa_context_unref(m_kontext);
        m_kontext = nullptr;
    }
}

void TVystupPulse::KontextSeZmenil() {
    pa_threaded_mainloop_signal(m_smycka, 0);
    if (!m_otevreno || m_zavira || !m_kontext)
        return;
    const pa_context_state_t stav = pa_context_get_state(m_kontext);
    if (stav == PA_CONTEXT_READY && m_serverPryc && !m_proud)
        ZalozitProud();
    else if (!PA_CONTEXT_IS_GOOD(stav))
        ServerZmizel();
}

void TVystupPulse::ProudSeZmenil() {
    pa_threaded_mainloop_signal(m_smycka, 0);
    if (!m_otevreno || m_zavira || !m_proud)
        return;
    const pa_stream_state_t stav = pa_stream_get_state(m_proud);
    if (stav == PA_STREAM_READY && m_serverPryc) {
        m_serverPryc = false;
        if (m_hraje && !m_cilPosunu)
            Hrat();
        emit ServerDostupny(true);
        Kontrolovat();
    } else if (!PA_STREAM_IS_GOOD(stav)) {
        ServerZmizel();
    }
}

// The connection is gone: the position of the last sound heard is kept, and a new connection is tried
// every second.
void TVystupPulse::ServerZmizel() {
    const bool poprve = !m_serverPryc;
    if (poprve)
        m_pevnaPozice = PoziceVeZvuku();
    m_serverPryc = true;
    Umlcet();
    ZrusitKontrolu();
    NaplanovatPripojeni();
    if (poprve)
        emit ServerDostupny(false);
}

void TVystupPulse::NaplanovatPripojeni() {
    pa_mainloop_api* api = pa_threaded_mainloop_get_api(m_smycka);
    const timeval kdy = Za(OpakovaniUs);
    if (m_pripojeni) {
        api->time_restart(m_pripojeni, &kdy);
        return;
    }
    m_pripojeni = api->time_new(
        api, &kdy,
        [](pa_mainloop_api* api, pa_time_event* udalost, const timeval*, void* u) {
            TVystupPulse* ja = Ja(u);
            api->time_free(udalost);
            ja->m_pripojeni = nullptr;
            ja->Odpojit();
            if (!ja->m_zavira && !ja->Pripojit())
                ja->NaplanovatPripojeni();
        },
        this);
}

void TVystupPulse::ZacitUsek() {
    m_zacatekUseku = m_posledniPozice = m_dekoder->Vzorek();
    m_zapsanoUseku = 0;
    m_spusteno = false;
    m_konecPoKontrole = false;
    m_konecUs = 0;
}

// Writes what the server asks for. The first block after a start or a seek is short, so that the sound
// comes at once; the rest follows right after it.
void TVystupPulse::Doplnit(bool cely) {
    pa_mainloop_api* api = pa_threaded_mainloop_get_api(m_smycka);
    if (cely)
        api->defer_enable(m_doplneni, 0);
    if (!ProudPripraven() || m_cilPosunu)
        return;
    size_t volno = pa_stream_writable_size(m_proud);
    if (volno == size_t(-1))
        return;
    volno -= volno % TDekoder::BajtuNaVzorek;
    if (!cely && m_zapsanoUseku == 0 && volno > PrvniBlokBajtu) {
        volno = PrvniBlokBajtu;
        api->defer_enable(m_doplneni, 1);
    }
    while (volno > 0 && !m_dekoder->JeNaKonci()) {
        void* data = nullptr;
        size_t kolik = volno;
        if (pa_stream_begin_write(m_proud, &data, &kolik) < 0 || !data)
            break;
        kolik -= kolik % TDekoder::BajtuNaVzorek;
        const qint64 precteno = m_dekoder->Cist(static_cast<char*>(data), qint64(kolik));
        if (precteno <= 0) {
            pa_stream_cancel_write(m_proud);
            break;
        }
        pa_stream_write(m_proud, data, size_t(precteno), nullptr, 0, PA_SEEK_RELATIVE);
        m_zapsanoUseku += precteno / TDekoder::BajtuNaVzorek;
        volno -= size_t(precteno);
    }
    if (m_dekoder->DelkaVzorku() != m_delkaVzorku) {
        m_delkaVzorku = m_dekoder->DelkaVzorku();
        emit DelkaZmenena(m_delkaVzorku);
    }
    if (m_dekoder->JeNaKonci())
        Kontrolovat();
}

void TVystupPulse::ProvestPosun() {
    pa_threaded_mainloop_get_api(m_smycka)->defer_enable(m_posun, 0);
    if (!m_cilPosunu)
        return;
    m_dekoder->Posunout(*m_cilPosunu);
    m_cilPosunu.reset();
    ZacitUsek();
    ZrusitKontrolu();
    if (ProudPripraven()) {
        // What the server holds of the old place is dropped; the new place follows at once.
        pa_operation_unref(pa_stream_flush(m_proud, nullptr, nullptr));
        Doplnit(false);
    }
    if (m_hraje && ProudPripraven()) {
        // A start asked for while the seek was on its way waits for it, so that no old sound plays first.
        Hrat();
    } else {
        m_pevnaPozice = m_zacatekUseku;
    }
    Kontrolovat();
}

// Once everything is written, the end is due when the server has played it; checked on fresh timing.
void TVystupPulse::Kontrolovat() {
    if (!m_hraje || !ProudPripraven() || m_cilPosunu || !m_dekoder->JeNaKonci())
        return;
    if (!m_spusteno) {
        // Plays the last of the song even when it is shorter than what the server waits for.
        m_spusteno = true;
        pa_operation_unref(pa_stream_trigger(m_proud, nullptr, nullptr));
    }
    const qint64 pozice = PoziceVeZvuku();
    if (pozice >= m_delkaVzorku) {
        Dohrat();
        return;
    }
    const pa_timing_info* casovani = pa_stream_get_timing_info(m_proud);
    if (casovani && !casovani->read_index_corrupt && !casovani->write_index_corrupt &&
        casovani->read_index >= casovani->write_index) {
        // All handed to the sink, but the underflow was not told (it came while stopped).
        Podteceni();
        return;
    }
    if (!m_konecPoKontrole)
        NaplanovatKontrolu(pa_usec_t(m_delkaVzorku - pozice) * PA_USEC_PER_SEC / TDekoder::Vzorkovani +
                           RezervaKonceUs);
}

void TVystupPulse::ZrusitKontrolu() {
    m_konecPoKontrole = false;
    m_konecUs = 0;
    if (m_kontrola) {
        pa_threaded_mainloop_get_api(m_smycka)->time_free(m_kontrola);
        m_kontrola = nullptr;
    }
}

// The server has handed the last sample to the sink: it is heard once the sink has played what it holds.
// The stream's time stops here, short of the end by the sink's buffer, so the end is told by the clock,
// from timing read after the underflow.
void TVystupPulse::Podteceni() {
    if (!m_hraje || m_cilPosunu || !m_dekoder->JeNaKonci() || !ProudPripraven() || m_konecPoKontrole)
        return;
    m_konecPoKontrole = true;
    pa_operation_unref(pa_stream_update_timing_info(
        m_proud,
        [](pa_stream* proud, int, void* u) {
            TVystupPulse* ja = Ja(u);
            if (proud != ja->m_proud || !ja->m_konecPoKontrole)
                return;
            const pa_timing_info* casovani = pa_stream_get_timing_info(proud);
            timeval ted{};
            pa_gettimeofday(&ted);
            const pa_usec_t konec = casovani ? pa_timeval_load(&casovani->timestamp) + casovani->sink_usec
                                             : pa_timeval_load(&ted);
            const pa_usec_t nyni = pa_timeval_load(&ted);
            ja->m_konecUs = qMax(konec, nyni);
            ja->NaplanovatKontrolu((konec > nyni ? konec - nyni : 0) + RezervaKonceUs);
        },
        this));
}

void TVystupPulse::NaplanovatKontrolu(pa_usec_t zaUs) {
    pa_mainloop_api* api = pa_threaded_mainloop_get_api(m_smycka);
    const timeval kdy = Za(zaUs);
    if (m_kontrola) {
        api->time_restart(m_kontrola, &kdy);
        return;
    }
    m_kontrola = api->time_new(
        api, &kdy,
        [](pa_mainloop_api* api, pa_time_event* udalost, const timeval*, void* u) {
            TVystupPulse* ja = Ja(u);
            api->time_free(udalost);
            ja->m_kontrola = nullptr;
            if (!ja->ProudPripraven())
                return;
            if (ja->m_konecPoKontrole) {
                ja->Dohrat();
                return;
            }
            pa_operation_unref(pa_stream_update_timing_info(
                ja->m_proud,
                [](pa_stream* proud, int, void* u) {
                    if (proud == Ja(u)->m_proud)
                        Ja(u)->Kontrolovat();
                },
                u));
        },
        this);
}

void TVystupPulse::Dohrat() {
    m_konecPoKontrole = false;
    m_konecUs = 0;
    m_hraje = false;
    m_pevnaPozice = m_delkaVzorku;
    pa_operation_unref(pa_stream_cork(m_proud, 1, nullptr, nullptr));
    emit Dohrano(m_pozadavek);
}

// The song's sample being heard now: what was written since the last flush, less what the server still
// holds (its latency, played or not yet by the sink).
qint64 TVystupPulse::PoziceVeZvuku() const {
    if (m_pevnaPozice)
        return *m_pevnaPozice;
    pa_usec_t latence = 0;
    int zaporna = 0;
    if (!ProudPripraven() || pa_stream_get_latency(m_proud, &latence, &zaporna) != 0)
        return qMax(m_posledniPozice, m_zacatekUseku);
    const qint64 vzorku = qint64((latence * TDekoder::Vzorkovani + PA_USEC_PER_SEC / 2) / PA_USEC_PER_SEC);
    qint64 pozice = m_zacatekUseku + m_zapsanoUseku - (zaporna ? -vzorku : vzorku);
    if (m_konecUs) {
        // The stream's time has stopped with the last sample handed over; the sink plays on until m_konecUs.
        timeval ted{};
        pa_gettimeofday(&ted);
        const pa_usec_t nyni = pa_timeval_load(&ted);
        const pa_usec_t zbyva = m_konecUs > nyni ? m_konecUs - nyni : 0;
        pozice = qMax(pozice, m_delkaVzorku - qint64(zbyva * TDekoder::Vzorkovani / PA_USEC_PER_SEC));
    }
    m_posledniPozice = qBound(m_zacatekUseku, pozice, m_delkaVzorku);
    return m_posledniPozice;
}

bool TVystupPulse::ProudPripraven() const {
    return m_proud && pa_stream_get_state(m_proud) == PA_STREAM_READY;
}

void TVystupPulse::Hotovo(pa_stream*, int, void* u) {
    pa_threaded_mainloop_signal(Ja(u)->m_smycka, 0);
}

// With the lock held: waits for hotovo, for ms at most, letting the loop's thread run meanwhile.
bool TVystupPulse::Cekat(const std::function<bool()>& hotovo, int ms) {
    pa_mainloop_api* api = pa_threaded_mainloop_get_api(m_smycka);
    bool vyprselo = false;
    const timeval kdy = Za(pa_usec_t(ms) * PA_USEC_PER_MSEC);
    struct TBudik {
        TVystupPulse* ja;
        bool* vyprselo;
    } budik{this, &vyprselo};
    pa_time_event* udalost = api->time_new(
        api, &kdy,
        [](pa_mainloop_api*, pa_time_event*, const timeval*, void* u) {
            auto* budik = static_cast<TBudik*>(u);
            *budik->vyprselo = true;
            pa_threaded_mainloop_signal(budik->ja->m_smycka, 0);
        },
        &budik);
    while (!hotovo() && !vyprselo)
        pa_threaded_mainloop_wait(m_smycka);
    api->time_free(udalost);
    return hotovo();
}

void TVystupPulse::CekatNaOperaci(pa_operation* operace) {
    if (!operace)
        return;
    Cekat([operace] { return pa_operation_get_state(operace) != PA_OPERATION_RUNNING; }, CekaniNaOperaciMs);
    pa_operation_unref(operace);
}

std::unique_ptr<TZvukovyVystup> VytvoritZvukovyVystup() {
    return std::make_unique<TVystupPulse>();
}
