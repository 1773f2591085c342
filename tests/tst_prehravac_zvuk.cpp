#include "common/Aplikace.h"
#include "forms/Hlavni_f.h"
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
        if (qEnvironmentVariableIsEmpty("KALVORA_ZVUKOVY_SERVER"))
            QSKIP("Needs the private sound server with the null sink test_sink that scripts/test.sh starts.");
        NacistPreklady(*qApp);
    }
    void cleanup() { ZrusitCekajiciOdpovedi(); }

private:
    // Plays the fixture in the player with the close option on and leaves the player alone: it must close by
    // itself once the song has played (else the test fails after 10 s). priZavreni runs as it closes.
    void PrehratSamo(const char* fixtura, const std::function<void(QDialog*)>& priZavreni) {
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
            },
            [](QWidget* w) { return w->objectName() == QStringLiteral("Prehravac"); });
        QTimer zachrana;
        zachrana.setSingleShot(true);
        QObject::connect(&zachrana, &QTimer::timeout, &okno, [] {
            if (auto* prehravac = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                prehravac->reject();
        });
        zachrana.start(10000);
        Prvek<QAction>(&okno, "Akce_Prehrat")->trigger();
        QVERIFY(zachrana.isActive());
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
};

KALVORA_TEST_SE_ZVUKEM(TestPrehravacZvuk)
#include "tst_prehravac_zvuk.moc"
