#include "common/Chyba.h"
#include "media/MediaPrehravac.h"
#include "tests/HlavniSeZvukem.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// The sound server goes away in the middle of a song: the play request ends with its notification and
// nothing hangs. The test runs a server of its own, so that killing it harms no other test.
class TestVypadekServeru : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_slozka;
    QProcess m_server;

private Q_SLOTS:
    void initTestCase() {
        if (qEnvironmentVariableIsEmpty("KALVORA_ZVUKOVY_SERVER"))
            QSKIP("Needs pulseaudio, which scripts/test.sh installs along with its sound server.");
        const QString beh = m_slozka.filePath("xdg/pulse");
        QVERIFY(QDir().mkpath(beh));
        QVERIFY(QDir().mkpath(m_slozka.filePath("home")));
        QFile::setPermissions(m_slozka.filePath("xdg"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::setPermissions(beh, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QString socket = beh + "/native";
        QProcessEnvironment prostredi = QProcessEnvironment::systemEnvironment();
        prostredi.insert("HOME", m_slozka.filePath("home"));
        prostredi.insert("XDG_RUNTIME_DIR", m_slozka.filePath("xdg"));
        prostredi.insert("PULSE_RUNTIME_PATH", beh);
        prostredi.insert("PULSE_SERVER", "unix:" + socket);
        m_server.setProcessEnvironment(prostredi);
        m_server.setStandardOutputFile(m_slozka.filePath("pulse.log"));
        m_server.setStandardErrorFile(m_slozka.filePath("pulse.log"), QIODevice::Append);
        m_server.start("pulseaudio", {"-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
                                      "--disable-shm=yes", "-L",
                                      "module-native-protocol-unix socket=" + socket + " auth-anonymous=1",
                                      "-L", "module-null-sink sink_name=vypadek_sink rate=44100 channels=2"});
        QVERIFY(m_server.waitForStarted(5000));
        const auto odpovida = [&prostredi] {
            QProcess pactl;
            pactl.setProcessEnvironment(prostredi);
            pactl.start("pactl", {"info"});
            return pactl.waitForFinished(2000) && pactl.exitCode() == 0;
        };
        QTRY_VERIFY_WITH_TIMEOUT(odpovida(), 10000);
        qputenv("PULSE_SERVER", QFile::encodeName("unix:" + socket));
    }

    void serverZmizi() {
        TMediaPrehravac prehravac;
        prehravac.NastavitNazevSouboru(QStringLiteral(KALVORA_DATA "/ton-cbr.mp3"));
        prehravac.Otevrit();
        QSignalSpy spy(&prehravac, &TMediaPrehravac::Oznameni);
        prehravac.Prehrat();
        QTRY_VERIFY_WITH_TIMEOUT(prehravac.Pozice() > 200, 5000);
        m_server.kill();
        QVERIFY(m_server.waitForFinished(5000));
        QVERIFY(spy.wait(5000));
        QCOMPARE(spy.at(0).at(0).value<TDuvodOznameni>(), TDuvodOznameni::Preruseno);
        const qint64 pozice = prehravac.Pozice();
        QVERIFY(pozice > 200 && pozice < prehravac.Delka());
        // Playing again says that there is no sound; stop and close still work.
        QVERIFY_THROWS_EXCEPTION(TChyba, prehravac.Prehrat());
        prehravac.Zastavit();
        prehravac.Zavrit();
        QTest::qWait(200);
        QCOMPARE(spy.count(), 1);
    }
};

KALVORA_TEST_SE_ZVUKEM(TestVypadekServeru)
#include "tst_vypadekserveru.moc"
