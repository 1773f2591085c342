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

class TDekodujiciZdroj;

// Plays into nothing, as fast as the clock moves. It reads the real decoded sound, so a damaged file
// ends where its sound ends.
class TTestovaciVystup : public TZvukovyVystup {
    Q_OBJECT

public:
    explicit TTestovaciVystup(TTestovaciHodiny& hodiny, QObject* rodic = nullptr);
    ~TTestovaciVystup() override;

    void Otevrit(std::unique_ptr<TDekoder> dekoder) override;
    void Spustit(quint64 pozadavek) override;
    void Zastavit() override;
    void Posunout(qint64 vzorek) override;
    qint64 Prehrano() const override { return m_prehrano; }

private:
    void Hrat(qint64 odMs, qint64 doMs);

    std::unique_ptr<TDekodujiciZdroj> m_zdroj;
    qint64 m_zacatek = 0; // the sample of the last seek
    qint64 m_hranoMs = 0; // the clock's time played since then
    qint64 m_prehrano = 0;
    qint64 m_delka = 0;
    quint64 m_pozadavek = 0;
    bool m_hraje = false;
};
