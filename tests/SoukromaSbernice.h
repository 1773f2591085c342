#pragma once

// A private D-Bus daemon for a test program (package dbus), and calls made as the desktop makes them.

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <functional>
#include <memory>

class TSoukromaSbernice {
public:
    ~TSoukromaSbernice() { Zastavit(); }

    // Its socket is "bus" in Slozka(), where a desktop's session bus is found in its runtime folder.
    void Spustit() {
        m_proces.start(QStringLiteral("dbus-daemon"),
                       {QStringLiteral("--session"), QStringLiteral("--nofork"),
                        QStringLiteral("--nopidfile"), QStringLiteral("--print-address"),
                        QStringLiteral("--address=unix:path=") + m_slozka.filePath(QStringLiteral("bus"))});
        QVERIFY2(m_proces.waitForStarted(), "dbus-daemon (package dbus) does not start");
        QTRY_VERIFY(m_proces.canReadLine());
        m_adresa = QString::fromUtf8(m_proces.readLine()).trimmed();
    }
    // Started as the test program's session bus, with a connection named spojeni to it.
    void SpustitJakoRelaci(const QString& spojeni) {
        Spustit();
        QVERIFY(!m_adresa.isEmpty());
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_adresa.toUtf8());
        QVERIFY(QDBusConnection::connectToBus(m_adresa, spojeni).isConnected());
    }
    // Whether it has ended.
    bool Zastavit() {
        if (m_proces.state() == QProcess::NotRunning)
            return true;
        m_proces.terminate();
        return m_proces.waitForFinished();
    }

    const QString& Adresa() const { return m_adresa; }
    QString Slozka() const { return m_slozka.path(); }

private:
    QTemporaryDir m_slozka;
    QProcess m_proces;
    QString m_adresa;
};

// Runs prace on a thread of its own while this thread goes on serving the bus, as a desktop in another
// process calls the player and waits for its answer.
inline bool ZJinehoVlakna(std::function<void()> prace) {
    std::unique_ptr<QThread> vlakno(QThread::create(std::move(prace)));
    vlakno->start();
    const bool hotovo = QTest::qWaitFor([&] { return vlakno->isFinished(); }, 20000);
    vlakno->wait();
    return hotovo;
}

// A call to an object on the bus, made and waited for from another thread; an empty message when it
// did not come back.
inline QDBusMessage VolatNaSbernici(const QDBusConnection& spojeni, const QString& sluzba,
                                    const QString& cesta, const QString& rozhrani, const QString& metoda,
                                    const QVariantList& argumenty = {}) {
    QDBusMessage odpoved;
    ZJinehoVlakna([&] {
        QDBusInterface objekt(sluzba, cesta, rozhrani, spojeni);
        odpoved = objekt.callWithArgumentList(QDBus::Block, metoda, argumenty);
    });
    return odpoved;
}

// A property of an object on the bus, read in the same way; invalid when no answer came.
inline QVariant VlastnostNaSbernici(const QDBusConnection& spojeni, const QString& sluzba,
                                    const QString& cesta, const QString& rozhrani, const QString& jmeno) {
    QVariant hodnota;
    const bool hotovo = ZJinehoVlakna([&] {
        QDBusInterface objekt(sluzba, cesta, rozhrani, spojeni);
        hodnota = objekt.property(jmeno.toLatin1().constData());
    });
    return hotovo ? hodnota : QVariant();
}

// A map nested in a variant comes over the bus still marshalled.
inline QVariantMap MapaZeSbernice(const QVariant& hodnota) {
    if (hodnota.canConvert<QDBusArgument>())
        return qdbus_cast<QVariantMap>(hodnota.value<QDBusArgument>());
    return hodnota.toMap();
}
