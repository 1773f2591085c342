#include "common/Aplikace.h"
#include "plocha/BdeniObrazovky.h"
#include "tests/OknoPrehravace.h"
#include "tests/SoukromaSbernice.h"

#include <QDBusConnectionInterface>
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
