#include "common/Aplikace.h"
#include "plocha/BdeniObrazovky.h"
#include "tests/OknoPrehravace.h"
#include "tests/SoukromaSbernice.h"

#include <QDBusConnectionInterface>
#include <QDBusObjectPath>
#include <QProgressBar>

namespace {

// The desktop's screensaver as far as the player meets it: it grants holds and takes them back, and
// remembers every call.
class TSetricObrazovky : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")

public:
    struct TDrzeni {
        QString Program;
        QString Duvod;
    };
    std::map<uint, TDrzeni> Drzena; // held now
    QList<uint> Vracena;            // given back, in order
    int Zadosti = 0;

public Q_SLOTS:
    uint Inhibit(const QString& program, const QString& duvod) {
        ++Zadosti;
        Drzena[m_dalsi] = {program, duvod};
        return m_dalsi++;
    }
    void UnInhibit(uint cookie) {
        Vracena.append(cookie);
        Drzena.erase(cookie);
    }

private:
    uint m_dalsi = 7;
};

// A hold the portal has granted: the request object that its Close gives back.
class TZadostPortalu : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Request")

public:
    bool Zavrena = false;

public Q_SLOTS:
    void Close() { Zavrena = true; }
};

// The desktop portal's Inhibit as far as the player meets it, for a desktop without the screensaver.
class TPortal : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Inhibit")

public:
    explicit TPortal(QDBusConnection spojeni) : m_spojeni(std::move(spojeni)) {}
    struct TDrzeni {
        uint Priznaky;
        QString Duvod;
        QString Cesta;
        std::unique_ptr<TZadostPortalu> Zadost;
    };
    std::vector<TDrzeni> Drzeni;

public Q_SLOTS:
    QDBusObjectPath Inhibit(const QString&, uint priznaky, const QVariantMap& volby) {
        const QString cesta =
            QStringLiteral("/org/freedesktop/portal/desktop/request/1/kalvora%1").arg(Drzeni.size());
        auto zadost = std::make_unique<TZadostPortalu>();
        m_spojeni.registerObject(cesta, zadost.get(), QDBusConnection::ExportAllSlots);
        Drzeni.push_back(
            {priznaky, volby.value(QStringLiteral("reason")).toString(), cesta, std::move(zadost)});
        return QDBusObjectPath(cesta);
    }

private:
    QDBusConnection m_spojeni;
};

QDBusConnection Plocha() {
    return QDBusConnection(QStringLiteral("plocha"));
}

} // namespace

// The screen is kept awake while the player is open, against a private bus with a screensaver of the
// test's own.
class TestBdeni : public QObject, protected TOknoPrehravace {
    Q_OBJECT

private:
    TSoukromaSbernice m_sbernice;
    std::unique_ptr<TSetricObrazovky> m_setric;
    std::unique_ptr<TPortal> m_portal;

    void ZaregistrovatSetric() {
        m_setric = std::make_unique<TSetricObrazovky>();
        QVERIFY(
            Plocha().registerObject(TBdeniObrazovky::Cesta, m_setric.get(), QDBusConnection::ExportAllSlots));
        QVERIFY(Plocha().registerService(TBdeniObrazovky::Sluzba));
    }
    void OdregistrovatSetric() {
        Plocha().unregisterService(TBdeniObrazovky::Sluzba);
        Plocha().unregisterObject(TBdeniObrazovky::Cesta);
        m_setric.reset();
    }

private Q_SLOTS:
    void initTestCase() {
        NacistPreklady(*qApp);
        m_sbernice.SpustitJakoRelaci(QStringLiteral("plocha"));
    }
    void cleanupTestCase() {
        QDBusConnection::disconnectFromBus(QStringLiteral("plocha"));
        QVERIFY(m_sbernice.Zastavit());
    }
    void init() {
        Vycistit();
        ZaregistrovatSetric();
    }
    void cleanup() {
        ZrusitCekajiciOdpovedi();
        Okno.reset();
        OdregistrovatSetric();
        if (m_portal) {
            Plocha().unregisterService(TBdeniObrazovky::SluzbaPortalu);
            Plocha().unregisterObject(TBdeniObrazovky::CestaPortalu);
            for (const TPortal::TDrzeni& drzeni : m_portal->Drzeni)
                Plocha().unregisterObject(drzeni.Cesta);
            m_portal.reset();
        }
    }

    // A desktop that offers the portal only is asked there, with the program's reason, for the screen and
    // for sleep, and the hold is closed when the player closes; with the screensaver there too, the
    // screensaver holds it and the portal is not asked.
    void portal_data() {
        QTest::addColumn<bool>("setric");
        QTest::newRow("the portal only") << false;
        QTest::newRow("the screensaver and the portal") << true;
    }
    void portal() {
        QFETCH(bool, setric);
        if (!setric)
            OdregistrovatSetric();
        m_portal = std::make_unique<TPortal>(Plocha());
        QVERIFY(Plocha().registerObject(TBdeniObrazovky::CestaPortalu, m_portal.get(),
                                        QDBusConnection::ExportAllSlots));
        QVERIFY(Plocha().registerService(TBdeniObrazovky::SluzbaPortalu));
        QVERIFY(QFile::copy(Fixtura("ton-cbr.mp3"), Mp3() + QStringLiteral("Tón.mp3")));
        Spustit();
        QVERIFY(Prehrat([&](QDialog* prehravac) {
            PockatNaStart(prehravac, QStringLiteral("Tón"));
            if (setric) {
                QTRY_COMPARE(m_setric->Drzena.size(), size_t(1));
            } else {
                QTRY_COMPARE(m_portal->Drzeni.size(), size_t(1));
                QCOMPARE(m_portal->Drzeni[0].Priznaky, 12u);
                QCOMPARE(m_portal->Drzeni[0].Duvod, QStringLiteral("Kalvora: přehrávání skladby"));
                QVERIFY(!m_portal->Drzeni[0].Zadost->Zavrena);
            }
            QTest::keyClick(prehravac, Qt::Key_Escape);
            if (setric)
                QTRY_COMPARE(m_setric->Vracena.size(), 1);
            else
                QTRY_VERIFY(m_portal->Drzeni[0].Zadost->Zavrena);
        }));
        QTest::qWait(50);
        QCOMPARE(m_portal->Drzeni.size(), size_t(setric ? 0 : 1));
    }

    // One hold with the program's reason while the player is open; given back when it closes, however
    // it closes.
    void prehravacDrziObrazovku_data() {
        QTest::addColumn<bool>("konecSkladby");
        QTest::newRow("Esc") << false;
        QTest::newRow("the end of the song") << true;
    }
    void prehravacDrziObrazovku() {
        QFETCH(bool, konecSkladby);
        QVERIFY(QFile::copy(Fixtura("ton-cbr.mp3"), Mp3() + QStringLiteral("Tón.mp3")));
        Spustit("PoPrehraniZavritFRM=1\r\n");
        QVERIFY(Prehrat([&](QDialog* prehravac) {
            PockatNaStart(prehravac, QStringLiteral("Tón"));
            QTRY_COMPARE(m_setric->Drzena.size(), size_t(1));
            const auto& [cookie, drzeni] = *m_setric->Drzena.begin();
            QCOMPARE(drzeni.Program, QStringLiteral("Kalvora"));
            QCOMPARE(drzeni.Duvod, QStringLiteral("Kalvora: přehrávání skladby"));
            const uint drzene = cookie;
            QVERIFY(m_setric->Vracena.isEmpty());
            if (konecSkladby) {
                Hodiny.Posunout(2000);
                QTRY_VERIFY(!prehravac->isVisible());
            } else {
                QTest::keyClick(prehravac, Qt::Key_Escape);
            }
            QTRY_COMPARE(m_setric->Vracena, QList<uint>{drzene});
        }));
        QTest::qWait(50);
        QCOMPARE(m_setric->Zadosti, 1);
        QVERIFY(m_setric->Drzena.empty());
    }

    // A hold given back before the desktop granted it is returned as it arrives; one that outlives its
    // object is given back by its end, as when the program ends.
    void vraceniPredOdpovedi() {
        {
            TBdeniObrazovky bdeni(QDBusConnection::sessionBus());
            bdeni.Zabranit();
            bdeni.Uvolnit();
            QVERIFY(!bdeni.JeZabraneno());
        }
        QTRY_COMPARE(m_setric->Vracena.size(), 1);
        QVERIFY(m_setric->Drzena.empty());

        auto bdeni = std::make_unique<TBdeniObrazovky>(QDBusConnection::sessionBus());
        bdeni->Zabranit();
        QTRY_VERIFY(bdeni->JeZabraneno());
        bdeni->Zabranit(); // a second ask holds nothing more
        QTest::qWait(50);
        QCOMPARE(m_setric->Zadosti, 2);
        bdeni.reset();
        QTRY_COMPARE(m_setric->Vracena.size(), 2);
        QVERIFY(m_setric->Drzena.empty());
    }

    // Without the service, and without a bus, nothing is held and nothing fails; the player opens, plays
    // and closes as ever (without a bus it does in every other test of the player).
    void bezSluzby_data() {
        QTest::addColumn<bool>("sbernice");
        QTest::newRow("a bus without the screensaver") << true;
        QTest::newRow("no bus") << false;
    }
    void bezSluzby() {
        QFETCH(bool, sbernice);
        OdregistrovatSetric();
        TBdeniObrazovky bdeni(sbernice ? QDBusConnection::sessionBus()
                                       : QDBusConnection(QStringLiteral("zadna-sbernice")));
        bdeni.Zabranit();
        QTest::qWait(100);
        QVERIFY(!bdeni.JeZabraneno());
        bdeni.Uvolnit();
        if (!sbernice)
            return;

        QVERIFY(QFile::copy(Fixtura("ton-cbr.mp3"), Mp3() + QStringLiteral("Tón.mp3")));
        Spustit();
        QVERIFY(Prehrat([&](QDialog* prehravac) {
            PockatNaStart(prehravac, QStringLiteral("Tón"));
            Hodiny.Posunout(500);
            Tik(prehravac);
            QCOMPARE(P<QProgressBar>(prehravac, "ProgressBar1")->value(), 500);
            QTest::keyClick(prehravac, Qt::Key_Escape);
        }));
    }
};

QTEST_MAIN(TestBdeni)
#include "tst_bdeni.moc"
