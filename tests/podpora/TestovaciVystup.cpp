#include "tests/podpora/TestovaciVystup.h"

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

void TTestovaciVystup::Otevrit(std::unique_ptr<TRetezec> retezec) {
    m_retezec = std::move(retezec);
    m_pozice.Zverejnit(m_retezec->Vzorek());
}

void TTestovaciVystup::Spustit(quint64 pozadavek) {
    m_pozadavek = pozadavek;
    m_hraje = true;
}

void TTestovaciVystup::Zastavit() {
    m_hraje = false;
}

void TTestovaciVystup::Posunout(qint64 vzorek) {
    m_retezec->Posunout(vzorek);
    m_hranoMs = 0;
    m_pozice.Zverejnit(m_retezec->ZacatekUseku());
}

// What has been read has been heard: the new sound goes on from there.
void TTestovaciVystup::Prepnout() {
    m_retezec->PrejitOd(m_retezec->PrectenoUseku());
    m_pozice.Zverejnit(m_retezec->VzorekPrehraneho(m_retezec->PrectenoUseku()));
}

void TTestovaciVystup::Hrat(qint64 odMs, qint64 doMs) {
    if (!m_hraje)
        return;
    // Counted from the stretch's start, so that many small steps play as much as one large one; rounded
    // up, so that after n ms of playing the position reads exactly n ms.
    m_hranoMs += doMs - odMs;
    const qint64 cil = (m_hranoMs * TZdrojZvuku::Vzorkovani + 999) / 1000;
    QByteArray data((cil - m_retezec->PrectenoUseku()) * TZdrojZvuku::BajtuNaVzorek, Qt::Uninitialized);
    for (qint64 precteno = 0; precteno < data.size() && !m_retezec->JeNaKonci();) {
        const qint64 bajtu = m_retezec->Cist(data.data() + precteno, data.size() - precteno);
        if (bajtu <= 0)
            break;
        precteno += bajtu;
    }
    const qint64 prehrano = m_retezec->VzorekPrehraneho(m_retezec->PrectenoUseku());
    m_pozice.Zverejnit(prehrano);
    OhlasitDelku(*m_retezec);
    if (m_retezec->Dohrano(prehrano)) {
        m_hraje = false;
        emit Dohrano(m_pozadavek);
    }
}
