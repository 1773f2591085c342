#pragma once

// Small helpers shared by the tests: real files, and answering a modal box the way a person would.

#include <QAction>
#include <QApplication>
#include <QByteArray>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QPaintEvent>
#include <QRegion>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

// A named child widget or action of a window; a missing one ends the test at once.
template <typename T> T* Prvek(const QObject* okno, const char* jmeno) {
    T* prvek = okno->findChild<T*>(QString::fromLatin1(jmeno));
    if (!prvek)
        qFatal("no %s", jmeno);
    return prvek;
}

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

// Waits, from inside the event loop that a modal box runs, until a modal widget that hledany accepts shows
// up, then hands it to odpoved (which should close it). Returns at once; the answer happens when the box
// opens.
inline void OdpovedetDialogu(std::function<void(QWidget*)> odpoved, std::function<bool(QWidget*)> hledany,
                             int limitMs = 5000) {
    auto* casovac = new QTimer(qApp);
    casovac->setObjectName(QStringLiteral("CekajiciOdpoved"));
    auto zbyva = std::make_shared<int>(limitMs / 10);
    casovac->setInterval(10);
    QObject::connect(casovac, &QTimer::timeout, casovac,
                     [casovac, zbyva, odpoved = std::move(odpoved), hledany = std::move(hledany)] {
                         QWidget* dialog = QApplication::activeModalWidget();
                         if (dialog && dialog->isVisible() && hledany(dialog)) {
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

// An answer whose box never opened must not act in the next test, on variables that are gone by then.
inline void ZrusitCekajiciOdpovedi() {
    for (QTimer* casovac :
         qApp->findChildren<QTimer*>(QStringLiteral("CekajiciOdpoved"), Qt::FindDirectChildrenOnly))
        delete casovac;
}

inline void OdpovedetDialogu(std::function<void(QWidget*)> odpoved, int limitMs = 5000) {
    OdpovedetDialogu(
        std::move(odpoved), [](QWidget*) { return true; }, limitMs);
}

// The same for a message box that opens over another modal window.
inline void OdpovedetBoxu(std::function<void(QWidget*)> odpoved, int limitMs = 5000) {
    OdpovedetDialogu(
        std::move(odpoved), [](QWidget* w) { return w->inherits("QMessageBox"); }, limitMs);
}

// Triggers akce, which opens the modal dialog named dialog, and runs jednani in it; jednani should close it.
// A dialog still open afterwards (a check failed half-way, say) is closed, so nothing waits for ever.
// Returns whether the dialog opened.
inline bool VDialogu(QAction* akce, const char* dialog, const std::function<void(QDialog*)>& jednani) {
    bool otevren = false;
    bool zustalOtevren = false;
    OdpovedetDialogu(
        [&](QWidget* okno) {
            otevren = true;
            auto* otevreny = qobject_cast<QDialog*>(okno);
            jednani(otevreny);
            zustalOtevren = otevreny->isVisible();
            if (zustalOtevren)
                otevreny->reject();
        },
        [dialog](QWidget* okno) { return okno->objectName() == QLatin1String(dialog); });
    akce->trigger();
    if (zustalOtevren)
        qWarning("%s was still open", dialog);
    return otevren && !zustalOtevren;
}

// While it lives, closes every message box that opens, the way a user clicks it away, and remembers
// their texts in order.
class TZaviracBoxu {
public:
    TZaviracBoxu() : m_casovac(std::make_unique<QTimer>()) {
        m_casovac->setInterval(5);
        QObject::connect(m_casovac.get(), &QTimer::timeout, m_casovac.get(), [this] {
            QWidget* box = QApplication::activeModalWidget();
            if (box && box->isVisible() && box->inherits("QMessageBox")) {
                texty.append(box->property("text").toString());
                QMetaObject::invokeMethod(box, "accept");
            }
        });
        m_casovac->start();
    }

    QStringList texty;

private:
    std::unique_ptr<QTimer> m_casovac;
};

// Closes the modal player still open ms after it was made, so that a test whose player should close by
// itself fails (Zasahla) instead of waiting for ever.
class TZachranaPrehravace {
public:
    explicit TZachranaPrehravace(QObject* kontext, int ms = 10000) {
        m_casovac.setSingleShot(true);
        QObject::connect(&m_casovac, &QTimer::timeout, kontext, [] {
            if (auto* prehravac = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                prehravac->reject();
        });
        m_casovac.start(ms);
    }
    bool Zasahla() const { return !m_casovac.isActive(); }

private:
    QTimer m_casovac;
};

// Where the widgets it watches were painted, and how often, while it lives: prvek, and with jehoPrvky
// also each child widget that prvek has now.
class TZaznamKresleni : public QObject {
public:
    explicit TZaznamKresleni(QWidget* prvek, bool jehoPrvky = false) {
        prvek->installEventFilter(this);
        if (jehoPrvky)
            for (QWidget* dite : prvek->findChildren<QWidget*>())
                dite->installEventFilter(this);
    }
    QRegion Kresleno;                         // all of it, each in its widget's own coordinates
    QMap<const QObject*, QRegion> PodlePrvku; // widget by widget
    int Kresleni = 0;                         // the paint events

protected:
    bool eventFilter(QObject* objekt, QEvent* udalost) override {
        if (udalost->type() == QEvent::Paint) {
            const QRegion& oblast = static_cast<QPaintEvent*>(udalost)->region();
            Kresleno += oblast;
            PodlePrvku[objekt] += oblast;
            ++Kresleni;
        }
        return false;
    }
};
