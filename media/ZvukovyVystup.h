#pragma once

#include "media/Dekoder.h"

#include <QObject>

#include <functional>
#include <memory>

// Where the device sends the decoded sound: the sound server, or a clock that a test drives.
// Every call is made on the device's thread; the signals may come from any thread and carry the play
// request they belong to, so that the device can tell stale ones.
class TZvukovyVystup : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Takes the decoded file. Throws TChyba when there is no sound device.
    virtual void Otevrit(std::unique_ptr<TDekoder> dekoder) = 0;
    // Plays from the current position without waiting. While it plays, only the request changes:
    // the sound goes on without a gap. Throws TChyba when the sound cannot start.
    virtual void Spustit(quint64 pozadavek) = 0;
    // Stops, done when it returns; the position stays at what has been played, and the next start goes
    // on from there without a gap or a repeat.
    virtual void Zastavit() = 0;
    // Moves to the sample vzorek, within the length. A stopped output stays stopped; a playing one goes
    // on playing from there, and the call does not wait for it: the position reads vzorek at once.
    virtual void Posunout(qint64 vzorek) = 0;
    // Samples played since the start of the file: what has been heard, not what has been decoded.
    virtual qint64 Prehrano() const = 0;

Q_SIGNALS:
    // The last sound of the file has been played.
    void Dohrano(quint64 pozadavek);
    // The sound stopped by itself, e.g. the sound server went away, and will not come back by itself.
    void Selhalo(quint64 pozadavek);
    // The decoder gave out before the length it promised: the file is vzorku samples long. Comes before
    // the Dohrano of that end.
    void DelkaZmenena(qint64 vzorku);
    // The sound server went away (false) and came back (true); the output waits for it meanwhile.
    void ServerDostupny(bool dostupny);
};

using TTovarnaVystupu = std::function<std::unique_ptr<TZvukovyVystup>()>;
