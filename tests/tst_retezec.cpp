#include "media/Dekoder.h"
#include "media/Pozice.h"
#include "media/Predstih.h"
#include "media/Retezec.h"
#include "media/UzelLadeni.h"

#include <QTest>

#include <atomic>
#include <cmath>
#include <deque>
#include <thread>
#include <vector>

namespace {

QString Pripravek(const char* jmeno) {
    return QStringLiteral(KALVORA_DATA "/") + QLatin1String(jmeno);
}

// A node that holds `latence` samples: it gives silence first, then what it read that long ago.
class TZpozdeni : public TUzel {
public:
    explicit TZpozdeni(qint64 latence) : m_latence(latence) { Vyprazdnit(); }

    qint64 Cist(char* data, qint64 maxBajtu) override {
        const qint64 chci = maxBajtu / BajtuNaVzorek;
        qint64 dano = 0;
        while (dano < chci) {
            if (m_fronta.size() <= size_t(m_latence) * BajtuNaVzorek && !Vstup().JeNaKonci()) {
                std::vector<char> blok(size_t(BajtuNaVzorek) * 64);
                const qint64 bajtu = Vstup().Cist(blok.data(), qint64(blok.size()));
                m_fronta.insert(m_fronta.end(), blok.begin(), blok.begin() + bajtu);
                continue;
            }
            if (m_fronta.empty())
                break;
            std::copy_n(m_fronta.begin(), BajtuNaVzorek, data + dano * BajtuNaVzorek);
            m_fronta.erase(m_fronta.begin(), m_fronta.begin() + BajtuNaVzorek);
            ++dano;
        }
        return dano * BajtuNaVzorek;
    }
    void Posunout(qint64 vzorek) override {
        Vstup().Posunout(vzorek);
        Vyprazdnit();
    }
    qint64 Latence() const override { return qint64(m_fronta.size() / BajtuNaVzorek); }
    bool JeNaKonci() const override { return Vstup().JeNaKonci() && m_fronta.empty(); }

private:
    void Vyprazdnit() { m_fronta.assign(size_t(m_latence) * BajtuNaVzorek, 0); }

    qint64 m_latence;
    std::deque<char> m_fronta;
};

std::vector<char> Precist(TZdrojZvuku& zdroj, qint64 vzorku) {
    std::vector<char> data(size_t(vzorku) * TZdrojZvuku::BajtuNaVzorek);
    qint64 precteno = 0;
    while (precteno < qint64(data.size())) {
        const qint64 bajtu = zdroj.Cist(data.data() + precteno, qint64(data.size()) - precteno);
        if (bajtu <= 0)
            break;
        precteno += bajtu;
    }
    data.resize(size_t(precteno));
    return data;
}

// Upward zero crossings of the left channel per second of the samples: the pitch of a sine.
double Kmitocet(const std::vector<char>& data, qint64 od, qint64 po) {
    const auto* vzorky = reinterpret_cast<const qint16*>(data.data());
    int periody = 0;
    qint64 prvni = -1;
    qint64 posledni = -1;
    for (qint64 i = od + 1; i < po; ++i)
        if (vzorky[2 * (i - 1)] < 0 && vzorky[2 * i] >= 0) {
            prvni = prvni < 0 ? i : prvni;
            posledni = i;
            ++periody;
        }
    return periody > 1 ? (periody - 1) * double(TZdrojZvuku::Vzorkovani) / double(posledni - prvni) : 0;
}

} // namespace

// The chain between a source and an output, and the position an output publishes.
class TestRetezec : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Without nodes the chain is the source itself: the same sound, and what is played is the song's
    // sample counted from where the stretch began.
    void prazdnyRetezec() {
        TDekoder dekoder(Pripravek("ton-cbr.mp3"));
        const std::vector<char> primo = Precist(dekoder, 30000);
        TRetezec retezec(std::make_unique<TDekoder>(Pripravek("ton-cbr.mp3")));
        QCOMPARE(Precist(retezec, 30000), primo);
        QCOMPARE(retezec.Latence(), 0);
        QCOMPARE(retezec.PrectenoUseku(), 30000);
        for (const qint64 n : {0, 1, 12345, 30000, 40000})
            QCOMPARE(retezec.VzorekPrehraneho(n), std::min<qint64>(n, 30000));
        retezec.Posunout(50000);
        QCOMPARE(retezec.ZacatekUseku(), 50000);
        QCOMPARE(retezec.PrectenoUseku(), 0);
        QCOMPARE(retezec.VzorekPrehraneho(0), 50000);
        Precist(retezec, 1000);
        QCOMPARE(retezec.VzorekPrehraneho(700), 50700);
    }

    // A node's latency is counted: what the output plays first is what the node held, and the song's
    // sample heard lags by it; read in blocks of every size, more than the chain keeps points for.
    void latenceUzlu_data() {
        QTest::addColumn<qint64>("latence");
        QTest::addColumn<qint64>("blok");
        QTest::newRow("no latency, one sample at a time") << qint64(0) << qint64(1);
        QTest::newRow("441 samples, one at a time") << qint64(441) << qint64(1);
        QTest::newRow("441 samples, blocks of 1000") << qint64(441) << qint64(1000);
        QTest::newRow("a second, blocks of 7") << qint64(44100) << qint64(7);
    }
    void latenceUzlu() {
        QFETCH(qint64, latence);
        QFETCH(qint64, blok);
        TRetezec retezec(std::make_unique<TDekoder>(Pripravek("ton-cbr.mp3")));
        retezec.Pridat(std::make_unique<TZpozdeni>(latence));
        QCOMPARE(retezec.Latence(), latence);
        QCOMPARE(retezec.Vzorek(), -latence);
        qint64 precteno = 0;
        std::vector<qint64> ocekavane;
        while (precteno < 60000) {
            precteno += qint64(Precist(retezec, blok).size()) / TZdrojZvuku::BajtuNaVzorek;
            QCOMPARE(retezec.Vzorek(), precteno - latence);
        }
        // What the node gave before the song's first sample is the song's start.
        for (qint64 n = 0; n <= precteno; n += 97)
            QCOMPARE(retezec.VzorekPrehraneho(n), std::max<qint64>(0, n - latence));
        QCOMPARE(retezec.ZacatekUseku(), 0);
    }

    // Through the key and tempo node: the tone at its new pitch, as long as the tempo makes it; the
    // song's time of what is given; at the original key and tempo the sound untouched.
    void ladeni_data() {
        QTest::addColumn<int>("pultony");
        QTest::addColumn<int>("tempo");
        QTest::addColumn<double>("kmitocet");
        QTest::newRow("original") << 0 << 100 << 440.0;
        QTest::newRow("+3 semitones") << 3 << 100 << 523.25;
        QTest::newRow("-2 semitones") << -2 << 100 << 392.0;
        QTest::newRow("80 %") << 0 << 80 << 440.0;
        QTest::newRow("120 %, +1") << 1 << 120 << 466.16;
    }
    void ladeni() {
        QFETCH(int, pultony);
        QFETCH(int, tempo);
        QFETCH(double, kmitocet);
        auto nastaveni = std::make_shared<TNastaveniLadeni>();
        nastaveni->Nastavit({pultony, tempo});
        TRetezec retezec(std::make_unique<TDekoder>(Pripravek("ton-cbr.mp3")));
        auto uzel = std::make_unique<TUzelLadeni>(nastaveni);
        const TUzelLadeni* ladeni = uzel.get();
        retezec.Pridat(std::move(uzel));
        const qint64 delka = retezec.DelkaVzorku();
        const std::vector<char> data = Precist(retezec, 10 * delka);
        const qint64 vzorku = qint64(data.size()) / TZdrojZvuku::BajtuNaVzorek;
        QCOMPARE(ladeni->Pracuje(), pultony != 0 || tempo != 100);
        QVERIFY(retezec.JeNaKonci());
        QCOMPARE(retezec.Vzorek(), delka);
        // As long as the tempo makes it, to 10 ms.
        QVERIFY2(qAbs(vzorku - delka * 100 / tempo) <= 441, qPrintable(QString::number(vzorku)));
        // At its pitch, to 1 %, away from the fade at either end.
        const double namereno = Kmitocet(data, vzorku / 10, vzorku * 9 / 10);
        QVERIFY2(qAbs(namereno - kmitocet) <= kmitocet / 100, qPrintable(QString::number(namereno)));
        // Halfway through what was given is halfway through the song.
        QVERIFY(qAbs(retezec.VzorekPrehraneho(vzorku / 2) - delka / 2) <= 441);
        if (pultony == 0 && tempo == 100) {
            TDekoder primo(Pripravek("ton-cbr.mp3"));
            QCOMPARE(data, Precist(primo, delka));
        }
    }

    // A change while the sound goes on: from the place heard, the old sound fades into the new, with no
    // step between two samples larger than the tones' own; the stretch goes on, what was given before
    // the place keeps its song time and what follows runs at the new tempo.
    void prechod() {
        auto nastaveni = std::make_shared<TNastaveniLadeni>();
        TRetezec retezec(std::make_unique<TDekoder>(Pripravek("ton-cbr.mp3")));
        retezec.Pridat(std::make_unique<TUzelLadeni>(nastaveni));
        std::vector<char> data = Precist(retezec, 30000);
        nastaveni->Nastavit({5, 80});
        retezec.PrejitOd(20000);
        QCOMPARE(retezec.ZacatekUseku(), 0);
        QCOMPARE(retezec.PrectenoUseku(), 20000);
        const std::vector<char> dal = Precist(retezec, 20000);
        QCOMPARE(retezec.PrectenoUseku(), 40000);
        QCOMPARE(retezec.VzorekPrehraneho(10000), 10000);
        QCOMPARE(retezec.VzorekPrehraneho(20000), 20000);
        QVERIFY2(qAbs(retezec.VzorekPrehraneho(40000) - 36000) <= 100,
                 qPrintable(QString::number(retezec.VzorekPrehraneho(40000))));
        data.resize(size_t(20000) * TZdrojZvuku::BajtuNaVzorek);
        data.insert(data.end(), dal.begin(), dal.end());
        const auto* vzorky = reinterpret_cast<const qint16*>(data.data());
        int nejvetsiKrok = 0;
        int nejvetsi = 0;
        for (qint64 i = 1; i < qint64(data.size()) / TZdrojZvuku::BajtuNaVzorek; ++i) {
            nejvetsiKrok = std::max(nejvetsiKrok, std::abs(vzorky[2 * i] - vzorky[2 * (i - 1)]));
            nejvetsi = std::max(nejvetsi, std::abs(int(vzorky[2 * i])));
        }
        // A sine of amplitude A at f Hz steps at most 2πfA/44100 a sample; the higher tone is 587 Hz.
        const double krokTonu = 2 * M_PI * 587.33 * nejvetsi / TZdrojZvuku::Vzorkovani;
        QVERIFY2(nejvetsiKrok <= krokTonu * 1.1,
                 qPrintable(QStringLiteral("%1 against %2").arg(nejvetsiKrok).arg(krokTonu)));
        QVERIFY(qAbs(Kmitocet(data, 25000, 40000) - 587.33) <= 6);
    }

    // Sound made ahead on a thread of its own: every sample in order, whatever the sizes made and read and
    // however often the store wraps around; the end known as the last sample is read, without waiting
    // for the maker; a stop drops what was made and a new start begins anew.
    void predstih_data() {
        QTest::addColumn<qint64>("vzorku");
        QTest::addColumn<qint64>("vyroba");
        QTest::addColumn<qint64>("cteni");
        QTest::newRow("nothing") << qint64(0) << qint64(2048) << qint64(1000);
        QTest::newRow("one sample") << qint64(1) << qint64(2048) << qint64(1000);
        QTest::newRow("blocks of 7 read one at a time") << qint64(3000) << qint64(7) << qint64(1);
        QTest::newRow("ten times the store, odd sizes") << qint64(100000) << qint64(1500) << qint64(3333);
        QTest::newRow("read more than the store holds") << qint64(50000) << qint64(2048) << qint64(40000);
    }
    void predstih() {
        QFETCH(qint64, vzorku);
        QFETCH(qint64, vyroba);
        QFETCH(qint64, cteni);
        // Outlives the stretch's thread, which writes it until the stretch has stopped it.
        std::atomic<qint64> vyrobeno = 0;
        TPredstih predstih(10000);
        QCOMPARE(predstih.Pripraveno(), 0);
        QCOMPARE(predstih.Hotovo(), false);
        const auto spustit = [&] {
            vyrobeno = 0;
            predstih.Spustit([&, n = qint64(0)](char* data, qint64 maxBajtu, bool& posledni) mutable {
                const qint64 kolik = std::min({vyroba, maxBajtu / TZdrojZvuku::BajtuNaVzorek, vzorku - n});
                auto* hodnoty = reinterpret_cast<qint16*>(data);
                for (qint64 i = 0; i < kolik; ++i, ++n)
                    hodnoty[2 * i] = hodnoty[2 * i + 1] = qint16(n % 30000);
                vyrobeno = n;
                posledni = n == vzorku;
                return kolik * TZdrojZvuku::BajtuNaVzorek;
            });
        };
        spustit();
        std::vector<qint16> blok(size_t(cteni) * TZdrojZvuku::Kanalu);
        qint64 precteno = 0;
        while (!predstih.Hotovo()) {
            const qint64 bajtu =
                predstih.Cist(reinterpret_cast<char*>(blok.data()), cteni * TZdrojZvuku::BajtuNaVzorek);
            for (qint64 i = 0; i < bajtu / TZdrojZvuku::BajtuNaVzorek; ++i, ++precteno)
                QCOMPARE(blok[size_t(2 * i + 1)], qint16(precteno % 30000));
            QVERIFY(bajtu > 0 || predstih.Hotovo());
            // Told with the last sample, not by the maker's next call.
            if (precteno == vzorku)
                QVERIFY(predstih.Hotovo());
        }
        QCOMPARE(precteno, vzorku);
        QCOMPARE(predstih.Cist(reinterpret_cast<char*>(blok.data()), TZdrojZvuku::BajtuNaVzorek), 0);
        // Stopped in the middle of the making: nothing of it is read after a new start.
        spustit();
        QTRY_VERIFY(vyrobeno >= std::min<qint64>(vzorku, 5000));
        predstih.Zastavit();
        QCOMPARE(predstih.Pripraveno(), 0);
        spustit();
        if (vzorku > 0) {
            QVERIFY(predstih.Cist(reinterpret_cast<char*>(blok.data()), TZdrojZvuku::BajtuNaVzorek) > 0);
            QCOMPARE(blok[0], qint16(0));
        }
    }

    // A chain whose stretcher works ahead goes while the stretcher reads the node before it: the last
    // node goes first, so that the thread stops before what it reads goes (the sanitizer build sees it).
    void konecBehemPredstihu() {
        for (int i = 0; i < 20; ++i) {
            auto nastaveni = std::make_shared<TNastaveniLadeni>();
            nastaveni->Nastavit({-2, 90});
            TRetezec retezec(std::make_unique<TDekoder>(Pripravek("ton-4s.mp3")));
            retezec.Pridat(std::make_unique<TZpozdeni>(441));
            retezec.Pridat(std::make_unique<TUzelLadeni>(nastaveni));
            Precist(retezec, 100);
            QVERIFY(!retezec.JeNaKonci());
        }
    }

    // A damaged file gives out before its scanned length: the chain says the new length once, and the
    // song is heard to its end when that length has been played.
    void zmenaDelky() {
        TRetezec retezec(std::make_unique<TDekoder>(Pripravek("decodes-shorter-than-length.mp3")));
        const qint64 delka = retezec.DelkaVzorku();
        QCOMPARE(retezec.ZmenaDelky(), std::nullopt);
        QVERIFY(!retezec.Dohrano(0));
        Precist(retezec, delka);
        QVERIFY(retezec.JeNaKonci());
        const std::optional<qint64> nova = retezec.ZmenaDelky();
        QVERIFY(nova && *nova < delka);
        QCOMPARE(*nova, retezec.DelkaVzorku());
        QCOMPARE(retezec.ZmenaDelky(), std::nullopt);
        QVERIFY(!retezec.Dohrano(*nova - 1));
        QVERIFY(retezec.Dohrano(*nova));
    }

    // The published position: as it was said while it stands; by the clock, never past its limit, while
    // it moves.
    void pozice() {
        TPoziceZvuku pozice;
        QCOMPARE(pozice.Cist(), 0);
        pozice.Zverejnit(1234);
        QCOMPARE(pozice.Cist(), 1234);
        pozice.Zverejnit(1000, TZdrojZvuku::Vzorkovani, 1000000);
        QTest::qWait(20);
        const qint64 pozdeji = pozice.Cist();
        QVERIFY2(pozdeji > 1000 && pozdeji < 1000000, qPrintable(QString::number(pozdeji)));
        pozice.Zverejnit(1000, TZdrojZvuku::Vzorkovani, 1100);
        QTest::qWait(20);
        QCOMPARE(pozice.Cist(), 1100);
    }
};

QTEST_APPLESS_MAIN(TestRetezec)
#include "tst_retezec.moc"
