#include "knihovnapulse/KnihovnaPulse.h"

#include "common/Chyba.h"

#include <dlfcn.h>
#include <pulse/pulseaudio.h>

// The functions of libpulse that the sound output calls: the result, the name, the parameters as the
// header declares them (a parameter that differs from it does not compile) and the arguments.
#define KALVORA_FUNKCE_PULSE(X)                                                                              \
    X(int, pa_context_connect,                                                                               \
      (pa_context * a0, const char* a1, pa_context_flags_t a2, const pa_spawn_api* a3), (a0, a1, a2, a3))    \
    X(void, pa_context_disconnect, (pa_context * a0), (a0))                                                  \
    X(pa_operation*, pa_context_get_sink_info_by_name,                                                       \
      (pa_context * a0, const char* a1, pa_sink_info_cb_t a2, void* a3), (a0, a1, a2, a3))                   \
    X(pa_operation*, pa_context_get_sink_info_list, (pa_context * a0, pa_sink_info_cb_t a1, void* a2),       \
      (a0, a1, a2))                                                                                          \
    X(pa_context_state_t, pa_context_get_state, (const pa_context* a0), (a0))                                \
    X(pa_context*, pa_context_new, (pa_mainloop_api * a0, const char* a1), (a0, a1))                         \
    X(pa_operation*, pa_context_set_sink_input_volume,                                                       \
      (pa_context * a0, uint32_t a1, const pa_cvolume* a2, pa_context_success_cb_t a3, void* a4),            \
      (a0, a1, a2, a3, a4))                                                                                  \
    X(void, pa_context_set_state_callback, (pa_context * a0, pa_context_notify_cb_t a1, void* a2),           \
      (a0, a1, a2))                                                                                          \
    X(void, pa_context_set_subscribe_callback, (pa_context * a0, pa_context_subscribe_cb_t a1, void* a2),    \
      (a0, a1, a2))                                                                                          \
    X(pa_operation*, pa_context_subscribe,                                                                   \
      (pa_context * a0, pa_subscription_mask_t a1, pa_context_success_cb_t a2, void* a3), (a0, a1, a2, a3))  \
    X(void, pa_context_unref, (pa_context * a0), (a0))                                                       \
    X(pa_cvolume*, pa_cvolume_set, (pa_cvolume * a0, unsigned a1, pa_volume_t a2), (a0, a1, a2))             \
    X(struct timeval*, pa_gettimeofday, (struct timeval * a0), (a0))                                         \
    X(int, pa_mainloop_dispatch, (pa_mainloop * a0), (a0))                                                   \
    X(void, pa_mainloop_free, (pa_mainloop * a0), (a0))                                                      \
    X(pa_mainloop_api*, pa_mainloop_get_api, (pa_mainloop * a0), (a0))                                       \
    X(pa_mainloop*, pa_mainloop_new, (), ())                                                                 \
    X(int, pa_mainloop_poll, (pa_mainloop * a0), (a0))                                                       \
    X(int, pa_mainloop_prepare, (pa_mainloop * a0, int a1), (a0, a1))                                        \
    X(pa_operation_state_t, pa_operation_get_state, (const pa_operation* a0), (a0))                          \
    X(void, pa_operation_unref, (pa_operation * a0), (a0))                                                   \
    X(void, pa_proplist_free, (pa_proplist * a0), (a0))                                                      \
    X(pa_proplist*, pa_proplist_new, (), ())                                                                 \
    X(int, pa_proplist_sets, (pa_proplist * a0, const char* a1, const char* a2), (a0, a1, a2))               \
    X(int, pa_stream_begin_write, (pa_stream * a0, void** a1, size_t* a2), (a0, a1, a2))                     \
    X(int, pa_stream_cancel_write, (pa_stream * a0), (a0))                                                   \
    X(int, pa_stream_connect_playback,                                                                       \
      (pa_stream * a0, const char* a1, const pa_buffer_attr* a2, pa_stream_flags_t a3, const pa_cvolume* a4, \
       pa_stream* a5),                                                                                       \
      (a0, a1, a2, a3, a4, a5))                                                                              \
    X(pa_operation*, pa_stream_cork, (pa_stream * a0, int a1, pa_stream_success_cb_t a2, void* a3),          \
      (a0, a1, a2, a3))                                                                                      \
    X(int, pa_stream_disconnect, (pa_stream * a0), (a0))                                                     \
    X(pa_operation*, pa_stream_flush, (pa_stream * a0, pa_stream_success_cb_t a1, void* a2), (a0, a1, a2))   \
    X(uint32_t, pa_stream_get_index, (const pa_stream* a0), (a0))                                            \
    X(pa_stream_state_t, pa_stream_get_state, (const pa_stream* a0), (a0))                                   \
    X(const pa_timing_info*, pa_stream_get_timing_info, (pa_stream * a0), (a0))                              \
    X(pa_stream*, pa_stream_new_with_proplist,                                                               \
      (pa_context * a0, const char* a1, const pa_sample_spec* a2, const pa_channel_map* a3,                  \
       pa_proplist* a4),                                                                                     \
      (a0, a1, a2, a3, a4))                                                                                  \
    X(pa_operation*, pa_stream_set_buffer_attr,                                                              \
      (pa_stream * a0, const pa_buffer_attr* a1, pa_stream_success_cb_t a2, void* a3), (a0, a1, a2, a3))     \
    X(void, pa_stream_set_latency_update_callback, (pa_stream * a0, pa_stream_notify_cb_t a1, void* a2),     \
      (a0, a1, a2))                                                                                          \
    X(void, pa_stream_set_state_callback, (pa_stream * a0, pa_stream_notify_cb_t a1, void* a2),              \
      (a0, a1, a2))                                                                                          \
    X(void, pa_stream_set_write_callback, (pa_stream * a0, pa_stream_request_cb_t a1, void* a2),             \
      (a0, a1, a2))                                                                                          \
    X(pa_operation*, pa_stream_trigger, (pa_stream * a0, pa_stream_success_cb_t a1, void* a2), (a0, a1, a2)) \
    X(void, pa_stream_unref, (pa_stream * a0), (a0))                                                         \
    X(pa_operation*, pa_stream_update_timing_info, (pa_stream * a0, pa_stream_success_cb_t a1, void* a2),    \
      (a0, a1, a2))                                                                                          \
    X(size_t, pa_stream_writable_size, (const pa_stream* a0), (a0))                                          \
    X(int, pa_stream_write,                                                                                  \
      (pa_stream * a0, const void* a1, size_t a2, pa_free_cb_t a3, int64_t a4, pa_seek_mode_t a5),           \
      (a0, a1, a2, a3, a4, a5))                                                                              \
    X(void, pa_threaded_mainloop_free, (pa_threaded_mainloop * a0), (a0))                                    \
    X(pa_mainloop_api*, pa_threaded_mainloop_get_api, (pa_threaded_mainloop * a0), (a0))                     \
    X(void, pa_threaded_mainloop_lock, (pa_threaded_mainloop * a0), (a0))                                    \
    X(pa_threaded_mainloop*, pa_threaded_mainloop_new, (), ())                                               \
    X(void, pa_threaded_mainloop_set_name, (pa_threaded_mainloop * a0, const char* a1), (a0, a1))            \
    X(void, pa_threaded_mainloop_signal, (pa_threaded_mainloop * a0, int a1), (a0, a1))                      \
    X(int, pa_threaded_mainloop_start, (pa_threaded_mainloop * a0), (a0))                                    \
    X(void, pa_threaded_mainloop_stop, (pa_threaded_mainloop * a0), (a0))                                    \
    X(void, pa_threaded_mainloop_unlock, (pa_threaded_mainloop * a0), (a0))                                  \
    X(void, pa_threaded_mainloop_wait, (pa_threaded_mainloop * a0), (a0))                                    \
    X(struct timeval*, pa_timeval_add, (struct timeval * a0, pa_usec_t a1), (a0, a1))                        \
    X(pa_usec_t, pa_timeval_load, (const struct timeval* a0), (a0))                                          \
    X(pa_volume_t, pa_sw_volume_from_dB, (double a0), (a0))

namespace {

constexpr const char* JmenoKnihovny = "libpulse.so.0";

QString ProcNelze(const char* jmeno) {
    const char* duvod = dlerror();
    return duvod ? QString::fromLocal8Bit(duvod) : QString::fromLatin1(jmeno);
}

// Every function is found when the first is called, on that caller's thread (the window's, as the
// output is made), so that the sound server's thread never waits on the loader.
struct TFunkce {
#define KALVORA_UKAZATEL(Vysledek, jmeno, parametry, argumenty) decltype(&::jmeno) jmeno = nullptr;
    KALVORA_FUNKCE_PULSE(KALVORA_UKAZATEL)
#undef KALVORA_UKAZATEL
};

template <typename TUkazatel> void Najit(void* knihovna, TUkazatel& ukazatel, const char* funkce) {
    ukazatel = reinterpret_cast<TUkazatel>(dlsym(knihovna, funkce));
    if (!ukazatel)
        throw TChyba(
            QStringLiteral("Zvuk nelze přehrát: knihovna %1 nemá funkci %2 (%3).")
                .arg(QString::fromLatin1(JmenoKnihovny), QString::fromLatin1(funkce), ProcNelze(funkce)));
}

// Opened once for the whole run; a failed opening is tried again at the next call.
const TFunkce& Funkce() {
    static const TFunkce funkce = [] {
        void* knihovna = OtevritKnihovnuPulse(JmenoKnihovny);
        TFunkce nalezene;
#define KALVORA_NAJIT(Vysledek, jmeno, parametry, argumenty) Najit(knihovna, nalezene.jmeno, #jmeno);
        KALVORA_FUNKCE_PULSE(KALVORA_NAJIT)
#undef KALVORA_NAJIT
        return nalezene;
    }();
    return funkce;
}

} // namespace

void* OtevritKnihovnuPulse(const char* jmeno) {
    void* knihovna = dlopen(jmeno, RTLD_NOW | RTLD_LOCAL);
    if (!knihovna)
        throw TChyba(QStringLiteral("Zvuk nelze přehrát: knihovnu zvukového serveru %1 nelze načíst (%2). "
                                    "Nainstalujte balíček libpulse0.")
                         .arg(QString::fromLatin1(jmeno), ProcNelze(jmeno)));
    return knihovna;
}

#define KALVORA_PREDAT(Vysledek, jmeno, parametry, argumenty)                                                \
    Vysledek jmeno parametry {                                                                               \
        return Funkce().jmeno argumenty;                                                                     \
    }
KALVORA_FUNKCE_PULSE(KALVORA_PREDAT)
#undef KALVORA_PREDAT
