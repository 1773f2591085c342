#pragma once

#include "media/Ladeni.h"
#include "media/Predstih.h"
#include "media/Retezec.h"

#include <atomic>
#include <memory>
#include <vector>

namespace RubberBand {
class RubberBandStretcher;
}

// The song in another key and at another tempo, by Rubber Band's stretcher in real time: its R3 engine,
// for quality on voices and mixes, with the pitch held consistent. One stretcher serves both. The key and
// the tempo are read from nastaveni whenever the chain is sought (TRetezec::PrejitOd, for a change while
// the song plays): at the original key and tempo the node passes the sound through untouched and costs
// nothing.
//
// Its output is in the song's time at the tempo: Vzorek() is the song's sample of the next sample given,
// counted from the place sought (the stretcher's own delay is padded and cut off, so that the first sample
// given is the song's sample sought), and it is the song's length once the last sound has been given.
// The stretcher works ahead of the reader on a thread of its own (TPredstih); the rest of the node is the
// reader's. A seek waits for the block in the making and drops what was made.
class TUzelLadeni : public TUzel {
public:
    explicit TUzelLadeni(std::shared_ptr<const TNastaveniLadeni> nastaveni);
    ~TUzelLadeni() override;

    qint64 Cist(char* data, qint64 maxBajtu) override;
    void Posunout(qint64 vzorek) override;
    qint64 Vzorek() const override;
    bool JeNaKonci() const override;
    qint64 Latence() const override;
    double Rychlost() const override;
    qint64 Pripraveno() const override;

    // Whether the stretcher works now (else the sound passes through).
    bool Pracuje() const { return !m_puvodni; }

private:
    void Zacit(qint64 vzorek);
    void Pripravit();
    bool Nakrmit();
    qint64 Natahnout(char* data, qint64 maxBajtu);

    std::shared_ptr<const TNastaveniLadeni> m_nastaveni;
    std::unique_ptr<RubberBand::RubberBandStretcher> m_natahovac;
    TLadeni m_ladeni;
    bool m_puvodni = true;
    bool m_zacato = false; // the settings have been read for this stretch
    qint64 m_zacatek = 0;  // the song's sample sought
    qint64 m_vydano = 0;   // samples given since then
    // The making thread's, while it runs:
    bool m_pripravit = false;              // the stretcher is still to be set for this stretch
    qint64 m_spocteno = 0;                 // samples made since the place sought
    qint64 m_zahodit = 0;                  // of the stretcher's output, still to be cut off at the start
    bool m_posledni = false;               // the stretcher has had the song's last sample
    bool m_hotovo = false;                 // and has given all it had
    std::atomic<qint64> m_vstupVzorek = 0; // the source's sample after what has been made
    std::vector<float> m_vstup[2];
    std::vector<float> m_vystup[2];
    std::vector<qint16> m_blok;
    // Last, so that it stops before what its thread uses goes.
    TPredstih m_predstih;
};
