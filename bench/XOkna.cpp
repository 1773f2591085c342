/*
 * Keeps a record of each top-level window created while it is connected, filled in by a reader
 * thread and copied out to callers under m_zamek. A creation event adds the record, the map event
 * adds its time and process, and Expose and DAMAGE events add the rest. Records are only appended,
 * so the indices in m_posledni and m_poradi stay valid as the vector grows. Keys travel over a
 * second connection that the reader thread does not touch.
 */
#include "XOkna.h"

#include <cstdlib>
#include <memory>
#include <poll.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

namespace {

// xcb hands over replies and events as malloc'd blocks that the caller must free. A null reply is
// held as an empty pointer, so the result can be tested directly in an if.
template <typename T> using TOdpoved = std::unique_ptr<T, decltype(&std::free)>;

template <typename T> TOdpoved<T> Odpoved(T* odpoved) {
    return TOdpoved<T>(odpoved, &std::free);
}

} // namespace

TXOkna::TXOkna(THodiny hodiny) : m_hodiny(std::move(hodiny)) {
    m_udalosti = xcb_connect(nullptr, nullptr);
    m_klavesy = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(m_udalosti) || xcb_connection_has_error(m_klavesy)) {
        // xcb_connect returns an object even when it fails, so both are released here. The null
        // pointers then make Pripojeno false, and no thread is started.
        xcb_disconnect(m_udalosti);
        xcb_disconnect(m_klavesy);
        m_udalosti = m_klavesy = nullptr;
        return;
    }
    const xcb_setup_t* nastaveni = xcb_get_setup(m_udalosti);
    m_koren = xcb_setup_roots_iterator(nastaveni).data->root;
    // Every window made on the root is seen as it is made, before its program can map it.
    const uint32_t maska = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(m_udalosti, m_koren, XCB_CW_EVENT_MASK, &maska);

    const char nazev[] = "_NET_WM_PID";
    if (auto atom = Odpoved(xcb_intern_atom_reply(
            m_udalosti, xcb_intern_atom(m_udalosti, 0, sizeof nazev - 1, nazev), nullptr)))
        m_atomPid = atom->atom;

    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(m_udalosti, &xcb_damage_id);
    if (damage && damage->present) {
        // The server accepts other DAMAGE requests only after the client has asked for the
        // version; the answer itself is not used.
        Odpoved(xcb_damage_query_version_reply(
            m_udalosti,
            xcb_damage_query_version(m_udalosti, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
            nullptr));
        m_prvniUdalostDamage = damage->first_event;
        m_damage = true;
    }

    const xcb_setup_t* klavesnice = xcb_get_setup(m_klavesy);
    const uint8_t od = klavesnice->min_keycode;
    // Fits in eight bits because X keycodes start at 8 or higher: 8 to 255 makes 248.
    const uint8_t pocet = klavesnice->max_keycode - od + 1;
    if (auto mapa = Odpoved(xcb_get_keyboard_mapping_reply(
            m_klavesy, xcb_get_keyboard_mapping(m_klavesy, od, pocet), nullptr))) {
        const xcb_keysym_t* symboly = xcb_get_keyboard_mapping_keysyms(mapa.get());
        // The table has one row per keycode: with 7 symbols in a row and od 8, keycode 10 owns
        // entries 14 to 20. emplace keeps the first entry, so a symbol found on several keys maps
        // to the lowest keycode.
        for (int kod = 0; kod < pocet; ++kod)
            for (int i = 0; i < mapa->keysyms_per_keycode; ++i)
                m_kody.emplace(symboly[kod * mapa->keysyms_per_keycode + i], uint8_t(od + kod));
    }
    xcb_flush(m_udalosti);
    // Started last, because the thread reads m_koren, m_atomPid and the DAMAGE fields without the
    // lock.
    m_vlakno = std::thread([this] { Cist(); });
}

// The thread must be gone before its connection is closed. It notices m_konec after at most one
// poll timeout of 50 ms, once it has dealt with the events at hand.
TXOkna::~TXOkna() {
    m_konec = true;
    if (m_vlakno.joinable())
        m_vlakno.join();
    if (m_udalosti)
        xcb_disconnect(m_udalosti);
    if (m_klavesy)
        xcb_disconnect(m_klavesy);
}

QList<TXOkna::TOkno> TXOkna::Okna(qint64 pid) const {
    const std::lock_guard zamek(m_zamek);
    QList<TOkno> okna;
    for (const size_t i : m_poradi)
        if (m_zaznamy[i].okno.pid == pid)
            okna.append(m_zaznamy[i].okno);
    return okna;
}

// Does nothing without DAMAGE, for an unknown window or for one already watched; a second Damage
// object would report each rectangle twice.
void TXOkna::SledovatZmeny(uint32_t okno) {
    if (!m_damage)
        return;
    const std::lock_guard zamek(m_zamek);
    const auto it = m_posledni.find(okno);
    if (it == m_posledni.end() || m_zaznamy[it->second].sledovano)
        return;
    // The server frees the Damage object with its window.
    xcb_damage_create(m_udalosti, xcb_generate_id(m_udalosti), okno, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
    xcb_flush(m_udalosti);
    m_zaznamy[it->second].sledovano = true;
}

QList<TXOkna::TZmena> TXOkna::Zmeny(uint32_t okno) const {
    const std::lock_guard zamek(m_zamek);
    const auto it = m_posledni.find(okno);
    return it == m_posledni.end() ? QList<TZmena>() : m_zaznamy[it->second].zmeny;
}

// All keys are looked up before the first is sent, so an unknown one leaves nothing half pressed.
double TXOkna::Stisknout(const QList<uint32_t>& klavesy) {
    QList<uint8_t> kody;
    for (const uint32_t klavesa : klavesy) {
        const auto it = m_kody.find(klavesa);
        if (it == m_kody.end())
            return NAN;
        kody.append(it->second);
    }
    const double cas = m_hodiny();
    for (const uint8_t kod : kody)
        xcb_test_fake_input(m_klavesy, XCB_KEY_PRESS, kod, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    for (qsizetype i = kody.size() - 1; i >= 0; --i)
        xcb_test_fake_input(m_klavesy, XCB_KEY_RELEASE, kody[i], XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_flush(m_klavesy);
    return cas;
}

// Only this thread reads from the event connection, so an event is never left queued by another reader
// and the poll wakes for each as it comes.
void TXOkna::Cist() {
    pollfd fd{xcb_get_file_descriptor(m_udalosti), POLLIN, 0};
    while (!m_konec && !xcb_connection_has_error(m_udalosti)) {
        // Emptied before the poll, which sees only the socket: events that xcb queued while
        // Sledovat or PidOkna waited for a reply would not wake it.
        while (auto udalost = Odpoved(xcb_poll_for_event(m_udalosti))) {
            const double cas = m_hodiny();
            // The top bit only marks events sent by another client, so it is masked off before
            // comparing.
            const uint8_t druh = udalost->response_type & 0x7f;
            if (druh == XCB_CREATE_NOTIFY) {
                const auto* u = reinterpret_cast<const xcb_create_notify_event_t*>(udalost.get());
                if (u->parent == m_koren)
                    Sledovat(u->window);
            } else if (druh == XCB_MAP_NOTIFY) {
                const auto* u = reinterpret_cast<const xcb_map_notify_event_t*>(udalost.get());
                // One mapping can be reported twice, through the root's selection and the window's
                // own; Namapovano ignores the second.
                Namapovano(u->window, cas);
            } else if (druh == XCB_EXPOSE) {
                const auto* u = reinterpret_cast<const xcb_expose_event_t*>(udalost.get());
                const std::lock_guard zamek(m_zamek);
                const auto it = m_posledni.find(u->window);
                if (it != m_posledni.end() && std::isnan(m_zaznamy[it->second].okno.vystaveno))
                    m_zaznamy[it->second].okno.vystaveno = cas;
            } else if (m_damage && druh == m_prvniUdalostDamage + XCB_DAMAGE_NOTIFY) {
                const auto* u = reinterpret_cast<const xcb_damage_notify_event_t*>(udalost.get());
                const std::lock_guard zamek(m_zamek);
                const auto it = m_posledni.find(u->drawable);
                if (it != m_posledni.end())
                    m_zaznamy[it->second].zmeny.append(
                        {cas, u->area.x, u->area.y, u->area.width, u->area.height});
            }
        }
        xcb_flush(m_udalosti);
        poll(&fd, 1, 50);
    }
}

void TXOkna::Sledovat(uint32_t okno) {
    const uint32_t maska = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_EXPOSURE;
    // Selected before the attributes are asked for below: a window mapped in between is then
    // either announced by an event or found viewable. The other order would leave a gap.
    xcb_change_window_attributes(m_udalosti, okno, XCB_CW_EVENT_MASK, &maska);
    {
        const std::lock_guard zamek(m_zamek);
        // The index of the record pushed next. A reused id now points to the new record, while the
        // old one stays reachable through m_poradi.
        m_posledni[okno] = m_zaznamy.size();
        m_zaznamy.push_back({TOkno{okno}, {}});
    }
    // A window mapped before the selection took effect is mapped by now; its time is late by this reply.
    if (auto atributy = Odpoved(xcb_get_window_attributes_reply(
            m_udalosti, xcb_get_window_attributes(m_udalosti, okno), nullptr)))
        if (atributy->map_state == XCB_MAP_STATE_VIEWABLE) {
            const double ted = m_hodiny();
            // Called with m_zamek free, since it takes that mutex itself and the mutex is not
            // recursive.
            Namapovano(okno, ted);
            const std::lock_guard zamek(m_zamek);
            TOkno& zaznam = m_zaznamy[m_posledni.at(okno)].okno;
            if (std::isnan(zaznam.vystaveno))
                zaznam.vystaveno = ted;
        }
}

// Only the first mapping counts, so a window hidden and shown again keeps its time and appears
// once in m_poradi.
void TXOkna::Namapovano(uint32_t okno, double cas) {
    {
        const std::lock_guard zamek(m_zamek);
        const auto it = m_posledni.find(okno);
        if (it == m_posledni.end() || !std::isnan(m_zaznamy[it->second].okno.namapovano))
            return;
    }
    // Asked without the lock, so callers of Okna do not wait for the server. The record cannot
    // vanish meanwhile: only this thread adds records, and none are removed.
    const qint64 pid = PidOkna(okno);
    const std::lock_guard zamek(m_zamek);
    const size_t i = m_posledni.at(okno);
    m_zaznamy[i].okno.namapovano = cas;
    m_zaznamy[i].okno.pid = pid;
    m_poradi.append(i);
}

qint64 TXOkna::PidOkna(uint32_t okno) {
    auto vlastnost = Odpoved(xcb_get_property_reply(
        m_udalosti, xcb_get_property(m_udalosti, 0, okno, m_atomPid, XCB_ATOM_CARDINAL, 0, 1), nullptr));
    // The length is in bytes, and one 32-bit value was requested. A window already gone gives no
    // reply and one without the property gives length 0; both count as pid 0.
    if (!vlastnost || xcb_get_property_value_length(vlastnost.get()) < 4)
        return 0;
    return *static_cast<const uint32_t*>(xcb_get_property_value(vlastnost.get()));
}
