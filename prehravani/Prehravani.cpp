#include "prehravani/Prehravani.h"

#include "media/UzelLadeni.h"
#include "prehravani/Hlasitost.h"
#include "prehravani/PametLadeni.h"
#include "vlozene/VlozenyText.h"

#include <QTimer>

#include <cstdlib>
#include <exception>
#include <mutex>
#include <thread>

// Shared with the opening threads, which may outlive the controller: they leave their result with the
// controller only while it lives.
struct TPrehravani::TSchranka {
    std::mutex Zamek;
    TPrehravani* Cil = nullptr;
};

TPrehravani::TPrehravani(TTovarnaVystupu tovarna, bool zavritNaKonci, TPametLadeni* pamet,
                         THlasitost* hlasitost, QObject* rodic)
    : QObject(rodic), m_zarizeni(std::move(tovarna), this), m_zavritNaKonci(zavritNaKonci), m_pamet(pamet),
      m_vlastniHlasitost(hlasitost ? nullptr : std::make_unique<THlasitost>()),
      m_hlasitost(hlasitost ? hlasitost : m_vlastniHlasitost.get()),
      m_ladeni(std::make_shared<TNastaveniLadeni>()), m_schranka(std::make_shared<TSchranka>()) {
    m_schranka->Cil = this;
    m_zarizeni.setObjectName(QStringLiteral("MediaPlayer1"));
    m_zarizeni.NastavitHlasitost(m_hlasitost->Decibely());
    connect(&m_zarizeni, &TMediaPrehravac::Oznameni, this, &TPrehravani::Oznameni);
    connect(&m_zarizeni, &TMediaPrehravac::DelkaZmenena, this, &TPrehravani::DelkaZmenena);
    connect(&m_zarizeni, &TMediaPrehravac::ZmenaZarizeni, this, [this](bool dostupne) {
        if (dostupne) {
            emit Hlaseni(QStringLiteral("Zvukové zařízení „%1“ je znovu připojeno – klávesou F5 nebo P "
                                        "přehrávání pokračuje")
                             .arg(m_popisVystupu));
            return;
        }
        if (m_zarizeni.Hraje())
            m_zarizeni.Pozastavit();
        ObnovitStav();
        emit PoziceSkocila();
        emit Hlaseni(
            QStringLiteral("Zvukové zařízení „%1“ bylo odpojeno – skladba pozastavena").arg(m_popisVystupu));
    });
    connect(&m_zarizeni, &TMediaPrehravac::ZmenaDostupnostiServeru, this, [this](bool dostupny) {
        ObnovitStav();
        emit ServerDostupnyZmena(dostupny);
    });
}

TPrehravani::~TPrehravani() {
    const std::lock_guard zamek(m_schranka->Zamek);
    m_schranka->Cil = nullptr;
}

void TPrehravani::NastavitSkladby(QList<TSkladba> skladby, int aktualni) {
    // A new list starts anew: what was opening or open is not the new list's.
    m_skladby = std::move(skladby);
    m_texty.clear();
    m_texty.resize(size_t(m_skladby.size()));
    m_konecProgramu = false;
    UcinitAktualni(m_skladby.isEmpty() ? -1 : qBound(0, aktualni, int(m_skladby.size()) - 1));
}

void TPrehravani::NastavitProgram(bool zaSebou, int pokracovatPo) {
    m_program = true;
    m_zaSebou = zaSebou;
    m_pokracovatPo = std::max(0, pokracovatPo);
}

bool TPrehravani::PrejitNa(int i) {
    if (i < 0 || i >= m_skladby.size())
        return false;
    m_konecProgramu = false;
    UcinitAktualni(i);
    PripravitVProgramu(i);
    return true;
}

// The song aktualni is current and nothing of the one before stays open; each song keeps its lyrics and
// their timing while the list lasts.
void TPrehravani::UcinitAktualni(int aktualni) {
    ++m_otevreni;
    m_oteviram = false;
    m_zarizeni.Zavrit();
    m_konec = false;
    m_spusteno = false;
    m_klepnuti.reset();
    m_cekajici = {};
    m_aktualni = aktualni;
    CistText();
    m_ladeni->Nastavit(m_pamet && m_aktualni >= 0 ? m_pamet->Ladeni(Skladba().Nazev) : TLadeni{});
    ObnovitStav();
    emit SkladbaZmenena();
    emit LadeniZmeneno(Ladeni());
}

// A file of megabytes takes a while to read and to parse; the window meanwhile shows the song without
// them, and a result for a song that is no longer current is dropped.
void TPrehravani::CistText() {
    const quint64 cislo = ++m_cteniTextu;
    m_ctuText = m_aktualni >= 0 && !m_texty[size_t(m_aktualni)];
    if (!m_ctuText)
        return;
    std::thread([schranka = m_schranka, cislo, aktualni = m_aktualni, skladba = Skladba()] {
        auto text = std::make_unique<TTextPisne>(NajitTextSkladby(skladba.Text, skladba.Mp3, skladba.Nazev));
        const std::lock_guard zamek(schranka->Zamek);
        if (TPrehravani* cil = schranka->Cil)
            QMetaObject::invokeMethod(
                cil,
                [cil, cislo, aktualni, text = std::move(text)]() mutable {
                    cil->PoCteniTextu(cislo, aktualni, std::move(text));
                },
                Qt::QueuedConnection);
    }).detach();
}

void TPrehravani::PoCteniTextu(quint64 cislo, int skladba, std::unique_ptr<TTextPisne> text) {
    if (cislo != m_cteniTextu || skladba != m_aktualni)
        return;
    m_texty[size_t(skladba)] = std::move(text);
    m_ctuText = false;
    emit TextNacten();
}

const TSkladba& TPrehravani::Skladba() const {
    static const TSkladba zadna;
    return m_aktualni >= 0 ? m_skladby[m_aktualni] : zadna;
}

QString TPrehravani::ZobrazeniTextu() const {
    return m_aktualni >= 0 && m_texty[size_t(m_aktualni)] ? m_texty[size_t(m_aktualni)]->Zobrazeni
                                                          : QString();
}

QString TPrehravani::PuvodTextu() const {
    return m_aktualni >= 0 && m_texty[size_t(m_aktualni)] ? m_texty[size_t(m_aktualni)]->Puvod : QString();
}

TRelaceCasovani* TPrehravani::Relace() const {
    return m_aktualni >= 0 && m_texty[size_t(m_aktualni)] ? m_texty[size_t(m_aktualni)]->Casovani.get()
                                                          : nullptr;
}

const TRelaceCasovani* TPrehravani::Casovani() const {
    return Relace();
}

std::unique_ptr<TPrubehTextu> TPrehravani::VzitPrubeh() {
    if (m_aktualni < 0 || !m_texty[size_t(m_aktualni)])
        return {};
    TTextPisne& text = *m_texty[size_t(m_aktualni)];
    std::unique_ptr<TPrubehTextu> prubeh = std::move(text.Prubeh);
    if (prubeh && text.Casovani && !text.Casovani->Casovani().Zmeneno())
        return prubeh;
    return {};
}

QList<const TRelaceCasovani*> TPrehravani::ZmenenaCasovani() const {
    QList<const TRelaceCasovani*> zmenena;
    for (const auto& text : m_texty)
        if (text && text->Casovani && text->Casovani->Zmeneno())
            zmenena.append(text->Casovani.get());
    return zmenena;
}

void TPrehravani::Spustit() {
    if (m_konec || m_aktualni < 0 || m_spusteno)
        return;
    m_spusteno = true;
    m_cekajici = {};
    const quint64 cislo = ++m_otevreni;
    const QString mp3 = Skladba().Mp3;
    m_oteviram = true;
    // A song opened ahead plays at once: its stream waits on the server with its first sound.
    if (std::unique_ptr<TPripravenaSkladba> pripravena =
            m_priprava ? m_priprava->Vzit(Skladba(), PodminkyOtevreni(Skladba())) : nullptr) {
        m_ladeni = std::move(pripravena->Ladeni);
        PoOtevreni(cislo, std::make_unique<TOtevreni>(std::move(pripravena->Otevreni)));
        return;
    }
    ObnovitStav();
    auto vysledek = std::make_unique<TOtevreni>();
    vysledek->Otevirani = m_zarizeni.ZacitOtevirani();
    // Every song's sound goes through the key and tempo node, which costs nothing at the original.
    vysledek->Otevirani.Sestaveni = [ladeni =
                                         std::shared_ptr<const TNastaveniLadeni>(m_ladeni)](TRetezec& r) {
        r.Pridat(std::make_unique<TUzelLadeni>(ladeni));
    };
    // The thread is never waited for: a file that takes long to scan, or a sound server that is slow to
    // answer, delays nothing but the song's own sound, and a result that nobody wants any more is dropped.
    std::thread([schranka = m_schranka, cislo, mp3, vyrovnani = m_vyrovnani,
                 vysledek = std::move(vysledek)]() mutable {
        OtevritSkladbu(*vysledek, mp3, vyrovnani);
        const std::lock_guard zamek(schranka->Zamek);
        if (TPrehravani* cil = schranka->Cil) {
            QMetaObject::invokeMethod(
                cil,
                [cil, cislo, vysledek = std::move(vysledek)]() mutable {
                    cil->PoOtevreni(cislo, std::move(vysledek));
                },
                Qt::QueuedConnection);
        } else {
            // The output lives on the controller's thread, which deletes it.
            vysledek->Otevirani.Vystup.release()->deleteLater();
        }
    }).detach();
}

TPodminkyOtevreni TPrehravani::PodminkyOtevreni(const TSkladba& skladba) const {
    return {m_zarizeni.NazevZarizeni(), m_vyrovnani, m_zarizeni.Hlasitost(),
            m_pamet ? m_pamet->Ladeni(skladba.Nazev) : TLadeni{}};
}

// A setlist's song i is opened ahead: the next one while one plays, the cued one while it waits.
void TPrehravani::PripravitVProgramu(int i) {
    if (m_priprava && m_program && i >= 0 && i < m_skladby.size())
        m_priprava->Pripravit(m_skladby[i], PodminkyOtevreni(m_skladby[i]));
}

void TPrehravani::PoOtevreni(quint64 cislo, std::unique_ptr<TOtevreni> vysledek) {
    if (cislo != m_otevreni || m_konec)
        return;
    m_oteviram = false;
    if (vysledek->Chybi) {
        ObnovitStav();
        emit Hlaseni(QStringLiteral("Soubor MP3 není nalezen!!!"));
        return;
    }
    m_zarizeni.NastavitNazevSouboru(vysledek->Soubor);
    if (vysledek->Duvod.isEmpty()) {
        try {
            m_zarizeni.DokoncitOtevirani(std::move(vysledek->Otevirani));
            // A missing output plays nothing until the play key asks for the default.
            if (m_zarizeni.ZarizeniDostupne())
                m_zarizeni.Prehrat();
        } catch (const std::exception& chyba) {
            m_zarizeni.Zavrit();
            vysledek->Duvod = DuvodSelhani(chyba);
        }
    }
    if (!vysledek->Duvod.isEmpty()) {
        // One message, and the player stays as for a missing file: nothing more is asked of a device
        // that did not open.
        ObnovitStav();
        emit Hlaseni(QStringLiteral("Error    ") + vysledek->Soubor + u'\n' + vysledek->Duvod);
        return;
    }
    // The keys pressed while the file was being opened, as they would have acted on the song.
    if (m_cekajici.Posun)
        m_zarizeni.PosunoutNa(*m_cekajici.Posun);
    if (m_cekajici.Pauza)
        m_zarizeni.Pozastavit();
    m_cekajici = {};
    ObnovitStav();
    emit Otevreno(m_zarizeni.Delka());
    emit PoziceSkocila();
    PripravitVProgramu(m_aktualni + 1);
    if (!m_zarizeni.ZarizeniDostupne())
        emit Hlaseni(
            QStringLiteral("Zvukové zařízení „%1“ není připojeno – klávesou F5 se skladba přehraje na "
                           "výchozím zařízení systému")
                .arg(m_popisVystupu));
}

void TPrehravani::NastavitVystup(const QString& nazev, const QString& popis) {
    m_zarizeni.NastavitZarizeni(nazev);
    m_popisVystupu = popis.isEmpty() ? nazev : popis;
}

// A command on the open device, as long as the playing goes on; what shows the position follows it.
template <typename F> void TPrehravani::NaZarizeni(F&& prikaz) {
    if (m_konec || !m_zarizeni.JeOtevreno())
        return;
    std::forward<F>(prikaz)();
    m_klepnuti.reset();
    ObnovitStav();
    emit PoziceSkocila();
}

// While the file is being opened, the commands are kept for the song, which plays once it is open.
void TPrehravani::Prehrat() {
    if (JeNachystano())
        Spustit();
    else if (m_oteviram)
        m_cekajici.Pauza = false;
    else
        NaZarizeni([this] { m_zarizeni.Prehrat(); });
}

void TPrehravani::PrepnoutPauzu() {
    if (JeNachystano())
        Spustit();
    else if (m_oteviram)
        m_cekajici.Pauza = !m_cekajici.Pauza;
    else if (m_zarizeni.Hraje())
        Pozastavit();
    else
        PrehratNeboPokracovat();
}

void TPrehravani::Pozastavit() {
    if (m_oteviram)
        m_cekajici.Pauza = true;
    else
        NaZarizeni([this] { m_zarizeni.Pozastavit(); });
}

void TPrehravani::PrehratNeboPokracovat() {
    if (m_zarizeni.JePozastaveno())
        NaZarizeni([this] { m_zarizeni.Pokracovat(); });
    else
        Prehrat();
}

void TPrehravani::PosunoutNa(qint64 ms) {
    if (m_oteviram)
        m_cekajici.Posun = std::max<qint64>(0, ms);
    else
        NaZarizeni([this, ms] { m_zarizeni.PosunoutNa(ms); });
}

void TPrehravani::PosunoutO(qint64 ms) {
    PosunoutNa((m_oteviram ? m_cekajici.Posun.value_or(0) : Pozice()) + ms);
}

void TPrehravani::Zastavit() {
    if (m_program) {
        DalsiVProgramu();
        return;
    }
    if (m_konec)
        return;
    // The lyrics stay where the song was while the player closes.
    m_konecnaPozice = Pozice();
    m_konec = true;
    ++m_otevreni;
    m_oteviram = false;
    if (m_zarizeni.JeOtevreno()) {
        m_zarizeni.Zastavit();
        m_zarizeni.Pretocit();
    }
    ObnovitStav();
    emit Konec();
}

// After a song of a setlist (its end or Stop): the next one cued, or started when the songs play one
// after another; after the last, the end of the setlist.
void TPrehravani::DalsiVProgramu() {
    if (m_konecProgramu)
        return;
    if (PrejitNa(m_aktualni + 1)) {
        if (m_zaSebou)
            Spustit();
        else if (m_pokracovatPo > 0)
            // Only the song cued now, and only while nothing else has happened to it.
            QTimer::singleShot(std::chrono::seconds(m_pokracovatPo), this, [this, cislo = m_otevreni] {
                if (cislo == m_otevreni && JeNachystano())
                    Spustit();
            });
        return;
    }
    m_konecnaPozice = Pozice();
    m_konec = true;
    m_konecProgramu = true;
    ++m_otevreni;
    m_oteviram = false;
    m_zarizeni.Zavrit();
    ObnovitStav();
    emit KonecProgramu();
}

void TPrehravani::Zavrit() {
    if (!m_konec) {
        m_konecnaPozice = Pozice();
        m_konec = true;
    }
    ++m_otevreni;
    m_oteviram = false;
    m_zarizeni.Zavrit();
    m_hlasitost->Ulozit();
    ObnovitStav();
}

void TPrehravani::ZmenitToninu(int kroky) {
    TLadeni ladeni = Ladeni();
    ladeni.Pultony += kroky;
    NastavitLadeni(ladeni);
}

void TPrehravani::ZmenitTempo(int kroky) {
    TLadeni ladeni = Ladeni();
    ladeni.Tempo += kroky * TLadeni::KrokTempa;
    NastavitLadeni(ladeni);
}

void TPrehravani::ZmenitHlasitost(int kroky) {
    if (m_hlasitost->Zmenit(kroky)) {
        m_zarizeni.NastavitHlasitost(m_hlasitost->Decibely());
        // The song opened ahead starts at the new volume too.
        PripravitVProgramu(m_spusteno ? m_aktualni + 1 : m_aktualni);
    }
    emit HlasitostZmenena(m_hlasitost->Decibely());
}

int TPrehravani::Hlasitost() const {
    return m_hlasitost->Decibely();
}

void TPrehravani::PuvodniLadeni() {
    NastavitLadeni(TLadeni{});
}

void TPrehravani::NastavitLadeni(const TLadeni& ladeni) {
    const TLadeni nove = ladeni.Omezene();
    if (m_konec || m_aktualni < 0 || nove == Ladeni())
        return;
    m_ladeni->Nastavit(nove);
    if (m_pamet)
        m_pamet->Nastavit(Skladba().Nazev, nove);
    // A song that is being opened takes it as it opens.
    m_zarizeni.Prepnout();
    emit LadeniZmeneno(nove);
    emit PoziceSkocila();
}

void TPrehravani::Oznacit() {
    TRelaceCasovani* relace = Relace();
    if (m_konec || !relace || !m_zarizeni.JeOtevreno())
        return;
    const qint64 pozice = Pozice();
    // A bounce is the finger's time, which runs as the clock does: the song's runs at its tempo.
    if (m_klepnuti && std::abs(pozice - *m_klepnuti) * 100 < NejmensiOdstupKlepnuti * Ladeni().Tempo)
        return;
    m_klepnuti = pozice;
    if (const int radek = relace->Oznacit(pozice); radek >= 0)
        emit CasovaniZmeneno(radek);
    else
        emit Upozorneni(QStringLiteral("Všechny řádky jsou označené"));
}

// A key pressed between two taps makes the second one meant.
void TPrehravani::VratitOznaceni() {
    TRelaceCasovani* relace = Relace();
    m_klepnuti.reset();
    if (const int radek = !m_konec && relace ? relace->Vratit() : -1; radek >= 0)
        emit CasovaniZmeneno(radek);
}

void TPrehravani::PosunoutCasovani(int kroky) {
    TRelaceCasovani* relace = Relace();
    if (m_konec || !relace || !relace->Posunout(kroky))
        return;
    emit CasovaniZmeneno(-1);
    emit PosunCasovani(relace->TextPosunu());
}

qint64 TPrehravani::Pozice() const {
    return m_konec ? m_konecnaPozice : m_zarizeni.Pozice();
}

TPrehravani::TStav TPrehravani::Stav() const {
    if (m_oteviram)
        return TStav::Oteviram;
    if (!m_zarizeni.JeOtevreno())
        return TStav::Zastaveno;
    if (m_zarizeni.JePozastaveno())
        return TStav::Pozastaveno;
    if (m_zarizeni.Hraje())
        return m_zarizeni.ServerDostupny() ? TStav::Hraje : TStav::CekaNaServer;
    return m_zarizeni.Pozice() >= m_zarizeni.Delka() ? TStav::Dohrano : TStav::Zastaveno;
}

// Only a song that played to its end ends the playing; a request that a later F5 replaced or that
// Stop ended does not.
void TPrehravani::Oznameni(TDuvodOznameni duvod) {
    ObnovitStav();
    // The next song of a setlist once the device has told all it tells of this one.
    if (duvod == TDuvodOznameni::Dohrano && m_program)
        QMetaObject::invokeMethod(
            this,
            [this, cislo = m_otevreni] {
                if (cislo == m_otevreni && Stav() == TStav::Dohrano)
                    DalsiVProgramu();
            },
            Qt::QueuedConnection);
    else if (duvod == TDuvodOznameni::Dohrano && m_zavritNaKonci)
        Zastavit();
}

void TPrehravani::ObnovitStav() {
    const TStav stav = Stav();
    if (stav == m_stav)
        return;
    m_stav = stav;
    emit StavZmenen(stav);
}
