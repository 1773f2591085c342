#pragma once

#include "media/ZvukovyVystup.h"

#include <QByteArray>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

struct pa_buffer_attr;
struct pa_context;
struct pa_operation;
struct pa_defer_event;
struct pa_stream;
struct pa_threaded_mainloop;
struct pa_time_event;

// Plays into a PulseAudio server (or PipeWire's) on libpulse's threaded main loop, whose thread is the
// output's own: it reads the chain and writes there, so a busy window never makes the sound stutter.
// That thread publishes the position as it goes (TPoziceZvuku), so the window's thread never waits for
// it to read the position; it waits only for a command (start, stop, seek) to be taken, and for a round
// trip to the server when it stops.
//
// While a song plays, the server holds three seconds of it and asks for a second at a time, so that
// the server and this output wake about once a second, and asks where the server stands right behind
// each write rather than on a timer of its own; a new stream holds a fifth of a second until it
// plays, and a start or a seek writes a short first block, so that the sound comes at once. The position is
// what the server reports as played (its latency counted). The end is told when that position has reached
// the end of the song, judged on timing fresh from the server, never on an event: an underflow after a
// flush, a starved writer or a server that was away all leave the rest of the song to be heard first.
//
// When the server goes away, the output keeps the position of the last sound, says so by
// ServerDostupny(false), and tries to connect again every second; once the server is back, the song goes
// on from there if it was playing, without a new play request.
class TVystupPulse : public TZvukovyVystup {
    Q_OBJECT

public:
    explicit TVystupPulse(QObject* rodic = nullptr);
    ~TVystupPulse() override;

    // Connects to the server and prepares a stream. Throws TChyba when there is no server to reach.
    void Otevrit(std::unique_ptr<TRetezec> retezec) override;
    void Spustit(quint64 pozadavek) override;
    void Zastavit() override;
    void Posunout(qint64 vzorek) override;
    void Prepnout() override;
    // The stream's own volume on the server, never the device's: stepped there a tenth of a dB at a
    // time, so that a change is no click.
    void NastavitHlasitost(double decibely) override;
    // A chosen output holds the stream: the server never moves it elsewhere.
    void NastavitZarizeni(const QString& nazev) override;

private:
    // Everything below runs on the loop's thread or with its lock held.
    bool Pripojit();
    void ZalozitProud();
    static pa_buffer_attr Buffer(bool velky);
    void Hrat();
    void Umlcet();
    void Odpojit();
    void KontextSeZmenil();
    void ProudSeZmenil();
    void ServerZmizel();
    void NaplanovatPripojeni();
    void ZacitUsek();
    void Doplnit(bool cely);
    void Rozehrat();
    void NaplanovatDoplneni();
    void ZjistitCasovani();
    void ProvestPosun();
    void Prejit(bool uspech);
    void PrepnoutOdSlyseneho();
    void NavazatNaUsek();
    void Kontrolovat();
    void NaplanovatKontrolu(std::uint64_t zaUs);
    void ZrusitKontrolu();
    void Posoudit();
    bool VseOdevzdano() const;
    void ZaznamenatKonec();
    void Dohrat();
    qint64 Slyseno() const;
    std::optional<qint64> SlysenoVystupnich() const;
    qint64 ZbyvaVystupnich() const;
    void Zverejnit();
    void PriblizitHlasitost();
    void SledovatZarizeni();
    void ZjistitZarizeni();
    void ZarizeniNalezeno(bool nalezeno);
    void ZarizeniZmizelo();
    void UmlcetProud();
    bool ProudPripraven() const;
    static void Hotovo(pa_stream* proud, int uspech, void* u);
    bool Cekat(const std::function<bool()>& hotovo, int ms);
    void CekatNaOperaci(pa_operation* operace);

    pa_threaded_mainloop* m_smycka = nullptr;
    pa_context* m_kontext = nullptr;
    pa_stream* m_proud = nullptr;
    pa_defer_event* m_doplneni = nullptr;      // fills the rest of the buffer, a batch at a time
    pa_defer_event* m_posun = nullptr;         // a seek asked for by the device
    pa_time_event* m_pripojeni = nullptr;      // the next attempt to reach a server that went away
    pa_time_event* m_kontrola = nullptr;       // when the position should have reached the end
    pa_time_event* m_krokHlasitosti = nullptr; // the volume's next step towards m_cilHlasitosti
    pa_time_event* m_znovu = nullptr;          // the next try of a stretcher that had too little ready
    bool m_ceka = false;                       // a start held stopped until the stretcher has made enough
    pa_operation* m_spusteni = nullptr;        // the last start sent to the server, until Spustit has waited
    pa_operation* m_casovani = nullptr;        // the question where the server stands, until answered
    bool m_casovaniZnovu = false;              // written to since it was asked: ask again once answered
    std::unique_ptr<TRetezec> m_retezec;
    std::optional<qint64> m_pevnaPozice; // while stopped, away or seeking: the position as it stands
    std::optional<qint64> m_cilPosunu;
    qint64 m_dolniMez = 0; // where a start found the position: it goes on from there, never back
    quint64 m_pozadavek = 0;
    bool m_hraje = false;
    bool m_prepnout = false;            // the chain's nodes were set anew: go on from what is heard with them
    qint64 m_prepsat = 0;               // samples of the old sound still to be written over with the new
    qint64 m_zpet = 0;                  // how far before the end of what was written the next write goes
    std::uint64_t m_zadostPrechodu = 0; // µs; when the server was asked where it stands for a change (0: not)
    bool m_velkyBuffer = false;
    bool m_spusteno = false;         // the stream was told to play what it has, however little
    std::uint64_t m_konecUs = 0;     // when the last sample will have been heard, once that is known
    qint64 m_zapsanoPriCasovani = 0; // samples written when the last timing came
    double m_cilHlasitosti = 0;      // dB: what was asked for
    double m_hlasitostProudu = 0;    // dB: what the stream has been set to
    QByteArray m_nazevZarizeni;      // the chosen output; empty: the default
    bool m_zarizeniExistuje = false; // the server has it, as last heard
    int m_odpovediZarizeni = 0;      // answers to ZjistitZarizeni
    bool m_zarizeniChybi = false;    // the stream is gone, or was never made, for the chosen output's absence
    bool m_naVychozim = false;       // this song went on on the default after its output was missing
    bool m_novyProud = false;        // a stream made by a start: it plays once ready
    bool m_otevreno = false;
    bool m_serverPryc = false;
    bool m_zavira = false;
};
