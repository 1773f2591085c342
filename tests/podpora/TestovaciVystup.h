#pragma once

#include "media/ZvukovyVystup.h"

#include <QObject>

// A clock that a test moves on by hand. Outputs made by its Tovarna() play exactly as much sound as the
// clock has moved while they play, so a test can drive a device that it cannot reach (one that a
// window makes for itself) in exact milliseconds.
class TTestovaciHodiny : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    void Posunout(qint64 ms);
    qint64 Cas() const { return m_casMs; }
    // Makes outputs bound to this clock; the clock must outlive them.
    TTovarnaVystupu Tovarna();

Q_SIGNALS:
    void Posunuto(qint64 odMs, qint64 doMs);

private:
    qint64 m_casMs = 0;
};

// Plays into nothing, as fast as the clock moves. It reads the real sound of the chain, so a damaged
// file ends where its sound ends.
class TTestovaciVystup : public TZvukovyVystup {
    Q_OBJECT

public:
    explicit TTestovaciVystup(TTestovaciHodiny& hodiny, QObject* rodic = nullptr);
    ~TTestovaciVystup() override;

    void Otevrit(std::unique_ptr<TRetezec> retezec) override;
    void Spustit(quint64 pozadavek) override;
    void Zastavit() override;
    void Posunout(qint64 vzorek) override;
    void Prepnout() override;

private:
    void Hrat(qint64 odMs, qint64 doMs);

    std::unique_ptr<TRetezec> m_retezec;
    qint64 m_hranoMs = 0; // the clock's time played since the stretch began
    quint64 m_pozadavek = 0;
    bool m_hraje = false;
};
