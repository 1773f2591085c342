/*
 * Checks a player's media controls from the outside, as a desktop would use them over D-Bus. A
 * private bus daemon is started once for the run, with two named connections to it: the object
 * under test normally registers on one, while property reads, method calls and change signals go
 * through the other. Each test builds its own TMpris, which takes the bus name on construction and
 * gives it back on destruction, so the next test finds it free. Setters play the window's part,
 * bus calls the desktop's, and signal spies show what crossed between them.
 */
#include "plocha/Mpris.h"
#include "tests/SoukromaSbernice.h"

#include <QDBusAbstractInterface>
#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusObjectPath>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <map>
#include <memory>

// Lets the state travel through the data tables: addColumn and QFETCH need a type that QMetaType
// knows, here alone and inside a QList.
Q_DECLARE_METATYPE(TStavPrehravani)

namespace {

const QString Koren = QStringLiteral("org.mpris.MediaPlayer2");
const QString Prehravac = QStringLiteral("org.mpris.MediaPlayer2.Player");

// The desktop's side, on a connection of its own.
QDBusConnection Klient() {
    // Looks up a connection that initTestCase has opened under this name and opens none itself.
    // Before that, or after cleanupTestCase, the result is not connected.
    return QDBusConnection(QStringLiteral("klient"));
}
// The player's side.
QDBusConnection Sluzba() {
    return QDBusConnection(QStringLiteral("sluzba"));
}

QVariant Vlastnost(const QString& sluzba, const QString& rozhrani, const QString& jmeno) {
    return VlastnostNaSbernici(Klient(), sluzba, TMpris::Cesta, rozhrani, jmeno);
}

// What the desktop hears of changes.
class TVlastnosti : public QDBusAbstractInterface {
    Q_OBJECT

public:
    explicit TVlastnosti(const QString& sluzba)
        : QDBusAbstractInterface(sluzba, TMpris::Cesta, "org.freedesktop.DBus.Properties", Klient(),
                                 nullptr) {}

Q_SIGNALS:
    // The name and argument types must stay those of the bus signal. QDBusAbstractInterface
    // matches by them when something connects here, and subscribes on the bus at that moment.
    void PropertiesChanged(const QString& rozhrani, const QVariantMap& zmeny, const QStringList& neplatne);
};

// Listens for changes from the start; the bus has the listener's match rule once a call made after it
// has been answered.
std::unique_ptr<QSignalSpy> PoslouchatZmeny(TVlastnosti& vlastnosti) {
    // Creating the spy connects to the signal, which sends the match rule without waiting for the
    // daemon; so it has to come before the call below.
    auto spy = std::make_unique<QSignalSpy>(&vlastnosti, &TVlastnosti::PropertiesChanged);
    Klient().interface()->isServiceRegistered(TMpris::Nazev);
    return spy;
}

} // namespace

// The desktop's media controls, against a private bus daemon that the test starts and stops.
class TestMpris : public QObject {
    Q_OBJECT

private:
    TSoukromaSbernice m_sbernice;
    // Positions heard by Skoceno, oldest first. Nothing clears the list; program is the one test
    // that subscribes, and it compares the whole of it.
    QList<qlonglong> m_skoky;

private Q_SLOTS:
    void initTestCase() {
        // The daemon must run before its address can be asked for, and a failed check here makes
        // QTest skip the tests. Two names give two separate connections, so the daemon sees player
        // and desktop as different peers.
        m_sbernice.Spustit();
        QVERIFY(!m_sbernice.Adresa().isEmpty());
        QVERIFY(QDBusConnection::connectToBus(m_sbernice.Adresa(), QStringLiteral("klient")).isConnected());
        QVERIFY(QDBusConnection::connectToBus(m_sbernice.Adresa(), QStringLiteral("sluzba")).isConnected());
    }
    void cleanupTestCase() {
        QDBusConnection::disconnectFromBus(QStringLiteral("klient"));
        QDBusConnection::disconnectFromBus(QStringLiteral("sluzba"));
        QVERIFY(m_sbernice.Zastavit());
    }

    // Another copy's name goes back before the next test looks at the bus, also when a check failed.
    void cleanup() {
        // Runs after each test and data row. Unless obsazenyNazev has opened this connection,
        // interface() would give null, hence the check below. Releasing the name waits for the
        // daemon's answer, so it is free before the next test; closing the connection alone would
        // leave that to timing.
        QDBusConnection cizi(QStringLiteral("cizi"));
        if (cizi.isConnected())
            cizi.interface()->unregisterService(TMpris::Nazev);
        QDBusConnection::disconnectFromBus(QStringLiteral("cizi"));
    }

    // The name is held while the object lives, and given back after.
    void registrace() {
        {
            TMpris mpris(Sluzba(), nullptr);
            QVERIFY(mpris.JeZaregistrovano());
            QCOMPARE(mpris.Sluzba(), TMpris::Nazev);
            // The owner is given as a connection's unique name, so this shows that the player's
            // own connection holds the name, not just that somebody does.
            QCOMPARE(Klient().interface()->serviceOwner(TMpris::Nazev).value(), Sluzba().baseService());
        }
        QVERIFY(!Klient().interface()->isServiceRegistered(TMpris::Nazev).value());
    }

    void vlastnosti_data() {
        QTest::addColumn<QString>("rozhrani");
        QTest::addColumn<QString>("jmeno");
        QTest::addColumn<QVariant>("hodnota");
        QTest::newRow("Identity") << Koren << "Identity" << QVariant(QStringLiteral("Kalvora"));
        QTest::newRow("DesktopEntry")
            << Koren << "DesktopEntry" << QVariant(QStringLiteral("cz.kalvora.Kalvora"));
        QTest::newRow("CanQuit") << Koren << "CanQuit" << QVariant(false);
        QTest::newRow("CanRaise") << Koren << "CanRaise" << QVariant(true);
        QTest::newRow("HasTrackList") << Koren << "HasTrackList" << QVariant(false);
        QTest::newRow("SupportedUriSchemes") << Koren << "SupportedUriSchemes" << QVariant(QStringList());
        QTest::newRow("SupportedMimeTypes") << Koren << "SupportedMimeTypes" << QVariant(QStringList());
        QTest::newRow("PlaybackStatus")
            << Prehravac << "PlaybackStatus" << QVariant(QStringLiteral("Stopped"));
        // True even while stopped, since metody expects Play to start a stopped song.
        QTest::newRow("CanPlay") << Prehravac << "CanPlay" << QVariant(true);
        QTest::newRow("CanPause") << Prehravac << "CanPause" << QVariant(true);
        QTest::newRow("CanControl") << Prehravac << "CanControl" << QVariant(true);
        QTest::newRow("CanSeek") << Prehravac << "CanSeek" << QVariant(false);
        QTest::newRow("CanGoNext") << Prehravac << "CanGoNext" << QVariant(false);
        QTest::newRow("CanGoPrevious") << Prehravac << "CanGoPrevious" << QVariant(false);
        QTest::newRow("Rate") << Prehravac << "Rate" << QVariant(1.0);
        QTest::newRow("MinimumRate") << Prehravac << "MinimumRate" << QVariant(1.0);
        QTest::newRow("MaximumRate") << Prehravac << "MaximumRate" << QVariant(1.0);
        QTest::newRow("Volume") << Prehravac << "Volume" << QVariant(1.0);
        QTest::newRow("Position") << Prehravac << "Position" << QVariant(qlonglong(0));
    }
    void vlastnosti() {
        QFETCH(QString, rozhrani);
        QFETCH(QString, jmeno);
        QFETCH(QVariant, hodnota);
        TMpris mpris(Sluzba(), nullptr);
        QCOMPARE(Vlastnost(TMpris::Nazev, rozhrani, jmeno), hodnota);
    }

    // Every change of the playing state is announced once, with the new value, and can be read.
    void stav_data() {
        // kroky are the states set one after another, ohlaseno the texts expected on the bus in
        // the same order. The lists differ in length where a step changes nothing.
        QTest::addColumn<QList<TStavPrehravani>>("kroky");
        QTest::addColumn<QStringList>("ohlaseno");
        using S = TStavPrehravani;
        QTest::newRow("playing") << QList<S>{S::Hraje} << QStringList{"Playing"};
        QTest::newRow("paused") << QList<S>{S::Hraje, S::Pozastaveno} << QStringList{"Playing", "Paused"};
        QTest::newRow("resumed") << QList<S>{S::Hraje, S::Pozastaveno, S::Hraje}
                                 << QStringList{"Playing", "Paused", "Playing"};
        QTest::newRow("played to the end")
            << QList<S>{S::Hraje, S::Zastaveno} << QStringList{"Playing", "Stopped"};
        QTest::newRow("the same state again") << QList<S>{S::Hraje, S::Hraje} << QStringList{"Playing"};
        // The object begins as stopped, so even this first step is no change.
        QTest::newRow("stopped as at the start") << QList<S>{S::Zastaveno} << QStringList{};
    }
    void stav() {
        QFETCH(QList<TStavPrehravani>, kroky);
        QFETCH(QStringList, ohlaseno);
        TMpris mpris(Sluzba(), nullptr);
        TVlastnosti vlastnosti(TMpris::Nazev);
        const auto zmeny = PoslouchatZmeny(vlastnosti);
        for (const TStavPrehravani stav : kroky)
            mpris.NastavitStav(stav);
        const QString posledni = ohlaseno.isEmpty() ? QStringLiteral("Stopped") : ohlaseno.last();
        QCOMPARE(Vlastnost(TMpris::Nazev, Prehravac, QStringLiteral("PlaybackStatus")).toString(), posledni);
        // The signals reach the spy through the event loop, which QTRY_COMPARE runs while it
        // waits; a plain comparison could come too early.
        QTRY_COMPARE(zmeny->size(), ohlaseno.size());
        for (qsizetype i = 0; i < ohlaseno.size(); ++i) {
            QCOMPARE(zmeny->at(i).at(0).toString(), Prehravac);
            // Whole maps are compared, so a message must carry the status and no other property.
            // The extra parentheses keep the macro from splitting the braces at the comma.
            QCOMPARE(zmeny->at(i).at(1).toMap(), (QVariantMap{{"PlaybackStatus", ohlaseno[i]}}));
        }
    }

    // The song name is the title; another song is another track.
    void skladba() {
        TMpris mpris(Sluzba(), nullptr);
        QCOMPARE(MapaZeSbernice(Vlastnost(TMpris::Nazev, Prehravac, QStringLiteral("Metadata"))),
                 QVariantMap());
        TVlastnosti vlastnosti(TMpris::Nazev);
        const auto zmeny = PoslouchatZmeny(vlastnosti);
        QStringList stopy;
        for (const QString& nazev : {QStringLiteral("Podzimní píseň"), QStringLiteral("Kometa")}) {
            mpris.NastavitSkladbu(nazev);
            mpris.NastavitSkladbu(nazev); // no change, no news
            const QVariantMap metadata =
                MapaZeSbernice(Vlastnost(TMpris::Nazev, Prehravac, QStringLiteral("Metadata")));
            QCOMPARE(metadata.value("xesam:title").toString(), nazev);
            const QVariant stopa = metadata.value("mpris:trackid");
            QCOMPARE(stopa.metaType(), QMetaType::fromType<QDBusObjectPath>());
            // MPRIS reserves paths under /org/mpris for itself, so a track's id must lie
            // elsewhere.
            QVERIFY(!stopa.value<QDBusObjectPath>().path().startsWith(QStringLiteral("/org/mpris")));
            stopy.append(stopa.value<QDBusObjectPath>().path());

            // stopy grows by one a round, so the count must be 1 after the first song and 2 after
            // the second. Had the repeated call been announced, it would reach 2 in the first
            // round.
            QTRY_COMPARE(zmeny->size(), stopy.size());
            QCOMPARE(zmeny->last().at(0).toString(), Prehravac);
            const QVariantMap zmena = zmeny->last().at(1).toMap();
            QCOMPARE(zmena.keys(), QStringList{"Metadata"});
            QCOMPARE(MapaZeSbernice(zmena.value("Metadata")).value("xesam:title").toString(), nazev);
        }
        QVERIFY(stopy[0] != stopy[1]);
    }

    // What the desktop asks for, weighed against the state the window has set.
    void metody_data() {
        // stav is what the window has set before the call, signal the one spy expected to count
        // it. A name that is not among the four spies in metody leaves them all at zero.
        QTest::addColumn<TStavPrehravani>("stav");
        QTest::addColumn<QString>("rozhrani");
        QTest::addColumn<QString>("metoda");
        QTest::addColumn<QVariantList>("argumenty");
        QTest::addColumn<QString>("signal");
        using S = TStavPrehravani;
        // A named list, because QTest checks each cell's type against its column and bare braces
        // have no type.
        const QVariantList zadne;
        QTest::newRow("Play when paused") << S::Pozastaveno << Prehravac << "Play" << zadne << "Prehrat";
        QTest::newRow("Play when stopped") << S::Zastaveno << Prehravac << "Play" << zadne << "Prehrat";
        QTest::newRow("Play when playing") << S::Hraje << Prehravac << "Play" << zadne << "";
        QTest::newRow("Pause when playing") << S::Hraje << Prehravac << "Pause" << zadne << "Pozastavit";
        QTest::newRow("Pause when paused") << S::Pozastaveno << Prehravac << "Pause" << zadne << "";
        QTest::newRow("Pause when stopped") << S::Zastaveno << Prehravac << "Pause" << zadne << "";
        // PlayPause turns on the state: from playing it asks for a pause, from paused or stopped
        // for playing.
        QTest::newRow("PlayPause when playing")
            << S::Hraje << Prehravac << "PlayPause" << zadne << "Pozastavit";
        QTest::newRow("PlayPause when paused")
            << S::Pozastaveno << Prehravac << "PlayPause" << zadne << "Prehrat";
        QTest::newRow("PlayPause when stopped")
            << S::Zastaveno << Prehravac << "PlayPause" << zadne << "Prehrat";
        QTest::newRow("Stop when playing") << S::Hraje << Prehravac << "Stop" << zadne << "Zastavit";
        QTest::newRow("Stop when paused") << S::Pozastaveno << Prehravac << "Stop" << zadne << "Zastavit";
        QTest::newRow("Stop when stopped") << S::Zastaveno << Prehravac << "Stop" << zadne << "";
        QTest::newRow("Next") << S::Hraje << Prehravac << "Next" << zadne << "";
        QTest::newRow("Previous") << S::Hraje << Prehravac << "Previous" << zadne << "";
        // The bus finds a method by its argument types too, so the number is 64-bit; a plain int
        // would go out as another type. MPRIS counts in microseconds, so this is 5 seconds.
        QTest::newRow("Seek") << S::Hraje << Prehravac << "Seek" << QVariantList{qlonglong(5000000)} << "";
        QTest::newRow("SetPosition") << S::Hraje << Prehravac << "SetPosition"
                                     << QVariantList{QVariant::fromValue(
                                                         QDBusObjectPath("/cz/kalvora/Kalvora/Skladba1")),
                                                     qlonglong(0)}
                                     << "";
        QTest::newRow("OpenUri") << S::Hraje << Prehravac << "OpenUri"
                                 << QVariantList{QStringLiteral("file:///tmp/jina.mp3")} << "";
        QTest::newRow("Raise") << S::Hraje << Koren << "Raise" << zadne << "Vyzvednout";
        QTest::newRow("Quit") << S::Hraje << Koren << "Quit" << zadne << "";
    }
    void metody() {
        QFETCH(TStavPrehravani, stav);
        QFETCH(QString, rozhrani);
        QFETCH(QString, metoda);
        QFETCH(QVariantList, argumenty);
        QFETCH(QString, signal);
        TMpris mpris(Sluzba(), nullptr);
        mpris.NastavitSkladbu(QStringLiteral("Kometa"));
        mpris.NastavitStav(stav);
        // The spies are made after the state is set, so they count what the call causes. They sit
        // behind shared pointers because a map built from a list copies its entries and a
        // QSignalSpy cannot be copied.
        const std::map<QString, std::shared_ptr<QSignalSpy>> signaly = {
            {"Prehrat", std::make_shared<QSignalSpy>(&mpris, &TMpris::Prehrat)},
            {"Pozastavit", std::make_shared<QSignalSpy>(&mpris, &TMpris::Pozastavit)},
            {"Zastavit", std::make_shared<QSignalSpy>(&mpris, &TMpris::Zastavit)},
            {"Vyzvednout", std::make_shared<QSignalSpy>(&mpris, &TMpris::Vyzvednout)},
        };
        QDBusMessage odpoved;
        // A blocking call does not run this thread's event loop, yet mpris lives in this thread
        // and needs that loop to answer. So both the QDBusInterface, which asks the object about
        // itself on construction, and the call go to another thread. odpoved is filled there and
        // read after the helper has returned.
        QVERIFY(ZJinehoVlakna([&] {
            QDBusInterface objekt(TMpris::Nazev, TMpris::Cesta, rozhrani, Klient());
            odpoved = objekt.callWithArgumentList(QDBus::Block, metoda, argumenty);
        }));
        // A request that has no effect must still be answered normally; an error reply would fail
        // here.
        QCOMPARE(odpoved.type(), QDBusMessage::ReplyMessage);
        for (const auto& [nazev, spy] : signaly)
            QCOMPARE(spy->size(), nazev == signal ? 1 : 0);
        // Nothing the desktop asks changes the state by itself: the window sets it.
        QCOMPARE(mpris.Stav(), stav);
    }

    // In a setlist: Next and Previous as far as it goes, the position as the window reads it, a jump
    // told as Seeked, the length and the track number in the metadata.
    void program() {
        TMpris mpris(Sluzba(), nullptr);
        mpris.NastavitSkladbu(QStringLiteral("Kometa"));
        mpris.NastavitStav(TStavPrehravani::Hraje);
        // In milliseconds, as are the length and the jump below; the bus gets microseconds, 61500
        // becoming 61500000.
        qint64 pozice = 61500;
        // The object is given a function, not a number, and this one refers to the variable, so
        // the later change of pozice is what OhlasitSkok reports.
        mpris.NastavitPozici([&pozice] { return pozice; });
        mpris.NastavitDelku(187000);
        mpris.NastavitCislo(3);
        mpris.NastavitSousedy(true, false);
        // Sends a call without arguments from another thread, for the same reason as in metody,
        // and gives true if a normal reply came.
        const auto zavolat = [&](const QString& metoda) {
            QDBusMessage odpoved;
            const bool ok = ZJinehoVlakna([&] {
                QDBusInterface objekt(TMpris::Nazev, TMpris::Cesta, Prehravac, Klient());
                odpoved = objekt.call(QDBus::Block, metoda);
            });
            return ok && odpoved.type() == QDBusMessage::ReplyMessage;
        };
        QCOMPARE(Vlastnost(TMpris::Nazev, Prehravac, QStringLiteral("CanGoNext")), QVariant(true));
        QCOMPARE(Vlastnost(TMpris::Nazev, Prehravac, QStringLiteral("CanGoPrevious")), QVariant(false));
        QCOMPARE(Vlastnost(TMpris::Nazev, Prehravac, QStringLiteral("Position")),
                 QVariant(qlonglong(61500000)));
        const QVariantMap metadata =
            MapaZeSbernice(Vlastnost(TMpris::Nazev, Prehravac, QStringLiteral("Metadata")));
        QCOMPARE(metadata.value("mpris:length").toLongLong(), 187000000);
        QCOMPARE(metadata.value("xesam:trackNumber").toInt(), 3);
        QSignalSpy dalsi(&mpris, &TMpris::Dalsi);
        QSignalSpy predchozi(&mpris, &TMpris::Predchozi);
        QVERIFY(zavolat(QStringLiteral("Next")));
        QVERIFY(zavolat(QStringLiteral("Previous")));
        QCOMPARE(dalsi.size(), 1);
        QCOMPARE(predchozi.size(), 0);
        // Now the other way round. The spies keep counting, so Next leaves dalsi at 1 and Previous
        // takes predchozi from 0 to 1.
        mpris.NastavitSousedy(false, true);
        QVERIFY(zavolat(QStringLiteral("Next")));
        QVERIFY(zavolat(QStringLiteral("Previous")));
        QCOMPARE(dalsi.size(), 1);
        QCOMPARE(predchozi.size(), 1);
        // Seeked, on the bus, with the new position.
        QVERIFY(Klient().connect(TMpris::Nazev, TMpris::Cesta, Prehravac, QStringLiteral("Seeked"), this,
                                 SLOT(Skoceno(qlonglong))));
        // The subscription has to stand before the jump is told. The function gives 5000 ms now,
        // so the bus carries 5000000.
        pozice = 5000;
        mpris.OhlasitSkok();
        QTRY_COMPARE(m_skoky, (QList<qlonglong>{5000000}));
    }

    // Must be a slot for the SLOT() connection, with qlonglong to match the bus signal's 64-bit
    // number. QTest does not run it as a test, as it takes an argument.
    void Skoceno(qlonglong mikrosekundy) { m_skoky.append(mikrosekundy); }

    // Another copy of the program holds the name: this one takes its own and is found there.
    void obsazenyNazev() {
        // A third connection makes the daemon see another owner; on the player's own connection
        // the name would not count as taken.
        QDBusConnection cizi = QDBusConnection::connectToBus(m_sbernice.Adresa(), QStringLiteral("cizi"));
        QCOMPARE(cizi.interface()->registerService(TMpris::Nazev).value(),
                 QDBusConnectionInterface::ServiceRegistered);
        {
            TMpris mpris(Sluzba(), nullptr);
            QVERIFY(mpris.JeZaregistrovano());
            // The fallback ends in the process id, which keeps two running copies apart: process
            // 4711 would be found under the name with .instance4711 added.
            QCOMPARE(mpris.Sluzba(), TMpris::Nazev + QStringLiteral(".instance") +
                                         QString::number(QCoreApplication::applicationPid()));
            QCOMPARE(Vlastnost(mpris.Sluzba(), Koren, QStringLiteral("Identity")).toString(),
                     QStringLiteral("Kalvora"));
            QCOMPARE(Klient().interface()->serviceOwner(TMpris::Nazev).value(), cizi.baseService());
        }
    }

    // No bus: nothing is registered, and the window's calls still do what they say.
    void bezSbernice() {
        // No connection was opened under this name, so the object gets one that is not connected.
        TMpris mpris(QDBusConnection(QStringLiteral("zadna")), nullptr);
        QVERIFY(!mpris.JeZaregistrovano());
        QCOMPARE(mpris.Sluzba(), QString());
        mpris.NastavitSkladbu(QStringLiteral("Kometa"));
        mpris.NastavitStav(TStavPrehravani::Hraje);
        QCOMPARE(mpris.Skladba(), QStringLiteral("Kometa"));
        QCOMPARE(mpris.Stav(), TStavPrehravani::Hraje);
        QVERIFY(!Klient().interface()->isServiceRegistered(TMpris::Nazev).value());
    }

    // The session bus as the desktop gives it: none at all (and none is started), or the one at the
    // runtime folder's "bus", or the one in the address variable.
    void spojeniSeSezenim() {
        const QByteArray adresa = qgetenv("DBUS_SESSION_BUS_ADDRESS");
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        QTemporaryDir prazdna;
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        // An existing folder with no bus in it; the next step takes the variable away too.
        qputenv("XDG_RUNTIME_DIR", prazdna.path().toUtf8());
        QVERIFY(!TMpris::SpojeniSeSezenim().isConnected());
        qunsetenv("XDG_RUNTIME_DIR");
        QVERIFY(!TMpris::SpojeniSeSezenim().isConnected());

        // With the address still unset, the folder alone must lead to the private daemon.
        qputenv("XDG_RUNTIME_DIR", m_sbernice.Slozka().toUtf8());
        {
            TMpris mpris(TMpris::SpojeniSeSezenim(), nullptr);
            QVERIFY(mpris.JeZaregistrovano());
            QVERIFY(Klient().interface()->isServiceRegistered(TMpris::Nazev).value());
        }
        qputenv("DBUS_SESSION_BUS_ADDRESS", adresa);
        qputenv("XDG_RUNTIME_DIR", runtime);
        // A null array means the variable was not set, as opposed to set and empty, so it is
        // removed again rather than left empty.
        if (adresa.isNull())
            qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        if (runtime.isNull())
            qunsetenv("XDG_RUNTIME_DIR");
    }
};

QTEST_MAIN(TestMpris)
#include "tst_mpris.moc"
