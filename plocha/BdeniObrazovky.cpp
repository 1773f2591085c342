#include "plocha/BdeniObrazovky.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

#include <optional>
#include <utility>

namespace {

const QString Rozhrani = QStringLiteral("org.freedesktop.ScreenSaver");
const QString RozhraniPortalu = QStringLiteral("org.freedesktop.portal.Inhibit");
const QString RozhraniZadosti = QStringLiteral("org.freedesktop.portal.Request");
// The portal's flags: suspending the session and the session going idle (the screen blanked).
constexpr uint SpankuAUtlumu = 4 | 8;

QDBusMessage Volani(const QString& metoda, const QVariantList& argumenty) {
    QDBusMessage zprava =
        QDBusMessage::createMethodCall(TBdeniObrazovky::Sluzba, TBdeniObrazovky::Cesta, Rozhrani, metoda);
    zprava.setArguments(argumenty);
    return zprava;
}

} // namespace

struct TBdeniObrazovky::TStav {
    explicit TStav(QDBusConnection s) : Spojeni(std::move(s)) {}

    void Vratit(uint cookie) {
        QDBusMessage zprava = Volani(QStringLiteral("UnInhibit"), {cookie});
        Spojeni.send(zprava);
    }
    // The portal's hold is the request object it made: closing that gives the hold back.
    void VratitPortalu(const QString& zadost) {
        Spojeni.send(QDBusMessage::createMethodCall(TBdeniObrazovky::SluzbaPortalu, zadost, RozhraniZadosti,
                                                    QStringLiteral("Close")));
    }
    void ZadatPortal(const std::shared_ptr<TStav>& ja);

    QDBusConnection Spojeni;
    bool Chce = false;
    bool Ceka = false; // an Inhibit has been sent and not answered yet
    std::optional<uint> Cookie;
    QString Zadost; // the portal's hold, when the screensaver was not there
};

// The screensaver did not answer: the portal is asked, once per hold.
void TBdeniObrazovky::TStav::ZadatPortal(const std::shared_ptr<TStav>& ja) {
    QDBusMessage zprava =
        QDBusMessage::createMethodCall(TBdeniObrazovky::SluzbaPortalu, TBdeniObrazovky::CestaPortalu,
                                       RozhraniPortalu, QStringLiteral("Inhibit"));
    zprava.setArguments({QString(), SpankuAUtlumu, QVariantMap{{QStringLiteral("reason"), Duvod}}});
    Ceka = true;
    auto* hlidac = new QDBusPendingCallWatcher(Spojeni.asyncCall(zprava), QCoreApplication::instance());
    QObject::connect(hlidac, &QDBusPendingCallWatcher::finished, hlidac, [ja](QDBusPendingCallWatcher* h) {
        h->deleteLater();
        ja->Ceka = false;
        const QDBusPendingReply<QDBusObjectPath> odpoved = *h;
        if (odpoved.isError())
            return;
        if (ja->Chce)
            ja->Zadost = odpoved.value().path();
        else
            ja->VratitPortalu(odpoved.value().path());
    });
}

TBdeniObrazovky::TBdeniObrazovky(QDBusConnection spojeni)
    : m_stav(std::make_shared<TStav>(std::move(spojeni))) {
}

TBdeniObrazovky::~TBdeniObrazovky() {
    Uvolnit();
}

void TBdeniObrazovky::Zabranit() {
    m_stav->Chce = true;
    if (m_stav->Ceka || m_stav->Cookie || !m_stav->Zadost.isEmpty() || !m_stav->Spojeni.isConnected())
        return;
    m_stav->Ceka = true;
    const QDBusPendingCall volani =
        m_stav->Spojeni.asyncCall(Volani(QStringLiteral("Inhibit"), {QStringLiteral("Kalvora"), Duvod}));
    // The application owns the watcher, so that a reply that comes after this object has gone still
    // finds the state and gives the hold back.
    auto* hlidac = new QDBusPendingCallWatcher(volani, QCoreApplication::instance());
    QObject::connect(hlidac, &QDBusPendingCallWatcher::finished, hlidac,
                     [stav = m_stav](QDBusPendingCallWatcher* h) {
                         h->deleteLater();
                         stav->Ceka = false;
                         const QDBusPendingReply<uint> odpoved = *h;
                         if (odpoved.isError()) {
                             if (stav->Chce)
                                 stav->ZadatPortal(stav);
                             return;
                         }
                         if (stav->Chce)
                             stav->Cookie = odpoved.value();
                         else
                             stav->Vratit(odpoved.value());
                     });
}

void TBdeniObrazovky::Uvolnit() {
    m_stav->Chce = false;
    if (m_stav->Cookie)
        m_stav->Vratit(*std::exchange(m_stav->Cookie, std::nullopt));
    if (!m_stav->Zadost.isEmpty())
        m_stav->VratitPortalu(std::exchange(m_stav->Zadost, QString()));
}

bool TBdeniObrazovky::JeZabraneno() const {
    return m_stav->Cookie.has_value() || !m_stav->Zadost.isEmpty();
}
