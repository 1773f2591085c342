/*
 * Offers the player on the session bus through two adaptors, one for the program and one for the
 * playing, which hold no state of their own and read everything from TMpris. The setters store a
 * value and, when it differs from the last one, announce it with a PropertiesChanged signal. Calls
 * from the bus go the other way: an adaptor's slot passes them to TMpris, which weighs them
 * against the stored state and emits a signal for the rest of the program to act on.
 */
#include "plocha/Mpris.h"

#include <QCoreApplication>
#include <QDBusAbstractAdaptor>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QFileInfo>

namespace {

// The changes announced by OhlasitZmenu are all of this interface; the root interface's properties
// are constant.
const QString RozhraniPrehravace = QStringLiteral("org.mpris.MediaPlayer2.Player");

} // namespace

// org.mpris.MediaPlayer2: who the player is. It cannot quit the program, and has no track list.
class TMprisKoren : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
    Q_PROPERTY(bool CanQuit READ CanQuit)
    Q_PROPERTY(bool CanRaise READ CanRaise)
    Q_PROPERTY(bool HasTrackList READ HasTrackList)
    Q_PROPERTY(QString Identity READ Identity)
    Q_PROPERTY(QString DesktopEntry READ DesktopEntry)
    Q_PROPERTY(QStringList SupportedUriSchemes READ SupportedUriSchemes)
    Q_PROPERTY(QStringList SupportedMimeTypes READ SupportedMimeTypes)

public:
    explicit TMprisKoren(TMpris* mpris) : QDBusAbstractAdaptor(mpris), m_mpris(mpris) {}

    bool CanQuit() const { return false; }
    bool CanRaise() const { return true; }
    bool HasTrackList() const { return false; }
    QString Identity() const { return QStringLiteral("Kalvora"); }
    QString DesktopEntry() const { return QStringLiteral("cz.kalvora.Kalvora"); }
    QStringList SupportedUriSchemes() const { return {}; }
    QStringList SupportedMimeTypes() const { return {}; }

public Q_SLOTS:
    // Bringing the window forward is left to whoever is connected to Vyzvednout.
    void Raise() { Q_EMIT m_mpris->Vyzvednout(); }
    void Quit() {}

private:
    TMpris* m_mpris;
};

// org.mpris.MediaPlayer2.Player: play, pause and stop of the one song; no seeking, no other tracks,
// a fixed rate and volume.
class TMprisPrehravac : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ PlaybackStatus)
    Q_PROPERTY(double Rate READ Rate WRITE NastavitRate)
    Q_PROPERTY(QVariantMap Metadata READ Metadata)
    Q_PROPERTY(double Volume READ Volume WRITE NastavitVolume)
    Q_PROPERTY(qlonglong Position READ Position)
    Q_PROPERTY(double MinimumRate READ Rate)
    Q_PROPERTY(double MaximumRate READ Rate)
    Q_PROPERTY(bool CanGoNext READ CanGoNext)
    Q_PROPERTY(bool CanGoPrevious READ CanGoPrevious)
    Q_PROPERTY(bool CanPlay READ Ano)
    Q_PROPERTY(bool CanPause READ Ano)
    Q_PROPERTY(bool CanSeek READ Ne)
    Q_PROPERTY(bool CanControl READ Ano)

public:
    // Signal connected to signal: QtDBus sends the adaptor's Seeked out on the bus whenever TMpris
    // emits Skoceno.
    explicit TMprisPrehravac(TMpris* mpris) : QDBusAbstractAdaptor(mpris), m_mpris(mpris) {
        connect(mpris, &TMpris::Skoceno, this, &TMprisPrehravac::Seeked);
    }

    QString PlaybackStatus() const { return m_mpris->PlaybackStatus(); }
    QVariantMap Metadata() const { return m_mpris->Metadata(); }
    double Rate() const { return 1.0; }
    // The property stays writable on the bus, but a written value is dropped and Rate goes on
    // reading 1.0. Volume works the same way.
    void NastavitRate(double) {}
    double Volume() const { return 1.0; }
    void NastavitVolume(double) {}
    // Microseconds, read when asked: the desktop asks again after Seeked.
    qlonglong Position() const { return m_mpris->PoziceMs() * 1000; }
    bool CanGoNext() const { return m_mpris->MaDalsi(); }
    bool CanGoPrevious() const { return m_mpris->MaPredchozi(); }
    // Ano and Ne are shared getters for the capabilities that do not change, such as CanPlay and
    // CanSeek.
    bool Ano() const { return true; }
    bool Ne() const { return false; }

public Q_SLOTS:
    void Play() { m_mpris->PrijmoutPlay(); }
    void Pause() { m_mpris->PrijmoutPause(); }
    void PlayPause() { m_mpris->PrijmoutPlayPause(); }
    void Stop() { m_mpris->PrijmoutStop(); }
    // A client may call this without looking at CanGoNext, so the neighbour is checked again
    // before the signal goes out.
    void Next() {
        if (m_mpris->MaDalsi())
            Q_EMIT m_mpris->Dalsi();
    }
    void Previous() {
        if (m_mpris->MaPredchozi())
            Q_EMIT m_mpris->Predchozi();
    }
    void Seek(qlonglong) {}
    void SetPosition(const QDBusObjectPath&, qlonglong) {}
    void OpenUri(const QString&) {}

Q_SIGNALS:
    void Seeked(qlonglong Position);

private:
    TMpris* m_mpris;
};

// The adaptors must exist before registerObject, which exports the adaptors it finds as children
// of this object. As children they are also deleted with it.
TMpris::TMpris(QDBusConnection spojeni, QObject* rodic) : QObject(rodic), m_spojeni(std::move(spojeni)) {
    new TMprisKoren(this);
    new TMprisPrehravac(this);
    QDBusConnectionInterface* sbernice = m_spojeni.isConnected() ? m_spojeni.interface() : nullptr;
    if (!sbernice)
        return;
    // A name is taken only when free: a second copy of the program gets its own instead of queueing.
    for (const QString& nazev :
         {Nazev, Nazev + QStringLiteral(".instance") + QString::number(QCoreApplication::applicationPid())}) {
        const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> odpoved =
            sbernice->registerService(nazev, QDBusConnectionInterface::DontQueueService,
                                      QDBusConnectionInterface::DontAllowReplacement);
        if (odpoved.isValid() && odpoved.value() == QDBusConnectionInterface::ServiceRegistered) {
            // The name held also serves as the mark of being registered, which JeZaregistrovano
            // reads.
            m_sluzba = nazev;
            break;
        }
    }
    if (m_sluzba.isEmpty())
        return;
    // Without the object the name would lead clients to nothing, so it is given back and cleared.
    // A non-empty m_sluzba therefore means that both name and object are registered.
    if (!m_spojeni.registerObject(Cesta, this, QDBusConnection::ExportAdaptors)) {
        sbernice->unregisterService(m_sluzba);
        m_sluzba.clear();
    }
}

TMpris::~TMpris() {
    // When registration failed there is nothing to undo, and interface() may be null without a
    // connection.
    if (!JeZaregistrovano())
        return;
    m_spojeni.unregisterObject(Cesta);
    m_spojeni.interface()->unregisterService(m_sluzba);
}

QDBusConnection TMpris::SpojeniSeSezenim() {
    // With no address in the environment, the socket named "bus" in the runtime folder is the
    // other sign of a running session bus.
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
        const QString slozka = qEnvironmentVariable("XDG_RUNTIME_DIR");
        if (slozka.isEmpty() || !QFileInfo::exists(slozka + QStringLiteral("/bus")))
            return QDBusConnection(QStringLiteral("kalvora-bez-sbernice"));
    }
    return QDBusConnection::sessionBus();
}

void TMpris::NastavitSkladbu(const QString& skladba) {
    if (skladba == m_skladba)
        return;
    m_skladba = skladba;
    // The number goes into the track id, so the first song set gets ".../Skladba1" and the next
    // one ".../Skladba2". It is raised before Metadata() is built, or the new title would go out
    // under the old id.
    ++m_cisloSkladby; // a new song is a new track to the desktop
    OhlasitZmenu(QStringLiteral("Metadata"), Metadata());
}

void TMpris::NastavitStav(TStavPrehravani stav) {
    if (stav == m_stav)
        return;
    m_stav = stav;
    OhlasitZmenu(QStringLiteral("PlaybackStatus"), PlaybackStatus());
}

void TMpris::NastavitDelku(qint64 ms) {
    if (ms == m_delka)
        return;
    m_delka = ms;
    // The length is one entry of the Metadata property, and a property is announced whole, so the
    // full map is sent again.
    OhlasitZmenu(QStringLiteral("Metadata"), Metadata());
}

void TMpris::NastavitCislo(int cislo) {
    if (cislo == m_cislo)
        return;
    m_cislo = cislo;
    OhlasitZmenu(QStringLiteral("Metadata"), Metadata());
}

// The two flags are compared and announced separately, so a move from the first song to the second
// of three sends only CanGoPrevious.
void TMpris::NastavitSousedy(bool dalsi, bool predchozi) {
    if (dalsi != m_dalsi) {
        m_dalsi = dalsi;
        OhlasitZmenu(QStringLiteral("CanGoNext"), dalsi);
    }
    if (predchozi != m_predchozi) {
        m_predchozi = predchozi;
        OhlasitZmenu(QStringLiteral("CanGoPrevious"), predchozi);
    }
}

void TMpris::OhlasitSkok() {
    // The position comes in milliseconds and goes out in microseconds: 1500 becomes 1500000.
    Q_EMIT Skoceno(PoziceMs() * 1000);
}

void TMpris::PrijmoutPlay() {
    // Both a paused and a stopped player pass this on; the receiver decides whether to resume or
    // start.
    if (m_stav != TStavPrehravani::Hraje)
        Q_EMIT Prehrat();
}

void TMpris::PrijmoutPause() {
    if (m_stav == TStavPrehravani::Hraje)
        Q_EMIT Pozastavit();
}

void TMpris::PrijmoutPlayPause() {
    if (m_stav == TStavPrehravani::Hraje)
        Q_EMIT Pozastavit();
    else
        Q_EMIT Prehrat();
}

void TMpris::PrijmoutStop() {
    // Stop is passed on from pause too, unlike Pause, which needs a playing song.
    if (m_stav != TStavPrehravani::Zastaveno)
        Q_EMIT Zastavit();
}

QVariantMap TMpris::Metadata() const {
    // Without a song there is no track to describe, so the map is empty, without even an id.
    if (m_skladba.isEmpty())
        return {};
    QVariantMap metadata{
        {QStringLiteral("mpris:trackid"),
         QVariant::fromValue(
             QDBusObjectPath(QStringLiteral("/cz/kalvora/Kalvora/Skladba%1").arg(m_cisloSkladby)))},
        {QStringLiteral("xesam:title"), m_skladba},
    };
    // An unknown length or number is left out rather than sent as 0. A length of 185000 ms is sent
    // as 185000000 microseconds.
    if (m_delka > 0)
        metadata.insert(QStringLiteral("mpris:length"), qlonglong(m_delka * 1000));
    if (m_cislo > 0)
        metadata.insert(QStringLiteral("xesam:trackNumber"), m_cislo);
    return metadata;
}

QString TMpris::PlaybackStatus() const {
    switch (m_stav) {
    case TStavPrehravani::Hraje:
        return QStringLiteral("Playing");
    case TStavPrehravani::Pozastaveno:
        return QStringLiteral("Paused");
    case TStavPrehravani::Zastaveno:
        break;
    }
    // The stopped state leaves the switch and ends here, as a value outside the enum would.
    return QStringLiteral("Stopped");
}

// QtDBus does not announce property changes of an adaptor by itself, so the standard signal is put
// together by hand. Until the object is registered only the stored values change, and clients read
// them when they ask.
void TMpris::OhlasitZmenu(const QString& vlastnost, const QVariant& hodnota) {
    if (!JeZaregistrovano())
        return;
    QDBusMessage zprava = QDBusMessage::createSignal(Cesta, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                     QStringLiteral("PropertiesChanged"));
    // The signal's three arguments in order: the interface, the changed properties with their new
    // values, and the names of properties changed without a value, here none.
    zprava << RozhraniPrehravace << QVariantMap{{vlastnost, hodnota}} << QStringList();
    m_spojeni.send(zprava);
}

#include "Mpris.moc"
