/*
 * Plays one song at a time through an output made anew for each open, and turns what that output
 * reports into signals of its own. Opening runs from ZacitOtevirani through Pripojit to
 * DokoncitOtevirani; Pripojit works on its TOtevirani alone, so it may run on another thread. Play
 * requests are numbered, and m_bezici holds the one not ended yet. Whichever comes first, a call
 * here or the output's own word, clears it and brings the notification; what comes later finds
 * another number and does nothing.
 */
#include "media/MediaPrehravac.h"

#include "common/Chyba.h"

TMediaPrehravac::TMediaPrehravac(QObject* rodic) : TMediaPrehravac(nullptr, rodic) {
}

TMediaPrehravac::TMediaPrehravac(TTovarnaVystupu tovarna, QObject* rodic)
    : QObject(rodic), m_tovarna(tovarna ? std::move(tovarna) : TTovarnaVystupu(VytvoritZvukovyVystup)) {
}

TMediaPrehravac::~TMediaPrehravac() {
    // The notification that closing queues here is dropped by Qt together with the object, so none
    // arrives for a request still running at destruction.
    Zavrit();
}

void TMediaPrehravac::Otevrit() {
    // Closed before the scan: when the decoder or the output throws, the old song is gone already
    // and nothing is open.
    Zavrit();
    TOtevirani otevirani = ZacitOtevirani();
    otevirani.Pripojit(std::make_unique<TDekoder>(m_nazevSouboru));
    DokoncitOtevirani(std::move(otevirani));
}

TMediaPrehravac::TOtevirani TMediaPrehravac::ZacitOtevirani() const {
    // The chain's builder is copied along, so a later NastavitRetezec does not reach an opening
    // already under way.
    TOtevirani otevirani{m_tovarna(), m_sestaveni, nullptr, 0};
    // Before the output opens, so that its first sound is already at the volume.
    otevirani.Vystup->NastavitHlasitost(m_hlasitost);
    otevirani.Vystup->NastavitZarizeni(m_nazevZarizeni);
    return otevirani;
}

void TMediaPrehravac::NastavitHlasitost(double decibely) {
    m_hlasitost = decibely;
    if (m_vystup)
        m_vystup->NastavitHlasitost(decibely);
}

void TMediaPrehravac::TOtevirani::Pripojit(std::unique_ptr<TZdrojZvuku> zdroj) {
    DelkaVzorku = zdroj->DelkaVzorku();
    Retezec = std::make_unique<TRetezec>(std::move(zdroj));
    if (Sestaveni)
        Sestaveni(*Retezec);
    // An output that is not to be opened on this thread leaves Retezec set, which tells
    // DokoncitOtevirani to open it.
    if (Vystup->OtevritKdekoli())
        Vystup->Otevrit(std::move(Retezec));
}

void TMediaPrehravac::DokoncitOtevirani(TOtevirani otevirani) {
    // The old song's request gets its notification here, before m_vystup is replaced. If Otevrit
    // then throws, m_vystup is still empty.
    Zavrit();
    if (otevirani.Retezec)
        otevirani.Vystup->Otevrit(std::move(otevirani.Retezec));
    std::unique_ptr<TZvukovyVystup> vystup = std::move(otevirani.Vystup);
    const qint64 delka = otevirani.DelkaVzorku;
    // Queued even from an output on this thread, so that a notification never runs inside a call.
    connect(
        vystup.get(), &TZvukovyVystup::Dohrano, this,
        [this](quint64 pozadavek) { VystupSkoncil(pozadavek, TDuvodOznameni::Dohrano); },
        Qt::QueuedConnection);
    connect(
        vystup.get(), &TZvukovyVystup::Selhalo, this,
        [this](quint64 pozadavek) { VystupSkoncil(pozadavek, TDuvodOznameni::Preruseno); },
        Qt::QueuedConnection);
    // Words of an output that has been closed since are stale.
    connect(
        vystup.get(), &TZvukovyVystup::DelkaZmenena, this,
        [this, zdroj = vystup.get()](qint64 vzorku) {
            if (m_vystup.get() != zdroj)
                return;
            m_delkaVzorku = vzorku;
            emit DelkaZmenena(Delka());
        },
        Qt::QueuedConnection);
    connect(
        vystup.get(), &TZvukovyVystup::ServerDostupny, this,
        [this, zdroj = vystup.get()](bool dostupny) {
            if (m_vystup.get() != zdroj)
                return;
            m_serverDostupny = dostupny;
            emit ZmenaDostupnostiServeru(dostupny);
        },
        Qt::QueuedConnection);
    connect(
        vystup.get(), &TZvukovyVystup::ZarizeniDostupne, this,
        [this, zdroj = vystup.get()](bool dostupne) {
            // An unchanged state is dropped too: m_zarizeniDostupne is read from the output at the
            // end of opening, and a queued word may only repeat it.
            if (m_vystup.get() != zdroj || dostupne == m_zarizeniDostupne)
                return;
            m_zarizeniDostupne = dostupne;
            emit ZmenaZarizeni(dostupne);
        },
        Qt::QueuedConnection);
    m_vystup = std::move(vystup);
    m_delkaVzorku = delka;
    m_zarizeniDostupne = m_vystup->ZarizeniJeDostupne();
    m_serverDostupny = true;
    // What an output opened elsewhere said before it was connected.
    if (const qint64 nahlasena = m_vystup->NahlasenaDelka(); nahlasena > 0 && nahlasena != m_delkaVzorku) {
        m_delkaVzorku = nahlasena;
        emit DelkaZmenena(Delka());
    }
    if (!m_vystup->ServerJeDostupny()) {
        m_serverDostupny = false;
        emit ZmenaDostupnostiServeru(false);
    }
}

void TMediaPrehravac::Prehrat() {
    VyzadovatOtevreni();
    if (JeNaKonci()) {
        // Ended before the rewind, so the finished request is told as Dohrano; the Nahrazeno below
        // then finds m_bezici at 0 and does nothing.
        UkoncitPozadavek(TDuvodOznameni::Dohrano);
        m_vystup->Zastavit();
        m_vystup->Posunout(0);
    }
    const quint64 pozadavek = ++m_posledniPozadavek;
    m_vystup->Spustit(pozadavek);
    m_pozastaveno = false;
    // Clears m_bezici, so the new number can only be stored after it.
    UkoncitPozadavek(TDuvodOznameni::Nahrazeno);
    m_bezici = pozadavek;
}

void TMediaPrehravac::Pozastavit() {
    VyzadovatOtevreni();
    if (m_bezici == 0 || m_pozastaveno)
        return;
    m_vystup->Zastavit();
    m_pozastaveno = true;
}

void TMediaPrehravac::Pokracovat() {
    VyzadovatOtevreni();
    if (!m_pozastaveno)
        return;
    // The same number as before the pause, so the request still ends with a single notification.
    m_vystup->Spustit(m_bezici);
    m_pozastaveno = false;
}

void TMediaPrehravac::PosunoutNa(qint64 ms) {
    VyzadovatOtevreni();
    // Rounded up, so that the position then reads ms itself.
    m_vystup->Posunout(qBound<qint64>(0, (ms * TZdrojZvuku::Vzorkovani + 999) / 1000, m_delkaVzorku));
}

void TMediaPrehravac::Prepnout() {
    if (m_vystup)
        m_vystup->Prepnout();
}

void TMediaPrehravac::Zastavit() {
    VyzadovatOtevreni();
    m_vystup->Zastavit();
    m_pozastaveno = false;
    UkoncitPozadavek(Preruseni());
}

void TMediaPrehravac::Pretocit() {
    VyzadovatOtevreni();
    m_vystup->Zastavit();
    m_pozastaveno = false;
    // Asked before moving to 0, since JeNaKonci compares the present position with the length.
    const TDuvodOznameni duvod = Preruseni();
    m_vystup->Posunout(0);
    UkoncitPozadavek(duvod);
}

void TMediaPrehravac::Zavrit() {
    if (!m_vystup)
        return;
    m_vystup->Zastavit();
    m_pozastaveno = false;
    // Needs the output still there: Preruseni reads its position.
    UkoncitPozadavek(Preruseni());
    m_vystup.reset();
    m_delkaVzorku = 0;
    m_serverDostupny = true;
}

bool TMediaPrehravac::JeNaKonci() const {
    return m_vystup->Prehrano() >= m_delkaVzorku;
}

// A request whose song has played to its end has ended so, even when the output's word of it is still
// on its way.
TDuvodOznameni TMediaPrehravac::Preruseni() const {
    return JeNaKonci() ? TDuvodOznameni::Dohrano : TDuvodOznameni::Preruseno;
}

qint64 TMediaPrehravac::Delka() const {
    VyzadovatOtevreni();
    return TZdrojZvuku::VzorkyNaMs(m_delkaVzorku, m_delkaVzorku);
}

qint64 TMediaPrehravac::Pozice() const {
    if (!m_vystup)
        return 0;
    return TZdrojZvuku::VzorkyNaMs(m_vystup->Prehrano(), m_delkaVzorku);
}

void TMediaPrehravac::VyzadovatOtevreni() const {
    if (!m_vystup)
        throw TChybaProgramu("No MCI device open");
}

void TMediaPrehravac::UkoncitPozadavek(TDuvodOznameni duvod) {
    if (m_bezici == 0)
        return;
    // Cleared at once though the signal is queued, so a second ending in the meantime adds no
    // further notification.
    m_bezici = 0;
    QMetaObject::invokeMethod(
        this, [this, duvod] { emit Oznameni(duvod); }, Qt::QueuedConnection);
}

void TMediaPrehravac::VystupSkoncil(quint64 pozadavek, TDuvodOznameni duvod) {
    // A request that stop, close or a later play has already ended has had its notification.
    if (pozadavek != m_bezici)
        return;
    m_bezici = 0;
    m_pozastaveno = false;
    // Emitted directly, as the connection to the output was queued already. If the word of request
    // 1 comes while 2 runs, m_bezici is 2 and it stops above.
    emit Oznameni(duvod);
}
