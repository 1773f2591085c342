#include "media/UzelLadeni.h"

#include <algorithm>
#include <cmath>
#include <rubberband/RubberBandStretcher.h>

namespace {

using RubberBand::RubberBandStretcher;

constexpr RubberBandStretcher::Options Volby =
    RubberBandStretcher::OptionProcessRealTime | RubberBandStretcher::OptionEngineFiner |
    RubberBandStretcher::OptionPitchHighConsistency | RubberBandStretcher::OptionChannelsTogether;

// Samples handed to the stretcher at a time when it asks for none.
constexpr size_t Davka = 1024;
// Made ahead of the output: more than the server holds while a song plays (three seconds), so that
// whatever it asks for can be written whole.
constexpr qint64 PredstihVzorku = TZdrojZvuku::Vzorkovani * 7 / 2;

qint16 NaCele(float hodnota) {
    return qint16(std::lround(std::clamp(hodnota, -1.0f, 1.0f) * 32767.0f));
}

} // namespace

TUzelLadeni::TUzelLadeni(std::shared_ptr<const TNastaveniLadeni> nastaveni)
    : m_nastaveni(std::move(nastaveni)), m_predstih(PredstihVzorku) {
}

TUzelLadeni::~TUzelLadeni() {
    m_predstih.Zastavit();
}

void TUzelLadeni::Zacit(qint64 vzorek) {
    m_predstih.Zastavit();
    m_zacato = true;
    m_zacatek = vzorek;
    m_vydano = 0;
    m_spocteno = 0;
    m_vstupVzorek = vzorek;
    m_posledni = false;
    m_hotovo = false;
    m_ladeni = m_nastaveni->Cist().Omezene();
    m_puvodni = m_ladeni.JePuvodni();
    m_pripravit = !m_puvodni;
}

// On the making thread, before its first samples: building the stretcher takes milliseconds (tens the
// first time in a process, on a busy machine more), which a change while the song plays must not spend
// on the output's thread.
void TUzelLadeni::Pripravit() {
    m_pripravit = false;
    if (!m_natahovac)
        m_natahovac = std::make_unique<RubberBandStretcher>(size_t(Vzorkovani), size_t(Kanalu), Volby,
                                                            m_ladeni.PomerCasu(), m_ladeni.Vyska());
    else
        m_natahovac->reset();
    m_natahovac->setTimeRatio(m_ladeni.PomerCasu());
    m_natahovac->setPitchScale(m_ladeni.Vyska());
    // Silence in front and as much cut from the output, so that the first sample given is the first read.
    const size_t predsazka = m_natahovac->getPreferredStartPad();
    for (auto& kanal : m_vstup)
        kanal.assign(std::max<size_t>(predsazka, 1), 0.0f);
    const float* kanaly[] = {m_vstup[0].data(), m_vstup[1].data()};
    if (predsazka > 0)
        m_natahovac->process(kanaly, predsazka, false);
    m_zahodit = qint64(m_natahovac->getStartDelay());
}

void TUzelLadeni::Posunout(qint64 vzorek) {
    m_predstih.Zastavit();
    Vstup().Posunout(vzorek);
    Zacit(Vstup().Vzorek());
}

// Hands the stretcher the next samples of the song; false when there are none left to hand.
bool TUzelLadeni::Nakrmit() {
    if (m_posledni)
        return false;
    size_t chce = m_natahovac->getSamplesRequired();
    if (chce == 0)
        chce = Davka;
    m_blok.resize(chce * Kanalu);
    qint64 precteno = 0;
    while (precteno < qint64(chce) && !Vstup().JeNaKonci()) {
        const qint64 bajtu = Vstup().Cist(reinterpret_cast<char*>(m_blok.data() + precteno * Kanalu),
                                          qint64(chce - size_t(precteno)) * BajtuNaVzorek);
        if (bajtu <= 0)
            break;
        precteno += bajtu / BajtuNaVzorek;
    }
    for (int k = 0; k < Kanalu; ++k) {
        m_vstup[k].resize(size_t(precteno));
        for (qint64 i = 0; i < precteno; ++i)
            m_vstup[k][size_t(i)] = m_blok[size_t(i * Kanalu + k)] / 32768.0f;
    }
    m_posledni = Vstup().JeNaKonci();
    const float* kanaly[] = {m_vstup[0].data(), m_vstup[1].data()};
    m_natahovac->process(kanaly, size_t(precteno), m_posledni);
    return true;
}

qint64 TUzelLadeni::Cist(char* data, qint64 maxBajtu) {
    if (!m_zacato)
        Zacit(Vstup().Vzorek());
    // The stretcher starts working ahead at the first read, not at the seek: until then the source stands
    // where it was sought, for the chain to see.
    if (!m_puvodni && !m_predstih.Bezi())
        m_predstih.Spustit([this](char* blok, qint64 bajtu, bool& posledni) {
            const qint64 dano = Natahnout(blok, bajtu);
            posledni = m_hotovo;
            return dano;
        });
    const qint64 bajtu = m_puvodni ? Vstup().Cist(data, maxBajtu) : m_predstih.Cist(data, maxBajtu);
    m_vydano += bajtu / BajtuNaVzorek;
    return bajtu;
}

qint64 TUzelLadeni::Pripraveno() const {
    return m_zacato && !m_puvodni ? m_predstih.Pripraveno() : Vstup().Pripraveno();
}

// On the thread that makes the sound ahead: the stretcher's next samples.
qint64 TUzelLadeni::Natahnout(char* data, qint64 maxBajtu) {
    if (m_pripravit)
        Pripravit();
    // The stretcher's window rings on after the song's last sample: what goes past the song's length at
    // this tempo is not given.
    const qint64 celkem = qint64(std::ceil((Vstup().DelkaVzorku() - m_zacatek) * m_ladeni.PomerCasu()));
    const qint64 chci = std::min(maxBajtu / BajtuNaVzorek, std::max<qint64>(0, celkem - m_spocteno));
    if (chci == 0 && m_posledni)
        m_hotovo = true;
    auto* vystup = reinterpret_cast<qint16*>(data);
    qint64 dano = 0;
    while (dano < chci && !m_hotovo) {
        const int mame = m_natahovac->available();
        if (mame < 0 || (mame == 0 && !Nakrmit())) {
            // After the song's last sample the stretcher has given all it had.
            m_hotovo = mame < 0 || m_posledni;
            if (m_hotovo)
                break;
            continue;
        }
        if (mame == 0)
            continue;
        const qint64 vzit = std::min<qint64>(mame, chci - dano + m_zahodit);
        for (auto& kanal : m_vystup)
            kanal.resize(size_t(vzit));
        float* kanaly[] = {m_vystup[0].data(), m_vystup[1].data()};
        m_natahovac->retrieve(kanaly, size_t(vzit));
        const qint64 od = std::min(vzit, m_zahodit);
        m_zahodit -= od;
        for (qint64 i = od; i < vzit; ++i, ++dano)
            for (int k = 0; k < Kanalu; ++k)
                vystup[dano * Kanalu + k] = NaCele(m_vystup[k][size_t(i)]);
    }
    m_spocteno += dano;
    if (m_spocteno >= celkem && Vstup().JeNaKonci())
        m_hotovo = true;
    m_vstupVzorek = Vstup().Vzorek();
    return dano * BajtuNaVzorek;
}

qint64 TUzelLadeni::Vzorek() const {
    if (!m_zacato)
        return Vstup().Vzorek();
    if (m_puvodni)
        return m_zacatek + m_vydano;
    if (m_predstih.Hotovo())
        return Vstup().DelkaVzorku();
    return std::min(Vstup().DelkaVzorku(),
                    m_zacatek + qint64(std::llround(m_vydano * m_ladeni.Tempo / 100.0)));
}

bool TUzelLadeni::JeNaKonci() const {
    return m_zacato && !m_puvodni ? m_predstih.Hotovo() : Vstup().JeNaKonci();
}

qint64 TUzelLadeni::Latence() const {
    return (m_zacato && !m_puvodni ? m_vstupVzorek.load() : Vstup().Vzorek()) - Vzorek();
}

double TUzelLadeni::Rychlost() const {
    return Vstup().Rychlost() * (m_zacato && !m_puvodni ? m_ladeni.Tempo / 100.0 : 1.0);
}
