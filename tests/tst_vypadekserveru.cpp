#include "common/Aplikace.h"
#include "forms/Hlavni_f.h"
#include "media/MediaPrehravac.h"
#include "tests/HlavniSeZvukem.h"
#include "tests/Nahravka.h"
#include "tests/OknoPrehravace.h"
#include "tests/Pomocnik.h"

#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString Poznamka = QStringLiteral("Zvukový server není k dispozici – čekám na něj…");

// A sound server of the test's own, so that killing it harms no other test. The test's recorder reaches
// it on one socket from its start; the player's socket opens only when asked, so that the recorder is
// listening before the player can come back.
class TServer {
public:
    explicit TServer(const QString& slozka) : m_slozka(slozka) {}
    ~TServer() { Zabit(); }

    QString Rizeni() const {
        return QStringLiteral("unix:") + m_slozka + QStringLiteral("/xdg/pulse/rizeni");
    }
    QString ProPrehravac() const {
        return QStringLiteral("unix:") + m_slozka + QStringLiteral("/xdg/pulse/prehravac");
    }

    bool Spustit() {
        const QString beh = m_slozka + QStringLiteral("/xdg/pulse");
        QDir().mkpath(beh);
        QDir().mkpath(m_slozka + QStringLiteral("/home"));
        for (const QString& cesta : {m_slozka + QStringLiteral("/xdg"), beh})
            QFile::setPermissions(cesta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_prostredi = QProcessEnvironment::systemEnvironment();
        m_prostredi.insert("HOME", m_slozka + QStringLiteral("/home"));
        m_prostredi.insert("XDG_RUNTIME_DIR", m_slozka + QStringLiteral("/xdg"));
        m_prostredi.insert("PULSE_RUNTIME_PATH", beh);
        m_prostredi.insert("PULSE_SERVER", Rizeni());
        m_server.setProcessEnvironment(m_prostredi);
        m_server.setStandardOutputFile(m_slozka + QStringLiteral("/pulse.log"), QIODevice::Append);
        m_server.setStandardErrorFile(m_slozka + QStringLiteral("/pulse.log"), QIODevice::Append);
        m_server.start("pulseaudio",
                       {"-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
                        "--disable-shm=yes", "-L",
                        "module-native-protocol-unix socket=" + Rizeni().mid(5) + " auth-anonymous=1", "-L",
                        "module-null-sink sink_name=vypadek_sink rate=44100 channels=2"});
        if (!m_server.waitForStarted(5000))
            return false;
        QElapsedTimer cekani;
        cekani.start();
        while (!Pactl({"info"})) {
            if (cekani.elapsed() > 10000)
                return false;
            QTest::qWait(50);
        }
        return true;
    }
    bool PustitPrehravac() {
        return Pactl({"load-module", "module-native-protocol-unix",
                      "socket=" + ProPrehravac().mid(5) + " auth-anonymous=1"});
    }
    // Spustit and PustitPrehravac.
    bool SpustitCely() { return Spustit() && PustitPrehravac(); }
    // As when it crashes.
    void Zabit() {
        if (m_server.state() == QProcess::NotRunning)
            return;
        m_server.kill();
        m_server.waitForFinished(5000);
    }

private:
    bool Pactl(const QStringList& argumenty) {
        QProcess pactl;
        pactl.setProcessEnvironment(m_prostredi);
        pactl.start("pactl", argumenty);
        return pactl.waitForFinished(3000) && pactl.exitStatus() == QProcess::NormalExit &&
               pactl.exitCode() == 0;
    }

    QString m_slozka;
    QProcess m_server;
    QProcessEnvironment m_prostredi;
};

} // namespace

// The sound server goes away in the middle of a song and comes back: the player says that it waits, stays
// closable, and plays the rest of the song once the server is back, without a new play request.
class TestVypadekServeru : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_slozka;
    std::unique_ptr<TServer> m_server;
    std::unique_ptr<THlavni> m_okno;
    QElapsedTimer m_hodiny;

    std::unique_ptr<TNahravka> Nahravat() {
        auto nahravka =
            std::make_unique<TNahravka>(m_hodiny, QStringLiteral("vypadek_sink.monitor"), m_server->Rizeni());
        nahravka->Spustit();
        return nahravka;
    }
    bool Prehrat(const std::function<void(QDialog*)>& jednani) {
        return VDialogu(Prvek<QAction>(m_okno.get(), "Akce_Prehrat"), "Prehravac", jednani);
    }

private Q_SLOTS:
    void initTestCase() {
        if (qEnvironmentVariableIsEmpty("KALVORA_ZVUKOVY_SERVER"))
            QSKIP("Needs pulseaudio, which scripts/test.sh installs along with its sound server.");
#ifdef KALVORA_ZVUK_QT
        QSKIP("Qt's sound output does not wait for a sound server that went away.");
#endif
        NacistPreklady(*qApp);
        m_hodiny.start();
        m_server = std::make_unique<TServer>(m_slozka.filePath(QStringLiteral("server")));
        QVERIFY(m_server->SpustitCely());
        qputenv("PULSE_SERVER", QFile::encodeName(m_server->ProPrehravac()));
        QVERIFY(QDir().mkpath(m_slozka.filePath(QStringLiteral("mp3"))));
        QVERIFY(QFile::copy(QStringLiteral(KALVORA_DATA "/ton-cbr.mp3"),
                            m_slozka.filePath(QStringLiteral("mp3/Tón.mp3"))));
        ZapsatSoubor(m_slozka.filePath(QStringLiteral("program/Kalvora.ini")),
                     "[Nastaveni]\r\nZdrojMP3=" + m_slozka.filePath(QStringLiteral("mp3/")).toUtf8() +
                         "\r\nPoPrehraniZavritFRM=1\r\n");
        m_okno = std::make_unique<THlavni>(m_slozka.filePath(QStringLiteral("program/")));
        m_okno->show();
    }
    void cleanup() {
        ZrusitCekajiciOdpovedi();
    }
    void cleanupTestCase() {
        m_okno.reset();
        m_server.reset();
    }

    // 15 s without a server in the middle of the song.
    void pisenPokracujePoNavratu() {
        auto pred = Nahravat();
        std::unique_ptr<TNahravka> po;
        QList<TDuvodOznameni> duvody;
        qint64 zastaveno = -1;
        const bool zavreno = Prehrat([&](QDialog* prehravac) {
            auto* zarizeni = Zarizeni(prehravac);
            QObject::connect(zarizeni, &TMediaPrehravac::Oznameni, prehravac,
                             [&duvody](TDuvodOznameni duvod) { duvody.append(duvod); });
            auto* cas = Prvek<QLabel>(prehravac, "La_Cas");
            QTRY_VERIFY_WITH_TIMEOUT(zarizeni->Pozice() > 700, 5000);
            m_server->Zabit();
            QTRY_COMPARE_WITH_TIMEOUT(cas->text(), Poznamka, 5000);
            zastaveno = zarizeni->Pozice();
            QTest::qWait(15000);
            // Nothing played meanwhile, nothing ended, and the window waits.
            QCOMPARE(zarizeni->Pozice(), zastaveno);
            QCOMPARE(cas->text(), Poznamka);
            QVERIFY(duvody.isEmpty());
            QVERIFY(prehravac->isVisible());

            QVERIFY(m_server->Spustit());
            po = Nahravat();
            QVERIFY(m_server->PustitPrehravac());
            QTRY_VERIFY_WITH_TIMEOUT(cas->text() != Poznamka, 5000);
            // The rest of the song, then the window closes by itself.
            QTRY_VERIFY_WITH_TIMEOUT(!prehravac->isVisible(), 10000);
        });
        QVERIFY(zavreno);
        QTest::qWait(300);
        pred->Zastavit();
        QVERIFY(po);
        po->Zastavit();
        QCOMPARE(duvody, QList<TDuvodOznameni>{TDuvodOznameni::Dohrano});

        // What was heard before the server went away is the position kept; the rest came after it, with
        // nothing played twice and nothing missing.
        const QList<TUsekZvuku> uskyPred = pred->Useky();
        const QList<TUsekZvuku> uskyPo = po->Useky();
        qInfo("position kept %lld ms; heard before: %s; after: %s", zastaveno, qPrintable(Popis(uskyPred)),
              qPrintable(Popis(uskyPo)));
        QVERIFY2(uskyPred.size() == 1 && uskyPo.size() == 1,
                 qPrintable(Popis(uskyPred) + " / " + Popis(uskyPo)));
        QVERIFY2(qAbs(uskyPred[0].DelkaMs() - zastaveno) <= 60, qPrintable(Popis(uskyPred)));
        QVERIFY2(qAbs(uskyPo[0].DelkaMs() - (2000 - zastaveno)) <= 60, qPrintable(Popis(uskyPo)));
        QVERIFY(qAbs(po->Periody(uskyPo[0]) - 440 * uskyPo[0].DelkaMs() / 1000) <= 10);
    }

    // The window closes while the server is away; once it is back, a new Play plays the whole song.
    void novePrehraniPoVypadku() {
        QVERIFY(Prehrat([&](QDialog* prehravac) {
            QTRY_VERIFY_WITH_TIMEOUT(Zarizeni(prehravac)->Pozice() > 300, 5000);
            m_server->Zabit();
            QTRY_COMPARE_WITH_TIMEOUT(Prvek<QLabel>(prehravac, "La_Cas")->text(), Poznamka, 5000);
            QTest::keyClick(prehravac, Qt::Key_Escape);
            QVERIFY(!prehravac->isVisible());
        }));
        QTest::qWait(1000);
        QVERIFY(m_server->SpustitCely());
        auto nahravka = Nahravat();
        QVERIFY(
            Prehrat([&](QDialog* prehravac) { QTRY_VERIFY_WITH_TIMEOUT(!prehravac->isVisible(), 10000); }));
        QTest::qWait(300);
        nahravka->Zastavit();
        const QList<TUsekZvuku> useky = nahravka->Useky();
        QVERIFY2(useky.size() == 1, qPrintable(Popis(useky)));
        QVERIFY2(qAbs(useky[0].DelkaMs() - 2000) <= 50, qPrintable(Popis(useky)));
    }
};

KALVORA_TEST_SE_ZVUKEM(TestVypadekServeru)
#include "tst_vypadekserveru.moc"
