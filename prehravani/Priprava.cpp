#include "prehravani/Priprava.h"

#include "common/Chyba.h"
#include "common/Soubory.h"
#include "formaty/OtevritZdroj.h"
#include "hlasitost/Vyrovnani.h"
#include "media/UzelLadeni.h"

#include <QFileInfo>

#include <exception>
#include <mutex>
#include <thread>

QString DuvodSelhani(const std::exception& chyba) {
    if (const auto* nase = dynamic_cast<const TChyba*>(&chyba))
        return nase->Duvod();
    return QStringLiteral("Skladbu nelze přehrát.");
}

void OtevritSkladbu(TOtevrenaSkladba& vysledek, const QString& mp3,
                    const std::shared_ptr<const TPametHlasitosti>& vyrovnani) {
    vysledek.Soubor = NajitSoubor(mp3);
    try {
        if (!QFileInfo(vysledek.Soubor).isFile()) {
            vysledek.Chybi = true;
            return;
        }
        std::unique_ptr<TZdrojZvuku> dekoder = OtevritZdroj(vysledek.Soubor);
        if (vyrovnani)
            PridatZesileni(vysledek.Otevirani, ZesileniSkladby(vysledek.Soubor, *dekoder, *vyrovnani));
        vysledek.Otevirani.Pripojit(std::move(dekoder));
    } catch (const std::exception& chyba) {
        vysledek.Duvod = DuvodSelhani(chyba);
    }
}

// Shared with the opening thread, which may outlive the preparation.
struct TPriprava::TSchranka {
    std::mutex Zamek;
    TPriprava* Cil = nullptr;
};

TPriprava::TPriprava(TTovarnaVystupu tovarna, QObject* rodic)
    : QObject(rodic), m_tovarna(tovarna ? std::move(tovarna) : TTovarnaVystupu(VytvoritZvukovyVystup)),
      m_schranka(std::make_shared<TSchranka>()) {
    m_schranka->Cil = this;
}

TPriprava::~TPriprava() {
    const std::lock_guard zamek(m_schranka->Zamek);
    m_schranka->Cil = nullptr;
}

void TPriprava::Pripravit(const TSkladba& skladba, const TPodminkyOtevreni& podminky) {
    const TPozadavek pozadavek{skladba, podminky};
    m_chtena = pozadavek;
    if (m_hotova && m_hotova->Pozadavek == pozadavek)
        return;
    // A kept song that nobody asks for holds a stream on the server and its file open.
    m_hotova.reset();
    if (!m_bezi)
        Zacit();
}

std::unique_ptr<TPripravenaSkladba> TPriprava::Vzit(const TSkladba& skladba,
                                                    const TPodminkyOtevreni& podminky) {
    m_chtena.reset();
    std::unique_ptr<THotova> hotova = std::move(m_hotova);
    if (!hotova || !(hotova->Pozadavek == TPozadavek{skladba, podminky}))
        return {};
    // A file replaced or gone since it was opened is opened anew, so that its own sound or its message
    // comes.
    const QFileInfo soubor(hotova->Pripravena->Otevreni.Soubor);
    if (!soubor.isFile() || soubor.size() != hotova->Velikost || soubor.lastModified() != hotova->Zmeneno)
        return {};
    return std::move(hotova->Pripravena);
}

void TPriprava::Zahodit() {
    m_chtena.reset();
    m_hotova.reset();
}

// The thread is never waited for; its result comes back as a queued call and is kept only when it is
// still what is asked for.
void TPriprava::Zacit() {
    if (!m_chtena)
        return;
    m_bezi = m_chtena;
    auto hotova = std::make_unique<THotova>();
    hotova->Pozadavek = *m_bezi;
    hotova->Pripravena = std::make_unique<TPripravenaSkladba>();
    TPripravenaSkladba& pripravena = *hotova->Pripravena;
    pripravena.Ladeni = std::make_shared<TNastaveniLadeni>();
    pripravena.Ladeni->Nastavit(m_bezi->Podminky.Ladeni);
    TMediaPrehravac::TOtevirani& otevirani = pripravena.Otevreni.Otevirani;
    otevirani.Vystup = m_tovarna();
    otevirani.Vystup->NastavitHlasitost(m_bezi->Podminky.Hlasitost);
    otevirani.Vystup->NastavitZarizeni(m_bezi->Podminky.Zarizeni);
    otevirani.Sestaveni = [ladeni = std::shared_ptr<const TNastaveniLadeni>(pripravena.Ladeni)](TRetezec& r) {
        r.Pridat(std::make_unique<TUzelLadeni>(ladeni));
    };
    std::thread([schranka = m_schranka, hotova = std::move(hotova)]() mutable {
        TOtevrenaSkladba& otevreni = hotova->Pripravena->Otevreni;
        OtevritSkladbu(otevreni, hotova->Pozadavek.Skladba.Mp3, hotova->Pozadavek.Podminky.Vyrovnani);
        const QFileInfo soubor(otevreni.Soubor);
        hotova->Velikost = soubor.size();
        hotova->Zmeneno = soubor.lastModified();
        const std::lock_guard zamek(schranka->Zamek);
        if (TPriprava* cil = schranka->Cil) {
            QMetaObject::invokeMethod(
                cil, [cil, hotova = std::move(hotova)]() mutable { cil->Hotovo(std::move(hotova)); },
                Qt::QueuedConnection);
        } else if (hotova->Pripravena->Otevreni.Otevirani.Vystup) {
            // The output lives on the window's thread, which deletes it.
            hotova->Pripravena->Otevreni.Otevirani.Vystup.release()->deleteLater();
        }
    }).detach();
}

void TPriprava::Hotovo(std::unique_ptr<THotova> hotova) {
    m_bezi.reset();
    const TOtevrenaSkladba& otevreni = hotova->Pripravena->Otevreni;
    // A song that would not open is opened again by its play key, which tells why.
    const bool otevreno = !otevreni.Chybi && otevreni.Duvod.isEmpty();
    if (m_chtena && *m_chtena == hotova->Pozadavek) {
        if (otevreno) {
            m_hotova = std::move(hotova);
            emit Pripraveno();
        } else {
            m_chtena.reset();
        }
        return;
    }
    Zacit();
}
