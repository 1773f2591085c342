#pragma once

// Records what reaches the test server's null sink, with parec on its monitor, and finds the tones in it.

#include <QElapsedTimer>
#include <QList>
#include <QProcess>
#include <QStringList>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <vector>

// Skips the test where the private sound server of scripts/test.sh is not running; in a test function.
#define KALVORA_POTREBUJE_ZVUK()                                                                             \
    do {                                                                                                     \
        if (qEnvironmentVariableIsEmpty("KALVORA_ZVUKOVY_SERVER"))                                           \
            QSKIP(                                                                                           \
                "Needs the private sound server with the null sink test_sink that scripts/test.sh starts."); \
    } while (false)

// A stretch of sound in the recording, in samples.
struct TUsekZvuku {
    qint64 od = 0;
    qint64 po = 0;
    double DelkaMs() const { return (po - od) * 1000.0 / 44100; }
};

// The recorded stretches, for a failure's message.
inline QString Popis(const QList<TUsekZvuku>& useky) {
    QStringList popis;
    for (const TUsekZvuku& usek : useky)
        popis.append(QStringLiteral("%1 ms at %2").arg(usek.DelkaMs()).arg(usek.od));
    return popis.join(QStringLiteral(", "));
}

// The end (konecMs, by the recording's clock) was told only after the last sound had reached the sink.
#define OVERIT_KONEC_PO_ZVUKU(konecMs, nahravka, posledni)                                                   \
    QVERIFY2((konecMs) >= (nahravka).CasMs((posledni).po),                                                   \
             qPrintable(QStringLiteral("end told at %1 ms, last sound at %2 ms")                             \
                            .arg(konecMs)                                                                    \
                            .arg((nahravka).CasMs((posledni).po))))

// The largest step between two samples of the left channel in [od, po): a click is a step larger than
// the sound's own.
inline int NejvetsiKrok(const QByteArray& data, qint64 od, qint64 po) {
    const auto* vzorky = reinterpret_cast<const qint16*>(data.constData());
    int krok = 0;
    for (qint64 i = od + 1; i < po; ++i)
        krok = std::max(krok, std::abs(vzorky[2 * i] - vzorky[2 * (i - 1)]));
    return krok;
}

// The level of the left channel in [od, po), in dB of full scale.
inline double Uroven(const QByteArray& data, qint64 od, qint64 po) {
    const auto* vzorky = reinterpret_cast<const qint16*>(data.constData());
    double soucet = 0;
    for (qint64 i = od; i < po; ++i)
        soucet += double(vzorky[2 * i]) * vzorky[2 * i];
    return 20 * std::log10(std::sqrt(soucet / double(po - od)) / 32768);
}

class TNahravka {
public:
    // The time of every sample is told by the same clock as hodiny. zdroj is the monitor to record, server
    // the sound server's address when it is not this process's own.
    explicit TNahravka(const QElapsedTimer& hodiny,
                       const QString& zdroj = QStringLiteral("test_sink.monitor"), const QString& server = {})
        : m_hodiny(hodiny), m_zdroj(zdroj) {
        if (!server.isEmpty()) {
            QProcessEnvironment prostredi = QProcessEnvironment::systemEnvironment();
            prostredi.insert(QStringLiteral("PULSE_SERVER"), server);
            m_parec.setProcessEnvironment(prostredi);
        }
    }
    ~TNahravka() { Zastavit(); }

    // Returns once sound is coming in.
    void Spustit() {
        QObject::connect(&m_parec, &QProcess::readyReadStandardOutput, &m_parec, [this] {
            m_data += m_parec.readAllStandardOutput();
            // Sample n had reached the monitor by the time it was read: an upper bound for each chunk.
            const double zacatek = m_hodiny.nsecsElapsed() / 1e6 - Vzorku() * 1000.0 / 44100;
            m_zacatekMs = m_prijato ? qMin(m_zacatekMs, zacatek) : zacatek;
            m_prijato = true;
        });
        m_parec.start(QStringLiteral("parec"), {"-d", m_zdroj, "--format=s16le", "--rate=44100",
                                                "--channels=2", "--raw", "--latency-msec=20"});
        QVERIFY2(m_parec.waitForStarted(5000), "parec did not start");
        QTRY_VERIFY_WITH_TIMEOUT(Vzorku() > 4410, 5000);
    }
    void Zastavit() {
        if (m_parec.state() == QProcess::NotRunning)
            return;
        m_parec.terminate();
        m_parec.waitForFinished(3000);
    }

    qint64 Vzorku() const { return m_data.size() / 4; }
    // What was recorded: 16-bit stereo at 44.1 kHz.
    const QByteArray& Data() const { return m_data; }
    // When sample n reached the sink, in ms of the clock, at the latest.
    double CasMs(qint64 vzorek) const { return m_zacatekMs + vzorek * 1000.0 / 44100; }

    // Runs of sound louder than silence in 10 ms steps, each from its first to its last loud sample.
    QList<TUsekZvuku> Useky() const {
        QList<TUsekZvuku> useky;
        const auto* vzorky = reinterpret_cast<const qint16*>(m_data.constData());
        constexpr qint64 Okno = 441;
        bool zvuk = false;
        for (qint64 okno = 0; okno + Okno <= Vzorku(); okno += Okno) {
            double soucet = 0;
            for (qint64 i = okno; i < okno + Okno; ++i)
                soucet += double(vzorky[2 * i]) * vzorky[2 * i];
            const bool hlasite = std::sqrt(soucet / Okno) > 1000;
            if (hlasite && !zvuk)
                useky.append({okno, okno + Okno});
            if (hlasite)
                useky.last().po = okno + Okno;
            zvuk = hlasite;
        }
        // Trim each run to its loud samples.
        for (TUsekZvuku& usek : useky) {
            while (usek.od < usek.po && std::abs(vzorky[2 * usek.od]) < 1000)
                ++usek.od;
            while (usek.po > usek.od && std::abs(vzorky[2 * (usek.po - 1)]) < 1000)
                --usek.po;
        }
        return useky;
    }

    // Periods of the left channel in the run, i.e. its pitch times its length.
    int Periody(const TUsekZvuku& usek) const {
        const auto* vzorky = reinterpret_cast<const qint16*>(m_data.constData());
        int periody = 0;
        for (qint64 i = usek.od + 1; i < usek.po; ++i)
            if (vzorky[2 * (i - 1)] < 0 && vzorky[2 * i] >= 0)
                ++periody;
        return periody;
    }

private:
    const QElapsedTimer& m_hodiny;
    QString m_zdroj;
    QProcess m_parec;
    QByteArray m_data;
    double m_zacatekMs = 0;
    bool m_prijato = false;
};
