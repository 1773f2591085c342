#pragma once

// Small helpers shared by the tests: real files, and answering a modal box the way a person would.

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

inline void ZapsatSoubor(const QString& cesta, const QByteArray& data) {
    QDir().mkpath(QFileInfo(cesta).absolutePath());
    QFile soubor(cesta);
    QVERIFY2(soubor.open(QIODevice::WriteOnly), qPrintable(cesta));
    QCOMPARE(soubor.write(data), data.size());
}

inline QByteArray PrecistSoubor(const QString& cesta) {
    QFile soubor(cesta);
    if (!soubor.open(QIODevice::ReadOnly))
        return {};
    return soubor.readAll();
}

// Waits, from inside the event loop that a modal box runs, until a modal widget shows up, then hands it to
// odpoved (which should close it). Returns at once; the answer happens when the box opens.
inline void OdpovedetDialogu(std::function<void(QWidget*)> odpoved, int limitMs = 5000) {
    auto* casovac = new QTimer(qApp);
    auto zbyva = std::make_shared<int>(limitMs / 10);
    casovac->setInterval(10);
    QObject::connect(casovac, &QTimer::timeout, casovac, [casovac, zbyva, odpoved = std::move(odpoved)] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog && dialog->isVisible()) {
            casovac->stop();
            casovac->deleteLater();
            odpoved(dialog);
        } else if (--*zbyva <= 0) {
            casovac->stop();
            casovac->deleteLater();
        }
    });
    casovac->start();
}
