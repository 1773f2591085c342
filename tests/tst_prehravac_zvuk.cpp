#include "common/Aplikace.h"
#include "forms/Hlavni_f.h"
#include "forms/Prehravac_f.h"
#include "tests/HlavniSeZvukem.h"
#include "tests/Nahravka.h"
#include "tests/Pomocnik.h"

#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>

// The player through the real sound server: the song is heard whole, and then the window closes by itself.
class TestPrehravacZvuk : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        KALVORA_POTREBUJE_ZVUK();
        NacistPreklady(*qApp);
    }
    void cleanup() { ZrusitCekajiciOdpovedi(); }

private:
    // Plays the fixture in the player with the close option on and leaves the player alone: it must close by
    // itself once the song has played (else the test fails after 10 s). priZavreni runs as it closes;
    // priOtevreni, where given, as it opens, and may wait there.
    void PrehratSamo(const char* fixtura, const std::function<void(QDialog*)>& priZavreni,
                     const std::function<void(QDialog*)>& priOtevreni = {}) {
        QTemporaryDir slozka;
        QVERIFY(QDir().mkpath(slozka.filePath(QStringLiteral("mp3"))));
        QVERIFY(QFile::copy(QStringLiteral(KALVORA_DATA "/") + QLatin1String(fixtura),
                            slozka.filePath(QStringLiteral("mp3/Tón.mp3"))));
        ZapsatSoubor(slozka.filePath(QStringLiteral("program/Kalvora.ini")),
                     "[Nastaveni]\r\nZdrojMP3=" + slozka.filePath(QStringLiteral("mp3/")).toUtf8() +
                         "\r\nPoPrehraniZavritFRM=1\r\n");
        THlavni okno(slozka.filePath(QStringLiteral("program/")));
        okno.show();
        bool otevreno = false;
        OdpovedetDialogu(
            [&](QWidget* prehravac) {
                otevreno = true;
                auto* dialog = qobject_cast<QDialog*>(prehravac);
                QObject::connect(dialog, &QDialog::finished, prehravac, [&, dialog] { priZavreni(dialog); });
                if (priOtevreni)
                    priOtevreni(dialog);
            },
            [](QWidget* w) { return w->objectName() == QStringLiteral("Prehravac"); });
        const TZachranaPrehravace zachrana(&okno);
        Prvek<QAction>(&okno, "Akce_Prehrat")->trigger();
        QVERIFY(!zachrana.Zasahla());
        QVERIFY(otevreno);
    }

private Q_SLOTS:

    void zavreSePoDohrani() {
        QElapsedTimer hodiny;
        hodiny.start();
        TNahravka nahravka(hodiny);
        nahravka.Spustit();
        double zavrenoMs = -1;
        PrehratSamo("ton-cbr.mp3", [&](QDialog*) { zavrenoMs = hodiny.nsecsElapsed() / 1e6; });
        QTest::qWait(300);
        nahravka.Zastavit();

        const QList<TUsekZvuku> useky = nahravka.Useky();
        QCOMPARE(useky.size(), 1);
        QVERIFY2(qAbs(useky[0].DelkaMs() - 2000) <= 50, qPrintable(QString::number(useky[0].DelkaMs())));
        OVERIT_KONEC_PO_ZVUKU(zavrenoMs, nahravka, useky[0]);
    }

    // A damaged song decodes to less than its length says: it ends where its sound ends, the window closes
    // by itself, and the bar and the length have become what was played. (When the correction comes
    // depends on how far ahead the output decodes; the device's test on the test clock shows the moment.)
    void poskozenaPisenSeZavre() {
        int maximum = -1;
        QString delka;
        PrehratSamo("decodes-shorter-than-length.mp3", [&](QDialog* prehravac) {
            maximum = Prvek<QProgressBar>(prehravac, "ProgressBar1")->maximum();
            delka = Prvek<QLabel>(prehravac, "La_Delka")->text();
        });
        QCOMPARE(maximum, 2099);
        QCOMPARE(delka, QStringLiteral("0:00:02"));
    }

    // Three presses of "−" while the song plays: what reaches the sink is 3 dB quieter, in one piece,
    // without a click.
    void hlasitostTriKroky() {
        QElapsedTimer hodiny;
        hodiny.start();
        TNahravka nahravka(hodiny);
        nahravka.Spustit();
        double stiskMs = -1;
        PrehratSamo(
            "ton-4s.mp3", [](QDialog*) {},
            [&](QDialog* prehravac) {
                const TPrehravani& prehravani = qobject_cast<TPrehravac*>(prehravac)->Prehravani();
                QTRY_VERIFY_WITH_TIMEOUT(prehravani.Pozice() >= 500, 5000);
                stiskMs = hodiny.nsecsElapsed() / 1e6;
                for (int i = 0; i < 3; ++i)
                    QTest::keyClick(prehravac, Qt::Key_Minus);
                QCOMPARE(prehravani.Hlasitost(), -3);
            });
        QTest::qWait(300);
        nahravka.Zastavit();

        const QList<TUsekZvuku> useky = nahravka.Useky();
        QVERIFY2(useky.size() == 1, qPrintable(Popis(useky)));
        const TUsekZvuku& usek = useky[0];
        QVERIFY2(qAbs(usek.DelkaMs() - 4000) <= 50, qPrintable(Popis(useky)));
        const auto V = [](qint64 ms) {
            return ms * 441 / 10;
        };
        QVERIFY(nahravka.CasMs(usek.od + V(400)) < stiskMs);
        const QByteArray& data = nahravka.Data();
        const double pred = Uroven(data, usek.od + V(50), usek.od + V(400));
        const double po = Uroven(data, usek.po - V(600), usek.po - V(100));
        // When the change was heard: the first 10 ms within 0.1 dB of the new level.
        qint64 slyseno = usek.od;
        while (slyseno + V(10) < usek.po && Uroven(data, slyseno, slyseno + V(10)) > po + 0.1)
            slyseno += V(10);
        qInfo("%.2f dBFS, then %.2f dBFS: %.2f dB, heard whole %.0f ms after the keys", pred, po, po - pred,
              nahravka.CasMs(slyseno) - stiskMs);
        QVERIFY2(qAbs(po - pred + 3) <= 0.2, qPrintable(QString::number(po - pred)));
        // Every step between samples is within the tone's own at its louder level.
        const int vlastni = NejvetsiKrok(data, usek.od + V(50), usek.od + V(400));
        const int nejvetsi = NejvetsiKrok(data, usek.od + V(50), usek.po - V(50));
        QVERIFY2(nejvetsi <= vlastni * 105 / 100,
                 qPrintable(QStringLiteral("a step of %1, the tone's own %2").arg(nejvetsi).arg(vlastni)));
    }
};

KALVORA_TEST_SE_ZVUKEM(TestPrehravacZvuk)
#include "tst_prehravac_zvuk.moc"
