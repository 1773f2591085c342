/*
 * Turns steps of a hand-moved clock into reads of decoded sound, which is then dropped. Each step
 * emits a signal with its start and end, and a started output reads the samples due by then,
 * telling of a changed length before the end. Otevrit comes first, since seeking and playing both
 * use the source it makes.
 */
#include "media/TestovaciVystup.h"

#include "media/DekodujiciZdroj.h"

#include <QByteArray>

void TTestovaciHodiny::Posunout(qint64 ms) {
    const qint64 od = m_casMs;
    m_casMs += ms;
    emit Posunuto(od, m_casMs);
}

TTovarnaVystupu TTestovaciHodiny::Tovarna() {
    return [this]() -> std::unique_ptr<TZvukovyVystup> {
        return std::make_unique<TTestovaciVystup>(*this);
    };
}

TTestovaciVystup::TTestovaciVystup(TTestovaciHodiny& hodiny, QObject* rodic) : TZvukovyVystup(rodic) {
    connect(&hodiny, &TTestovaciHodiny::Posunuto, this, &TTestovaciVystup::Hrat);
}

TTestovaciVystup::~TTestovaciVystup() = default;

void TTestovaciVystup::Otevrit(std::unique_ptr<TDekoder> dekoder) {
    m_zdroj = std::make_unique<TDekodujiciZdroj>(std::move(dekoder));
    m_delka = m_zdroj->Dekoder().DelkaVzorku();
}

void TTestovaciVystup::Spustit(quint64 pozadavek) {
    m_pozadavek = pozadavek;
    m_hraje = true;
}

void TTestovaciVystup::Zastavit() {
    m_hraje = false;
}

void TTestovaciVystup::Posunout(qint64 vzorek) {
    m_zdroj->Posunout(vzorek);
    // Taken from the decoder, so the count starts where it stands, whatever vzorek asked for.
    m_zacatek = m_prehrano = m_zdroj->Dekoder().Vzorek();
    m_hranoMs = 0;
}

void TTestovaciVystup::Hrat(qint64 odMs, qint64 doMs) {
    if (!m_hraje)
        return;
    // Counted from the last seek, so that many small steps play as much as one large one; rounded up, so
    // that after n ms of playing the position reads exactly n ms.
    m_hranoMs += doMs - odMs;
    // At 44100 Hz, 1 ms gives 45099 / 1000 = 45 samples and 10 ms exactly 441.
    const qint64 cil = m_zacatek + (m_hranoMs * TDekoder::Vzorkovani + 999) / 1000;
    QByteArray data((cil - m_prehrano) * TDekoder::BajtuNaVzorek, Qt::Uninitialized);
    m_prehrano += m_zdroj->read(data.data(), data.size()) / TDekoder::BajtuNaVzorek;
    if (m_zdroj->Dekoder().DelkaVzorku() != m_delka) {
        m_delka = m_zdroj->Dekoder().DelkaVzorku();
        emit DelkaZmenena(m_delka);
    }
    if (m_zdroj->atEnd()) {
        // Cleared before the signal, so that a slot may call Spustit again.
        m_hraje = false;
        emit Dohrano(m_pozadavek);
    }
}
