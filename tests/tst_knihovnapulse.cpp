#include "common/Chyba.h"
#include "knihovnapulse/KnihovnaPulse.h"

#include <QProcess>
#include <QTest>

#include <dlfcn.h>
#include <pulse/pulseaudio.h>

// libpulse is opened by the first call of the sound output, not by the loader.
class TestKnihovnaPulse : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs first: nothing has called libpulse in this process yet, which links all of the program's
    // libraries.
    void NeniNactenaPriStartu() {
        QVERIFY(!dlopen("libpulse.so.0", RTLD_NOW | RTLD_NOLOAD));
        QProcess program;
        program.setProcessEnvironment([] {
            auto prostredi = QProcessEnvironment::systemEnvironment();
            prostredi.insert(QStringLiteral("LD_TRACE_LOADED_OBJECTS"), QStringLiteral("1"));
            return prostredi;
        }());
        program.start(QStringLiteral(KALVORA_PROGRAM), {});
        QVERIFY(program.waitForFinished(10000));
        const QString knihovny = QString::fromLocal8Bit(program.readAllStandardOutput());
        QVERIFY2(knihovny.contains(QStringLiteral("libQt6Core")), qPrintable(knihovny));
        QVERIFY2(!knihovny.contains(QStringLiteral("libpulse")), qPrintable(knihovny));
    }

    void PrvniVolaniJiOtevre() {
        // No server is needed for these: the volume of 0 dB and the clock.
        QCOMPARE(pa_sw_volume_from_dB(0.0), PA_VOLUME_NORM);
        timeval ted{};
        QVERIFY(pa_gettimeofday(&ted));
        QVERIFY(pa_timeval_load(&ted) > 0);
        QVERIFY(dlopen("libpulse.so.0", RTLD_NOW | RTLD_NOLOAD));
        pa_threaded_mainloop* smycka = pa_threaded_mainloop_new();
        QVERIFY(smycka);
        QVERIFY(pa_threaded_mainloop_get_api(smycka));
        pa_threaded_mainloop_free(smycka);
    }

    void ChybejiciKnihovnaRekneProc() {
        try {
            OtevritKnihovnuPulse("libkalvora-neni-pulse.so.0");
            QFAIL("a library that is not there opened");
        } catch (const TChyba& chyba) {
            QVERIFY2(chyba.Text().startsWith(QStringLiteral("Zvuk nelze přehrát: knihovnu zvukového serveru "
                                                            "libkalvora-neni-pulse.so.0 nelze načíst")),
                     qPrintable(chyba.Text()));
            QVERIFY2(chyba.Text().endsWith(QStringLiteral("Nainstalujte balíček libpulse0.")),
                     qPrintable(chyba.Text()));
        }
    }
};

QTEST_GUILESS_MAIN(TestKnihovnaPulse)
#include "tst_knihovnapulse.moc"
