#pragma once

// Watches the X server from outside the programs that the benchmarks measure: when each top-level window
// was mapped and first exposed, and where its pixels changed (the DAMAGE extension); and sends keys as a
// keyboard would (XTEST), so that a key's time is the moment it went to the server. A thread of its own
// reads the events and stamps each with the caller's clock as it arrives; xdotool's search would look only
// every half second, and a key sent by starting xdotool leaves when that process gets round to it.

#include <QList>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

struct xcb_connection_t;

class TXOkna {
public:
    using THodiny = std::function<double()>;
    struct TOkno {
        uint32_t id = 0;
        qint64 pid = 0; // _NET_WM_PID, read when the window was mapped
        double namapovano = NAN;
        double vystaveno = NAN; // the first Expose
    };
    struct TZmena {
        double cas = NAN;
        int x = 0, y = 0, sirka = 0, vyska = 0;
        qint64 Plocha() const { return qint64(sirka) * vyska; }
    };

    // Connects to $DISPLAY twice: one connection for the events, one for the keys.
    explicit TXOkna(THodiny hodiny);
    ~TXOkna();
    TXOkna(const TXOkna&) = delete;
    TXOkna& operator=(const TXOkna&) = delete;

    bool Pripojeno() const { return m_udalosti != nullptr && m_klavesy != nullptr; }
    // The windows of a process that have been mapped so far, in the order they were mapped.
    QList<TOkno> Okna(qint64 pid) const;
    // From now on, every rectangle drawn into the window is kept with its time.
    void SledovatZmeny(uint32_t okno);
    QList<TZmena> Zmeny(uint32_t okno) const;
    // Presses the keys (X keysyms) in order and releases them in reverse: {Control_L, Return} is Ctrl+Return.
    // Returns the time just before the first press went out, or NAN when a key is not on the keyboard.
    double Stisknout(const QList<uint32_t>& klavesy);

    static constexpr uint32_t F5 = 0xffc2, F11 = 0xffc8, Enter = 0xff0d, Ctrl = 0xffe3, Escape = 0xff1b,
                              Backspace = 0xff08, P = 0x70, Mezernik = 0x20, Carka = 0x2c;

private:
    void Cist();
    void Sledovat(uint32_t okno);
    void Namapovano(uint32_t okno, double cas);
    qint64 PidOkna(uint32_t okno);

    THodiny m_hodiny;
    xcb_connection_t* m_udalosti = nullptr;
    xcb_connection_t* m_klavesy = nullptr;
    uint32_t m_koren = 0;
    uint32_t m_atomPid = 0;
    uint8_t m_prvniUdalostDamage = 0;
    bool m_damage = false;
    std::map<uint32_t, uint8_t> m_kody; // keysym -> keycode
    mutable std::mutex m_zamek;
    // Every window made so far, and for each id its latest: the server gives a departed client's ids to
    // the next one.
    struct TZaznam {
        TOkno okno;
        QList<TZmena> zmeny;
        bool sledovano = false;
    };
    std::vector<TZaznam> m_zaznamy;
    std::map<uint32_t, size_t> m_posledni;
    QList<size_t> m_poradi; // the windows in the order they were mapped
    std::atomic<bool> m_konec{false};
    std::thread m_vlakno;
};
