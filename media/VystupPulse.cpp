#include "media/VystupPulse.h"

#include "common/Chyba.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <pulse/pulseaudio.h>
#include <thread>
#include <utility>

namespace {

constexpr size_t BajtuZaSekundu = size_t(TZdrojZvuku::Vzorkovani) * TZdrojZvuku::BajtuNaVzorek;
// What the server holds while a song plays, and how much it asks for at a time: a second, so that this
// output and the server wake once a second for it. The server lets the device hold what is left of the
// first less twice the second (a second here), as before, when it held two and asked for a half.
constexpr size_t CilBajtu = 3 * BajtuZaSekundu;
constexpr size_t PozadavekBajtu = BajtuZaSekundu;
// The first block after a start or a seek, and what the server waits for before it plays.
constexpr size_t PrvniBlokBajtu = BajtuZaSekundu / 20;
// What a stretcher that works ahead must have ready before its sound starts, and how soon a stretcher
// that has not made enough is asked again.
constexpr qint64 PredstartVzorku = 2 * TZdrojZvuku::Vzorkovani;
constexpr pa_usec_t ZnovuUs = 10 * PA_USEC_PER_MSEC;
// A change of the volume goes a tenth of a dB every 5 ms: each step is far below a sample's own change
// in a song, where the whole change at once would be a click.
constexpr double KrokHlasitostiDb = 0.1;
constexpr pa_usec_t KrokHlasitostiUs = 5 * PA_USEC_PER_MSEC;
// How far ahead of what is heard a change of the chain's nodes takes over: the time to make the new
// sound's first block (the stretcher restarts on its thread) and send it, so that the old sound plays on
// until the new one is there; more when the server answers slowly, never so much that the change is
// heard late.
constexpr pa_usec_t PredstihPrechoduUs = 100 * PA_USEC_PER_MSEC;
constexpr pa_usec_t NejvetsiPredstihPrechoduUs = 150 * PA_USEC_PER_MSEC;
// The longest the window's thread waits for a server that does not answer: to connect, and for a stop.
constexpr int CekaniMs = 3000;
constexpr int CekaniNaOperaciMs = 250;
constexpr pa_usec_t OpakovaniUs = PA_USEC_PER_SEC;
// The end is looked at that late after it is due, so that the last sample has been played by then.
constexpr pa_usec_t RezervaKonceUs = 2 * PA_USEC_PER_MSEC;

TVystupPulse* Ja(void* u) {
    return static_cast<TVystupPulse*>(u);
}

timeval Za(pa_usec_t us) {
    timeval tv{};
    pa_gettimeofday(&tv);
    return *pa_timeval_add(&tv, us);
}

pa_usec_t Ted() {
    timeval ted{};
    pa_gettimeofday(&ted);
    return pa_timeval_load(&ted);
}

qint64 UsNaVzorky(pa_usec_t us) {
    return qint64((us * TZdrojZvuku::Vzorkovani + PA_USEC_PER_SEC / 2) / PA_USEC_PER_SEC);
}

pa_usec_t VzorkyNaUs(qint64 vzorky) {
    return pa_usec_t(std::max<qint64>(vzorky, 0)) * PA_USEC_PER_SEC / TZdrojZvuku::Vzorkovani;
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
    if (m_spusteni)
        pa_operation_unref(std::exchange(m_spusteni, nullptr));
    if (m_casovani)
        pa_operation_unref(std::exchange(m_casovani, nullptr));
    Odpojit();
    pa_mainloop_api* api = pa_threaded_mainloop_get_api(m_smycka);
    for (pa_time_event* udalost : {m_pripojeni, m_kontrola, m_krokHlasitosti, m_znovu})
        if (udalost)
            api->time_free(udalost);
    api->defer_free(m_doplneni);
    api->defer_free(m_posun);
    pa_threaded_mainloop_unlock(m_smycka);
    pa_threaded_mainloop_stop(m_smycka);
    pa_threaded_mainloop_free(m_smycka);
}

void TVystupPulse::Otevrit(std::unique_ptr<TRetezec> retezec) {
    pa_threaded_mainloop_lock(m_smycka);
    m_retezec = std::move(retezec);
    m_pevnaPozice = m_retezec->Vzorek();
    m_pozice.Zverejnit(*m_pevnaPozice);
    const auto stavKontextu = [this] {
        return m_kontext ? pa_context_get_state(m_kontext) : PA_CONTEXT_FAILED;
    };
    const bool pripojeno =
        Pripojit() &&
        Cekat([&] { return !PA_CONTEXT_IS_GOOD(stavKontextu()) || stavKontextu() == PA_CONTEXT_READY; },
              CekaniMs) &&
        stavKontextu() == PA_CONTEXT_READY;
    if (pripojeno && !m_nazevZarizeni.isEmpty()) {
        SledovatZarizeni();
        const int odpovedi = m_odpovediZarizeni;
        ZjistitZarizeni();
        Cekat([&] { return m_odpovediZarizeni != odpovedi; }, CekaniMs);
    }
    // A chosen output that is missing opens no stream: nothing plays until the next start.
    const bool chybi = pripojeno && !m_nazevZarizeni.isEmpty() && !m_zarizeniExistuje;
    if (pripojeno && !chybi) {
        ZalozitProud();
        Cekat([this] { return !m_proud || pa_stream_get_state(m_proud) != PA_STREAM_CREATING; }, CekaniMs);
    }
    const bool pripraveno = ProudPripraven() || chybi;
    if (!pripraveno)
        Odpojit();
    m_otevreno = pripraveno;
    m_zarizeniChybi = chybi;
    if (chybi)
        OhlasitZarizeni(false);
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
        if (m_zarizeniChybi && m_kontext && pa_context_get_state(m_kontext) == PA_CONTEXT_READY) {
            // The chosen output when it is back, else the default: the user asked for the sound.
            if (m_proud) {
                pa_stream_disconnect(m_proud);
                pa_stream_unref(m_proud);
                m_proud = nullptr;
            }
            m_naVychozim = !m_zarizeniExistuje;
            m_zarizeniChybi = false;
            m_novyProud = true;
            ZalozitProud();
        } else if (ProudPripraven() && !m_cilPosunu) {
            Rozehrat();
        }
        Kontrolovat();
        Zverejnit();
        // The start is on its way to the server before this thread goes on to other work (a window to
        // build), which would otherwise compete with the loop's thread for sending it.
        if (m_spusteni)
            CekatNaOperaci(std::exchange(m_spusteni, nullptr));
    }
    pa_threaded_mainloop_unlock(m_smycka);
}

void TVystupPulse::Zastavit() {
    pa_threaded_mainloop_lock(m_smycka);
    if (m_hraje) {
        m_hraje = false;
        m_ceka = false;
        m_konecUs = 0;
        ZrusitKontrolu();
        if (ProudPripraven()) {
            // The position is read once the server has stopped, so that it stays what was heard.
            CekatNaOperaci(pa_stream_cork(m_proud, 1, &TVystupPulse::Hotovo, this));
            CekatNaOperaci(pa_stream_update_timing_info(m_proud, &TVystupPulse::Hotovo, this));
        }
        m_pevnaPozice = Slyseno();
        Zverejnit();
    }
    pa_threaded_mainloop_unlock(m_smycka);
}

void TVystupPulse::Posunout(qint64 vzorek) {
    pa_threaded_mainloop_lock(m_smycka);
    // The rest is done on the loop's thread: the window does not wait for the chain or the server.
    m_cilPosunu = qBound<qint64>(0, vzorek, m_retezec->DelkaVzorku());
    m_pevnaPozice = m_cilPosunu;
    Zverejnit();
    pa_mainloop_api* api = pa_threaded_mainloop_get_api(m_smycka);
    api->defer_enable(m_posun, 1);
    pa_threaded_mainloop_unlock(m_smycka);
}

void TVystupPulse::Prepnout() {
    pa_threaded_mainloop_lock(m_smycka);
    m_prepnout = true;
    pa_threaded_mainloop_get_api(m_smycka)->defer_enable(m_posun, 1);
    pa_threaded_mainloop_unlock(m_smycka);
}

void TVystupPulse::NastavitHlasitost(double decibely) {
    TZvukovyVystup::NastavitHlasitost(decibely);
    pa_threaded_mainloop_lock(m_smycka);
    m_cilHlasitosti = decibely;
    PriblizitHlasitost();
    pa_threaded_mainloop_unlock(m_smycka);
}

void TVystupPulse::NastavitZarizeni(const QString& nazev) {
    TZvukovyVystup::NastavitZarizeni(nazev);
    pa_threaded_mainloop_lock(m_smycka);
    m_nazevZarizeni = nazev.toUtf8();
    pa_threaded_mainloop_unlock(m_smycka);
}

// The server tells of every output that comes or goes; whether it is the chosen one is asked then.
void TVystupPulse::SledovatZarizeni() {
    if (m_nazevZarizeni.isEmpty() || !m_kontext)
        return;
    pa_context_set_subscribe_callback(
        m_kontext,
        [](pa_context*, pa_subscription_event_type_t udalost, uint32_t, void* u) {
            const auto druh = udalost & PA_SUBSCRIPTION_EVENT_TYPE_MASK;
            if ((udalost & PA_SUBSCRIPTION_EVENT_FACILITY_MASK) == PA_SUBSCRIPTION_EVENT_SINK &&
                (druh == PA_SUBSCRIPTION_EVENT_NEW || druh == PA_SUBSCRIPTION_EVENT_REMOVE))
                Ja(u)->ZjistitZarizeni();
        },
        this);
    if (pa_operation* operace = pa_context_subscribe(m_kontext, PA_SUBSCRIPTION_MASK_SINK, nullptr, nullptr))
        pa_operation_unref(operace);
}

void TVystupPulse::ZjistitZarizeni() {
    if (m_nazevZarizeni.isEmpty() || !m_kontext)
        return;
    // Found: the output, then the end of the list; missing: an error at once.
    pa_operation* operace = pa_context_get_sink_info_by_name(
        m_kontext, m_nazevZarizeni.constData(),
        [](pa_context*, const pa_sink_info* vystup, int konec, void* u) {
            if (konec == 0 && vystup)
                Ja(u)->ZarizeniNalezeno(true);
            else if (konec < 0)
                Ja(u)->ZarizeniNalezeno(false);
        },
        this);
    if (operace)
        pa_operation_unref(operace);
    else
        ZarizeniNalezeno(false);
}

void TVystupPulse::ZarizeniNalezeno(bool nalezeno) {
    ++m_odpovediZarizeni;
    pa_threaded_mainloop_signal(m_smycka, 0);
    const bool predtim = std::exchange(m_zarizeniExistuje, nalezeno);
    // Back while its song waits: said, and the next start plays there.
    if (nalezeno && !predtim && m_otevreno && m_zarizeniChybi)
        OhlasitZarizeni(true);
}

// The chosen output went away with the stream on it: the sound stops where it was heard, and stays
// stopped; the stream is let go by the next start, outside its own callback.
void TVystupPulse::ZarizeniZmizelo() {
    m_pevnaPozice = Slyseno();
    m_hraje = false;
    m_konecUs = 0;
    ZrusitKontrolu();
    UmlcetProud();
    m_zarizeniChybi = true;
    m_zarizeniExistuje = false;
    Zverejnit();
    OhlasitZarizeni(false);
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
    const pa_sample_spec format{PA_SAMPLE_S16LE, TZdrojZvuku::Vzorkovani, TZdrojZvuku::Kanalu};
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
    // Fresh timing, whoever asked for it, is what the published position goes by.
    pa_stream_set_latency_update_callback(
        m_proud,
        [](pa_stream*, void* u) {
            TVystupPulse* ja = Ja(u);
            ja->m_zapsanoPriCasovani = ja->m_retezec->PrectenoUseku();
            ja->ZaznamenatKonec();
            ja->Zverejnit();
        },
        this);
    // A new stream plays from where the sound stopped: the position held while it was away.
    m_retezec->Posunout(m_pevnaPozice.value_or(m_retezec->Vzorek()));
    ZacitUsek();
    m_velkyBuffer = false;
    const pa_buffer_attr buffer = Buffer(false);
    const bool vybrane = !m_nazevZarizeni.isEmpty() && !m_naVychozim;
    const auto priznaky =
        pa_stream_flags_t((m_hraje ? 0 : PA_STREAM_START_CORKED) | (vybrane ? PA_STREAM_DONT_MOVE : 0));
    // A new stream starts at the volume asked for; at 0 dB the server's own choice for new streams stands.
    pa_cvolume hlasitost{};
    pa_cvolume_set(&hlasitost, TZdrojZvuku::Kanalu, pa_sw_volume_from_dB(m_cilHlasitosti));
    m_hlasitostProudu = m_cilHlasitosti;
    if (pa_stream_connect_playback(m_proud, vybrane ? m_nazevZarizeni.constData() : nullptr, &buffer,
                                   priznaky, m_cilHlasitosti != 0 ? &hlasitost : nullptr, nullptr) < 0)
        ServerZmizel();
}

// A new stream holds a fifth of a second, so that opening decodes little and the first sound comes at
// once; once it plays, it holds three seconds, so that the server and this output wake seldom.
pa_buffer_attr TVystupPulse::Buffer(bool velky) {
    pa_buffer_attr buffer{};
    buffer.maxlength = uint32_t(-1);
    buffer.tlength = uint32_t(velky ? CilBajtu : 4 * PrvniBlokBajtu);
    buffer.prebuf = uint32_t(PrvniBlokBajtu);
    buffer.minreq = uint32_t(velky ? PozadavekBajtu : PrvniBlokBajtu);
    buffer.fragsize = uint32_t(-1);
    return buffer;
}

// A chain whose stretcher works ahead starts once two seconds are ready (at once when it has worked
// ahead since the song opened), held stopped meanwhile: a sink that takes a second at a time would play
// less than that at once and run the stream dry.
void TVystupPulse::Rozehrat() {
    const qint64 pripraveno = m_retezec->Pripraveno();
    if (pripraveno != std::numeric_limits<qint64>::max() && pripraveno < PredstartVzorku) {
        if (!m_ceka) {
            m_ceka = true;
            pa_operation_unref(pa_stream_cork(m_proud, 1, nullptr, nullptr));
        }
        NaplanovatDoplneni();
        return;
    }
    m_ceka = false;
    Hrat();
}

void TVystupPulse::Hrat() {
    if (m_spusteni)
        pa_operation_unref(m_spusteni);
    m_spusteni = pa_stream_cork(m_proud, 0, &TVystupPulse::Hotovo, this);
    // The timing that says the stream plays again comes soon after, not a second later.
    pa_operation_unref(pa_stream_update_timing_info(m_proud, nullptr, nullptr));
    // Until then the timing is the stopped stream's: the position does not go back from where it stood.
    if (m_pevnaPozice)
        m_dolniMez = *m_pevnaPozice;
    m_pevnaPozice.reset();
    if (!m_velkyBuffer) {
        m_velkyBuffer = true;
        const pa_buffer_attr buffer = Buffer(true);
        pa_operation_unref(pa_stream_set_buffer_attr(m_proud, &buffer, nullptr, nullptr));
    }
}

// No more callbacks from the stream and the connection.
void TVystupPulse::Umlcet() {
    UmlcetProud();
    if (m_kontext) {
        pa_context_set_state_callback(m_kontext, nullptr, nullptr);
        pa_context_set_subscribe_callback(m_kontext, nullptr, nullptr);
    }
}

void TVystupPulse::UmlcetProud() {
    if (m_proud) {
        pa_stream_set_state_callback(m_proud, nullptr, nullptr);
        pa_stream_set_write_callback(m_proud, nullptr, nullptr);
        pa_stream_set_latency_update_callback(m_proud, nullptr, nullptr);
    }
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
    if (stav == PA_CONTEXT_READY && m_serverPryc && !m_proud) {
        SledovatZarizeni();
        ZalozitProud();
    } else if (!PA_CONTEXT_IS_GOOD(stav))
        ServerZmizel();
}

void TVystupPulse::ProudSeZmenil() {
    pa_threaded_mainloop_signal(m_smycka, 0);
    if (!m_otevreno || m_zavira || !m_proud)
        return;
    const pa_stream_state_t stav = pa_stream_get_state(m_proud);
    if (stav == PA_STREAM_READY && (m_serverPryc || m_novyProud)) {
        const bool zpet = std::exchange(m_serverPryc, false);
        m_novyProud = false;
        if (m_hraje && !m_cilPosunu)
            Rozehrat();
        if (zpet)
            OhlasitServer(true);
        Kontrolovat();
        Zverejnit();
    } else if (!PA_STREAM_IS_GOOD(stav)) {
        // With the server still there, a stream held on the chosen output ends when the output goes.
        const bool vybrane = !m_nazevZarizeni.isEmpty() && !m_naVychozim;
        if (vybrane && m_kontext && pa_context_get_state(m_kontext) == PA_CONTEXT_READY)
            ZarizeniZmizelo();
        else
            ServerZmizel();
    }
}

// The connection is gone: the position of the last sound heard is kept, and a new connection is tried
// every second.
void TVystupPulse::ServerZmizel() {
    const bool poprve = !m_serverPryc;
    if (poprve)
        m_pevnaPozice = Slyseno();
    m_serverPryc = true;
    m_konecUs = 0;
    Umlcet();
    ZrusitKontrolu();
    NaplanovatPripojeni();
    Zverejnit();
    if (poprve)
        OhlasitServer(false);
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
        [](pa_mainloop_api* smycka, pa_time_event* udalost, const timeval*, void* u) {
            TVystupPulse* ja = Ja(u);
            smycka->time_free(udalost);
            ja->m_pripojeni = nullptr;
            ja->Odpojit();
            if (!ja->m_zavira && !ja->Pripojit())
                ja->NaplanovatPripojeni();
        },
        this);
}

// A new stretch of the song begins where the chain stands: after an open, a seek or a new stream.
void TVystupPulse::ZacitUsek() {
    m_zadostPrechodu = 0;
    m_prepsat = 0;
    m_zpet = 0;
    m_spusteno = false;
    m_dolniMez = 0;
    m_konecUs = 0;
    m_zapsanoPriCasovani = 0;
    ZrusitKontrolu();
}

// Writes what the server asks for, at once. The first block after a start or a seek is short, so that
// the sound comes at once; the rest follows right after. A chain whose stretcher works ahead of it writes
// only whole requests while the song plays, waiting for the stretcher when it has too little ready: a sink
// that takes a second at a time (a null sink nobody records, a card's large buffer) plays what comes into
// a stream that has run dry at once, from where it stands, and a trickle of small writes would run the
// song on to its end in seconds. While it is held stopped, and for what a change of the nodes writes over
// what the server holds, it writes what is ready.
void TVystupPulse::Doplnit(bool cely) {
    pa_mainloop_api* api = pa_threaded_mainloop_get_api(m_smycka);
    if (cely)
        api->defer_enable(m_doplneni, 0);
    if (!ProudPripraven() || m_cilPosunu)
        return;
    size_t volno = pa_stream_writable_size(m_proud);
    if (volno == size_t(-1))
        return;
    // What a change of the nodes writes over is written whether the server asks for it or not.
    volno += size_t(m_prepsat) * TZdrojZvuku::BajtuNaVzorek;
    volno -= volno % TZdrojZvuku::BajtuNaVzorek;
    const bool prvni = m_retezec->PrectenoUseku() == 0 || m_zpet > 0;
    const qint64 pripraveno = m_retezec->Pripraveno();
    const bool predem = pripraveno != std::numeric_limits<qint64>::max();
    size_t davka = !cely && prvni && !predem ? PrvniBlokBajtu : std::numeric_limits<size_t>::max();
    if (predem) {
        const size_t hotovo = size_t(pripraveno) * TZdrojZvuku::BajtuNaVzorek;
        const bool poCastech = !m_hraje || m_ceka || m_zpet > 0 || m_prepsat > 0;
        // In parts, at least a first block: the stretcher starts working ahead at its first read.
        davka = poCastech ? std::max(hotovo, PrvniBlokBajtu) : hotovo >= volno ? hotovo : 0;
        if (davka < volno && !m_retezec->JeNaKonci())
            NaplanovatDoplneni();
    }
    const bool zbude = volno > davka;
    volno = std::min(volno, davka);
    bool zapsano = false;
    while (volno > 0 && !m_retezec->JeNaKonci()) {
        void* data = nullptr;
        size_t kolik = volno;
        if (pa_stream_begin_write(m_proud, &data, &kolik) < 0 || !data)
            break;
        kolik -= kolik % TZdrojZvuku::BajtuNaVzorek;
        const qint64 precteno = m_retezec->Cist(static_cast<char*>(data), qint64(kolik));
        if (precteno <= 0) {
            pa_stream_cancel_write(m_proud);
            break;
        }
        pa_stream_write(m_proud, data, size_t(precteno), nullptr,
                        -std::exchange(m_zpet, 0) * TZdrojZvuku::BajtuNaVzorek, PA_SEEK_RELATIVE);
        m_prepsat = std::max<qint64>(0, m_prepsat - precteno / TZdrojZvuku::BajtuNaVzorek);
        volno -= size_t(precteno);
        zapsano = true;
        // What is written reaches the server only once this pass is over: the rest of a stretcher's
        // part is not waited for here, it follows in the next pass.
        if (predem && m_retezec->Pripraveno() == 0)
            break;
    }
    // The rest of the first block's request in the next pass, once the block is on its way.
    if (!predem && zbude && volno == 0 && !m_retezec->JeNaKonci())
        api->defer_enable(m_doplneni, 1);
    if (zapsano)
        ZjistitCasovani();
    OhlasitDelku(*m_retezec);
    Kontrolovat();
    Zverejnit();
}

// Where the server stands, asked for right behind what was written, so that the server answers both in
// one wake-up and the position stays fresh as long as the song is fed; one question at a time, and one
// more after it when something was written while it was on its way.
void TVystupPulse::ZjistitCasovani() {
    // A question whose stream went away is never answered.
    if (m_casovani && pa_operation_get_state(m_casovani) != PA_OPERATION_RUNNING)
        pa_operation_unref(std::exchange(m_casovani, nullptr));
    if (m_casovani) {
        m_casovaniZnovu = true;
        return;
    }
    m_casovaniZnovu = false;
    m_casovani = pa_stream_update_timing_info(
        m_proud,
        [](pa_stream*, int, void* u) {
            TVystupPulse* ja = Ja(u);
            pa_operation_unref(std::exchange(ja->m_casovani, nullptr));
            if (ja->m_casovaniZnovu && ja->ProudPripraven())
                ja->ZjistitCasovani();
        },
        this);
}

// A stretcher that has not yet made enough is asked again soon: for the rest of the request, or for the
// start that waits for it.
void TVystupPulse::NaplanovatDoplneni() {
    if (m_znovu)
        return;
    pa_mainloop_api* api = pa_threaded_mainloop_get_api(m_smycka);
    const timeval kdy = Za(ZnovuUs);
    m_znovu = api->time_new(
        api, &kdy,
        [](pa_mainloop_api* smycka, pa_time_event* udalost, const timeval*, void* u) {
            TVystupPulse* ja = Ja(u);
            smycka->time_free(udalost);
            ja->m_znovu = nullptr;
            ja->Doplnit(true);
            if (ja->m_ceka && ja->m_hraje && ja->ProudPripraven() && !ja->m_cilPosunu)
                ja->Rozehrat();
        },
        this);
}

void TVystupPulse::ProvestPosun() {
    pa_threaded_mainloop_get_api(m_smycka)->defer_enable(m_posun, 0);
    const bool prepnout = std::exchange(m_prepnout, false);
    if (m_cilPosunu) {
        m_retezec->Posunout(*m_cilPosunu);
        m_cilPosunu.reset();
        NavazatNaUsek();
        return;
    }
    if (!prepnout)
        return;
    if (!m_pevnaPozice && m_hraje && ProudPripraven()) {
        // While it plays, the server is asked where it stands first: the change is written ahead of that,
        // and the farther the slower the server answers, so that the new sound is there before the old
        // one has been played.
        if (m_zadostPrechodu)
            return;
        m_zadostPrechodu = Ted();
        if (pa_operation* operace = pa_stream_update_timing_info(
                m_proud, [](pa_stream*, int uspech, void* u) { Ja(u)->Prejit(uspech != 0); }, this)) {
            pa_operation_unref(operace);
            return;
        }
        m_zadostPrechodu = 0;
    }
    PrepnoutOdSlyseneho();
}

// The server's answer to where it stands: the new sound is written over what it holds, ahead of what is
// heard and blended into it there. The server rewinds the sink to it where the sink has taken the old
// sound already.
void TVystupPulse::Prejit(bool uspech) {
    const pa_usec_t zadano = std::exchange(m_zadostPrechodu, 0);
    if (!zadano)
        return; // a seek or a new start came first, with the new nodes
    const std::optional<qint64> vystupnich = uspech ? SlysenoVystupnich() : std::nullopt;
    if (!vystupnich || m_pevnaPozice || !m_hraje || !ProudPripraven()) {
        PrepnoutOdSlyseneho();
        return;
    }
    const pa_usec_t odpoved = Ted() - zadano;
    const pa_usec_t predstih =
        std::clamp(PredstihPrechoduUs + 3 * odpoved, PredstihPrechoduUs, NejvetsiPredstihPrechoduUs);
    const qint64 zapsano = m_retezec->PrectenoUseku();
    const qint64 od = std::min(zapsano, *vystupnich + UsNaVzorky(predstih));
    m_retezec->PrejitOd(od);
    m_prepsat = zapsano - od;
    m_zpet = m_prepsat;
    m_zapsanoPriCasovani = std::min(m_zapsanoPriCasovani, od);
    m_konecUs = 0;
    ZrusitKontrolu();
    Doplnit(false);
}

// Stopped, or without timing: the song goes on with the new nodes from where it stands, as after a seek.
void TVystupPulse::PrepnoutOdSlyseneho() {
    m_retezec->Posunout(Slyseno());
    m_pevnaPozice = m_retezec->ZacatekUseku();
    NavazatNaUsek();
}

// After the chain has moved: what the server holds of the old place is dropped, the new place follows.
void TVystupPulse::NavazatNaUsek() {
    ZacitUsek();
    if (ProudPripraven()) {
        pa_operation_unref(pa_stream_flush(m_proud, nullptr, nullptr));
        Doplnit(false);
    }
    if (m_hraje && ProudPripraven()) {
        // A start asked for while the seek was on its way waits for it, so that no old sound plays first.
        Rozehrat();
    } else {
        m_pevnaPozice = m_retezec->ZacatekUseku();
    }
    Kontrolovat();
    Zverejnit();
}

// Once the chain has given everything, the end is looked at when the position should have reached it.
void TVystupPulse::Kontrolovat() {
    if (!m_hraje || !ProudPripraven() || m_cilPosunu || !m_retezec->JeNaKonci() || m_kontrola)
        return;
    if (!m_spusteno) {
        // Plays the last of the song even when it is shorter than what the server waits for.
        m_spusteno = true;
        pa_operation_unref(pa_stream_trigger(m_proud, nullptr, nullptr));
    }
    NaplanovatKontrolu(VzorkyNaUs(ZbyvaVystupnich()) + RezervaKonceUs);
}

void TVystupPulse::ZrusitKontrolu() {
    if (m_kontrola) {
        pa_threaded_mainloop_get_api(m_smycka)->time_free(m_kontrola);
        m_kontrola = nullptr;
    }
}

// When it is due, the end is judged on timing asked for then, not on what was known before.
void TVystupPulse::NaplanovatKontrolu(pa_usec_t zaUs) {
    pa_mainloop_api* api = pa_threaded_mainloop_get_api(m_smycka);
    const timeval kdy = Za(zaUs);
    if (m_kontrola) {
        api->time_restart(m_kontrola, &kdy);
        return;
    }
    m_kontrola = api->time_new(
        api, &kdy,
        [](pa_mainloop_api* smycka, pa_time_event* udalost, const timeval*, void* u) {
            TVystupPulse* ja = Ja(u);
            smycka->time_free(udalost);
            ja->m_kontrola = nullptr;
            if (!ja->ProudPripraven())
                return;
            pa_operation_unref(pa_stream_update_timing_info(
                ja->m_proud,
                [](pa_stream* proud, int, void* vystup) {
                    if (proud == Ja(vystup)->m_proud)
                        Ja(vystup)->Posoudit();
                },
                u));
        },
        this);
}

// On timing fresh from the server. Once the server has handed the sink the song's last sample, the end
// is when the sink has played what it held then: known from timing taken while the rest still played
// (ZaznamenatKonec), or else at the latest the sink's latency after the first timing that shows it.
void TVystupPulse::Posoudit() {
    if (!m_hraje || m_cilPosunu || !m_retezec->JeNaKonci() || m_kontrola)
        return;
    ZaznamenatKonec();
    if (!m_konecUs && VseOdevzdano()) {
        const pa_timing_info* casovani = pa_stream_get_timing_info(m_proud);
        m_konecUs = pa_timeval_load(&casovani->timestamp) + casovani->sink_usec + RezervaKonceUs;
    }
    const qint64 slyseno = Slyseno();
    if (m_retezec->Dohrano(slyseno)) {
        Dohrat();
        return;
    }
    Zverejnit();
    NaplanovatKontrolu(VzorkyNaUs(ZbyvaVystupnich()) + RezervaKonceUs);
}

// Whether the server has handed the sink everything written: the stream has run dry.
bool TVystupPulse::VseOdevzdano() const {
    const pa_timing_info* casovani = ProudPripraven() ? pa_stream_get_timing_info(m_proud) : nullptr;
    return casovani && !casovani->read_index_corrupt && !casovani->write_index_corrupt &&
           !casovani->playing && casovani->read_index >= casovani->write_index;
}

// Timing that shows the stream still playing once the whole song has been written tells when its last
// sample will have been heard.
void TVystupPulse::ZaznamenatKonec() {
    if (!m_hraje || m_cilPosunu || !m_retezec->JeNaKonci() || !ProudPripraven())
        return;
    const pa_timing_info* casovani = pa_stream_get_timing_info(m_proud);
    if (!casovani || casovani->read_index_corrupt || casovani->write_index_corrupt || !casovani->playing ||
        casovani->read_index >= casovani->write_index)
        return;
    m_konecUs = Ted() + VzorkyNaUs(ZbyvaVystupnich());
}

void TVystupPulse::Dohrat() {
    ZrusitKontrolu();
    m_konecUs = 0;
    m_hraje = false;
    m_pevnaPozice = m_retezec->DelkaVzorku();
    pa_operation_unref(pa_stream_cork(m_proud, 1, nullptr, nullptr));
    Zverejnit();
    emit Dohrano(m_pozadavek);
}

// The song's sample being heard now, from the server's timing: what was written since the stretch
// began, less what the server has not yet handed the sink and what the sink holds, gone on by the clock
// while the stream plays. Once the server has handed the sink everything (the stream ran dry: at the end,
// or a writer that fell behind), its clock stops short by what the sink holds, which the sink plays on
// meanwhile. libpulse's own interpolation is not used: after a writer fell behind, it runs on past what
// has been heard and, kept from going back, stays ahead.
qint64 TVystupPulse::Slyseno() const {
    if (m_pevnaPozice)
        return *m_pevnaPozice;
    const std::optional<qint64> vystupnich = SlysenoVystupnich();
    // Without a stream or its timing (a flush has just made it stale) it is what was last said, gone on
    // by the clock: when the server goes away, that is the last sound heard.
    if (!vystupnich)
        return m_pozice.Cist();
    return std::max(m_dolniMez, m_retezec->VzorekPrehraneho(*vystupnich));
}

// The samples of this stretch heard, as they were written; nothing without a stream and its timing.
std::optional<qint64> TVystupPulse::SlysenoVystupnich() const {
    const pa_timing_info* casovani = ProudPripraven() ? pa_stream_get_timing_info(m_proud) : nullptr;
    if (!casovani || casovani->read_index_corrupt || casovani->write_index_corrupt)
        return std::nullopt;
    const qint64 zapsano = m_retezec->PrectenoUseku();
    const qint64 vServeru =
        std::max<qint64>(0, casovani->write_index - casovani->read_index) / TZdrojZvuku::BajtuNaVzorek;
    const pa_usec_t ted = Ted();
    const pa_usec_t kdy = pa_timeval_load(&casovani->timestamp);
    qint64 slyseno = 0;
    if (!m_hraje) {
        // Stopped: the sink gave back what it held.
        slyseno = zapsano - vServeru;
    } else if (VseOdevzdano()) {
        const pa_usec_t konec = m_konecUs && m_retezec->JeNaKonci() ? m_konecUs : kdy + casovani->sink_usec;
        slyseno = zapsano - (konec > ted ? UsNaVzorky(konec - ted) : 0);
    } else {
        const pa_usec_t uplynulo = casovani->playing && ted > kdy ? ted - kdy : 0;
        slyseno = zapsano - vServeru - UsNaVzorky(casovani->sink_usec) +
                  UsNaVzorky(casovani->transport_usec + uplynulo);
        // Not past what had been written when the timing was taken: a stream that has run dry since then
        // does not go on.
        slyseno = std::min(slyseno, m_zapsanoPriCasovani);
    }
    return qBound<qint64>(0, slyseno, zapsano);
}

// What is still to be heard of what has been written, in the output's own samples.
qint64 TVystupPulse::ZbyvaVystupnich() const {
    const qint64 zapsano = m_retezec->PrectenoUseku();
    return zapsano - SlysenoVystupnich().value_or(0);
}

// While the stream plays, the position goes on by the clock up to what has been handed over (and, until
// the end has been told, short of the end); otherwise it stands.
void TVystupPulse::Zverejnit() {
    const qint64 slyseno = Slyseno();
    const pa_timing_info* casovani = m_proud ? pa_stream_get_timing_info(m_proud) : nullptr;
    const bool bezi = !m_pevnaPozice && m_hraje && !m_serverPryc && !m_cilPosunu && ProudPripraven() &&
                      casovani && (casovani->playing || VseOdevzdano());
    if (!bezi) {
        m_pozice.Zverejnit(slyseno);
        return;
    }
    const qint64 mez =
        std::min(m_retezec->VzorekPrehraneho(m_retezec->PrectenoUseku()), m_retezec->DelkaVzorku() - 1);
    m_pozice.Zverejnit(slyseno, qint64(std::llround(TZdrojZvuku::Vzorkovani * m_retezec->Rychlost())), mez);
}

// One step of the stream's volume towards what was asked for, and the next one in KrokHlasitostiUs.
void TVystupPulse::PriblizitHlasitost() {
    if (m_krokHlasitosti || !ProudPripraven() || m_hlasitostProudu == m_cilHlasitosti)
        return;
    const double rozdil = m_cilHlasitosti - m_hlasitostProudu;
    m_hlasitostProudu = std::abs(rozdil) <= KrokHlasitostiDb
                            ? m_cilHlasitosti
                            : m_hlasitostProudu + std::copysign(KrokHlasitostiDb, rozdil);
    pa_cvolume hlasitost{};
    pa_cvolume_set(&hlasitost, TZdrojZvuku::Kanalu, pa_sw_volume_from_dB(m_hlasitostProudu));
    if (pa_operation* operace = pa_context_set_sink_input_volume(m_kontext, pa_stream_get_index(m_proud),
                                                                 &hlasitost, nullptr, nullptr))
        pa_operation_unref(operace);
    if (m_hlasitostProudu == m_cilHlasitosti)
        return;
    pa_mainloop_api* api = pa_threaded_mainloop_get_api(m_smycka);
    const timeval kdy = Za(KrokHlasitostiUs);
    m_krokHlasitosti = api->time_new(
        api, &kdy,
        [](pa_mainloop_api* smycka, pa_time_event* udalost, const timeval*, void* u) {
            TVystupPulse* ja = Ja(u);
            smycka->time_free(udalost);
            ja->m_krokHlasitosti = nullptr;
            ja->PriblizitHlasitost();
        },
        this);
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
            auto* b = static_cast<TBudik*>(u);
            *b->vyprselo = true;
            pa_threaded_mainloop_signal(b->ja->m_smycka, 0);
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

void NacistZvukovyVystupPredem() {
    // Any call of libpulse opens it and finds all its functions, once; a caller on another thread
    // meanwhile waits for that.
    std::thread([] {
        try {
            timeval ted{};
            pa_gettimeofday(&ted);
        } catch (const TChyba&) {
        }
    }).detach();
}

QList<TZvukoveZarizeni> SeznamVystupu() {
    struct TDotaz {
        QList<TZvukoveZarizeni> Vystupy;
        bool Hotovo = false;
    } dotaz;
    pa_mainloop* smycka = pa_mainloop_new();
    pa_context* kontext = pa_context_new(pa_mainloop_get_api(smycka), "Kalvora");
    const pa_usec_t konec = Ted() + PA_USEC_PER_SEC;
    const auto bezet = [&](const std::function<bool()>& hotovo) {
        // A tenth of a second at a time, so that a server that does not answer is given up on.
        while (!hotovo() && Ted() < konec)
            if (pa_mainloop_prepare(smycka, int(PA_USEC_PER_SEC / 10)) < 0 || pa_mainloop_poll(smycka) < 0 ||
                pa_mainloop_dispatch(smycka) < 0)
                return false;
        return hotovo();
    };
    const auto stav = [kontext] {
        return pa_context_get_state(kontext);
    };
    if (pa_context_connect(kontext, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0 &&
        bezet([&] { return !PA_CONTEXT_IS_GOOD(stav()) || stav() == PA_CONTEXT_READY; }) &&
        stav() == PA_CONTEXT_READY) {
        if (pa_operation* operace = pa_context_get_sink_info_list(
                kontext,
                [](pa_context*, const pa_sink_info* vystup, int posledni, void* u) {
                    auto* d = static_cast<TDotaz*>(u);
                    if (posledni)
                        d->Hotovo = true;
                    else if (vystup)
                        d->Vystupy.append(
                            {QString::fromUtf8(vystup->name),
                             QString::fromUtf8(vystup->description ? vystup->description : vystup->name)});
                },
                &dotaz)) {
            bezet([&] { return dotaz.Hotovo; });
            pa_operation_unref(operace);
        }
        pa_context_disconnect(kontext);
    }
    pa_context_unref(kontext);
    pa_mainloop_free(smycka);
    return dotaz.Hotovo ? dotaz.Vystupy : QList<TZvukoveZarizeni>();
}
