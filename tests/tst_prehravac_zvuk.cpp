#include "common/Aplikace.h"
#include "forms/Hlavni_f.h"
#include "tests/HlavniSeZvukem.h"
#include "tests/Nahravka.h"
#include "tests/Pomocnik.h"

#include <QDialog>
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

    void zavreSePoDohrani() {
        QTemporaryDir slozka;
        QVERIFY(QDir().mkpath(slozka.filePath(QStringLiteral("mp3"))));
        QVERIFY(QFile::copy(QStringLiteral(KALVORA_DATA "/ton-cbr.mp3"),
                            slozka.filePath(QStringLiteral("mp3/Tón.mp3"))));
        ZapsatSoubor(slozka.filePath(QStringLiteral("program/Kalvora.ini")),
                     "[Nastaveni]\r\nZdrojMP3=" + slozka.filePath(QStringLiteral("mp3/")).toUtf8() +
                         "\r\nPoPrehraniZavritFRM=1\r\n");
        THlavni okno(slozka.filePath(QStringLiteral("program/")));
        okno.show();

        QElapsedTimer hodiny;
        hodiny.start();
        TNahravka nahravka(hodiny);
        nahravka.Spustit();
        double zavrenoMs = -1;
        bool otevreno = false;
        OdpovedetDialogu(
            [&](QWidget* prehravac) {
                otevreno = true;
                // The player is left alone: it must close by itself once the song has played.
                QObject::connect(qobject_cast<QDialog*>(prehravac), &QDialog::finished, prehravac,
                                 [&] { zavrenoMs = hodiny.nsecsElapsed() / 1e6; });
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
        QTest::qWait(300);
        nahravka.Zastavit();

        const QList<TUsek> useky = nahravka.Useky();
        QCOMPARE(useky.size(), 1);
        QVERIFY2(qAbs(useky[0].DelkaMs() - 2000) <= 50, qPrintable(QString::number(useky[0].DelkaMs())));
        QVERIFY2(zavrenoMs >= nahravka.CasMs(useky[0].po),
                 qPrintable(QStringLiteral("closed at %1 ms, last sound at %2 ms")
                                .arg(zavrenoMs)
                                .arg(nahravka.CasMs(useky[0].po))));
    }
};

KALVORA_TEST_SE_ZVUKEM(TestPrehravacZvuk)
#include "tst_prehravac_zvuk.moc"
