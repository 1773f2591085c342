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
    m_prehrano = m_zdroj->Dekoder().Vzorek();
}

void TTestovaciVystup::Hrat(qint64 odMs, qint64 doMs) {
    if (!m_hraje)
        return;
    // Counted from the clock's own start, so that many small steps play as much as one large one.
    const qint64 vzorku = TDekoder::MsNaVzorky(doMs) - TDekoder::MsNaVzorky(odMs);
    QByteArray data(vzorku * TDekoder::BajtuNaVzorek, Qt::Uninitialized);
    m_prehrano += m_zdroj->read(data.data(), data.size()) / TDekoder::BajtuNaVzorek;
    if (m_zdroj->atEnd()) {
        m_hraje = false;
        emit Dohrano(m_pozadavek);
    }
}
