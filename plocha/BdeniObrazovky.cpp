#include "plocha/BdeniObrazovky.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

#include <optional>
#include <utility>

namespace {

const QString Rozhrani = QStringLiteral("org.freedesktop.ScreenSaver");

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

    QDBusConnection Spojeni;
    bool Chce = false;
    bool Ceka = false; // an Inhibit has been sent and not answered yet
    std::optional<uint> Cookie;
};

TBdeniObrazovky::TBdeniObrazovky(QDBusConnection spojeni)
    : m_stav(std::make_shared<TStav>(std::move(spojeni))) {
}

TBdeniObrazovky::~TBdeniObrazovky() {
    Uvolnit();
}

void TBdeniObrazovky::Zabranit() {
    m_stav->Chce = true;
    if (m_stav->Ceka || m_stav->Cookie || !m_stav->Spojeni.isConnected())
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
                         if (odpoved.isError())
                             return;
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
}

bool TBdeniObrazovky::JeZabraneno() const {
    return m_stav->Cookie.has_value();
}
