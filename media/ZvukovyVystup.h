#pragma once

#include "media/Pozice.h"
#include "media/Retezec.h"

#include <QList>
#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>

// Where the device sends the sound of the chain: the sound server, or a clock that a test drives.
// Every call is made on the device's thread; the signals may come from any thread and carry the play
// request they belong to, so that the device can tell stale ones.
class TZvukovyVystup : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Takes the chain, the song's source at its end. Throws TChyba when there is no sound device.
    virtual void Otevrit(std::unique_ptr<TRetezec> retezec) = 0;
    // Whether Otevrit may be called on another thread than the output's, which then waits for nothing.
    virtual bool OtevritKdekoli() const { return true; }
    // Plays from the current position without waiting. While it plays, only the request changes:
    // the sound goes on without a gap. Throws TChyba when the sound cannot start.
    virtual void Spustit(quint64 pozadavek) = 0;
    // Stops, done when it returns; the position stays at what has been heard, and the next start goes
    // on from there without a gap or a repeat.
    virtual void Zastavit() = 0;
    // Moves to the song's sample vzorek, within the length. A stopped output stays stopped; a playing
    // one goes on playing from there, and the call does not wait for it: the position reads vzorek at
    // once.
    virtual void Posunout(qint64 vzorek) = 0;
    // The chain's nodes have been set anew (a key or a tempo): the song goes on from what is heard now
    // with them, at once and without a gap (TRetezec::PrejitOd). Does not wait.
    virtual void Prepnout() = 0;
    // The output's own volume, in dB (0: the song as it is), for what is heard from now on; it changes
    // without a click. Does not wait. The sound server's outputs apply it; the base only keeps it.
    virtual void NastavitHlasitost(double decibely) { m_hlasitost = decibely; }
    double Hlasitost() const { return m_hlasitost; }
    // The sound server's output to play into, by its name; empty: the desktop's default. Set before
    // Otevrit. A chosen output that is missing (at the open, or gone during the song) is never replaced
    // by another by itself: the sound stops and ZarizeniDostupne(false) says so; the next Spustit plays
    // on there when it is back, else on the default.
    virtual void NastavitZarizeni(const QString& nazev) { m_zarizeni = nazev; }
    const QString& Zarizeni() const { return m_zarizeni; }
    bool ZarizeniJeDostupne() const { return m_zarizeniJeDostupne; }

    // The song's sample heard now: what has been played less what the chain holds, in the song's own
    // time. Read from what the output's thread last said, so it never waits for that thread.
    qint64 Prehrano() const { return m_pozice.Cist(); }
    // What the signals below last said, for whoever connects to them late (an output opened on another
    // thread says things before anybody listens): the length found shorter (0 for none), and whether
    // the sound server is there.
    qint64 NahlasenaDelka() const { return m_nahlasenaDelka; }
    bool ServerJeDostupny() const { return m_serverJeDostupny; }

Q_SIGNALS:
    // The last sound of the song has been heard.
    void Dohrano(quint64 pozadavek);
    // The sound stopped by itself, e.g. the sound server went away, and will not come back by itself.
    void Selhalo(quint64 pozadavek);
    // The source gave out before the length it promised: the song is vzorku samples long. Comes before
    // the Dohrano of that end.
    void DelkaZmenena(qint64 vzorku);
    // The sound server went away (false) and came back (true); the output waits for it meanwhile.
    void ServerDostupny(bool dostupny);
    // The chosen output went away, or was missing at the open (false), and is there again (true).
    void ZarizeniDostupne(bool dostupne);

protected:
    // Tells a length that the chain found shorter, once; for every output after it reads the chain.
    void OhlasitDelku(TRetezec& retezec) {
        if (const std::optional<qint64> delka = retezec.ZmenaDelky()) {
            m_nahlasenaDelka = *delka;
            Q_EMIT DelkaZmenena(*delka);
        }
    }
    void OhlasitServer(bool dostupny) {
        m_serverJeDostupny = dostupny;
        Q_EMIT ServerDostupny(dostupny);
    }
    void OhlasitZarizeni(bool dostupne) {
        m_zarizeniJeDostupne = dostupne;
        Q_EMIT ZarizeniDostupne(dostupne);
    }

    TPoziceZvuku m_pozice;

private:
    std::atomic<qint64> m_nahlasenaDelka{0};
    std::atomic<bool> m_serverJeDostupny{true};
    std::atomic<double> m_hlasitost{0};
    QString m_zarizeni;
    std::atomic<bool> m_zarizeniJeDostupne{true};
};

using TTovarnaVystupu = std::function<std::unique_ptr<TZvukovyVystup>()>;

// The output that plays into the sound server, the device's default; the output built in defines it.
std::unique_ptr<TZvukovyVystup> VytvoritZvukovyVystup();
// Loads what that output needs from the system (libpulse and the libraries it brings) on a thread of its
// own, while the program builds its window: the first song's preparation, on the window's thread right
// after the window shows, then finds it loaded instead of loading it there. A library that cannot be
// loaded is told by that preparation, as without this.
void NacistZvukovyVystupPredem();

// An output of the sound server: its name, by which it is chosen and stored, and its description.
struct TZvukoveZarizeni {
    QString Nazev;
    QString Popis;
    bool operator==(const TZvukoveZarizeni&) const = default;
};
// The server's outputs as they are now, in its order; none without a server (waits a second at most).
QList<TZvukoveZarizeni> SeznamVystupu();
