#include "common/Aplikace.h"
#include "common/Formatovani.h"
#include "forms/Prehravac_f.h"
#include "jeviste/Celoobrazovka.h"
#include "jeviste/Dvojklik.h"
#include "jeviste/PosunPoListe.h"
#include "plocha/Mpris.h"
#include "settings/IniSoubor.h"
#include "sloupce/DvaSloupce.h"
#include "tests/OknoPrehravace.h"
#include "tests/SoukromaSbernice.h"
#include "zobrazeni/ZobrazeniTextu.h"

#include <QDBusConnectionInterface>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QVBoxLayout>

namespace {

const QString Kometa = QStringLiteral("Kometa");
const QString Pozastaveno = QStringLiteral("Kometa – pozastaveno");
const QString RozhraniPrehravace = QStringLiteral("org.mpris.MediaPlayer2.Player");

// The desktop's side of the private bus.
QDBusConnection Plocha() {
    return QDBusConnection(QStringLiteral("plocha"));
}

// A double-click as the window system sends it: press, release, press, release at the middle of prvek
// (of its viewport, where a scroll area takes its mouse).
void Dvojklik(QWidget* prvek) {
    if (auto* oblast = qobject_cast<QAbstractScrollArea*>(prvek))
        prvek = oblast->viewport();
    const QPoint bod = prvek->mapTo(prvek->window(), prvek->rect().center());
    QTest::mouseDClick(prvek->window()->windowHandle(), Qt::LeftButton, {}, bod);
}

// Media keys have no text, and QTest::keyClick knows no text for them.
void Klavesa(QKeyCombination klavesa) {
    if (klavesa.key() >= Qt::Key_Back)
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), klavesa.key(), QString(),
                            klavesa.keyboardModifiers());
    else
        QTest::keyClick(QApplication::focusWidget(), klavesa.key(), klavesa.keyboardModifiers());
}

// Where prvek stands in the window okno.
QRect V(const QWidget* okno, const QWidget* prvek) {
    return QRect(prvek->mapTo(okno, QPoint()), prvek->size());
}

// Whether b lies wholly to the right of a, on the same row.
bool Vpravo(const QWidget* a, const QWidget* b) {
    return b->geometry().left() > a->geometry().right();
}

// Stanzas of four lines, "Letí, letí kometa" each, with a blank line between them; cas puts a time tag
// in front of every line.
QString Sloky(int pocet, bool cas = false) {
    QStringList radky;
    for (int i = 0; i < 4 * pocet; ++i) {
        if (i > 0 && i % 4 == 0)
            radky.append(QString());
        radky.append((cas ? QStringLiteral("[%1:%2.00]").arg(i / 60).arg(i % 60, 2, 10, QLatin1Char('0'))
                          : QString()) +
                     QStringLiteral("Letí, letí kometa"));
    }
    return radky.join(QStringLiteral("\r\n"));
}

} // namespace

// The player on stage and in rehearsal: pause, seek, full screen, two columns, the desktop's media
// controls (on a private bus), the stage colours.
class TestJeviste : public QObject, protected TOknoPrehravace {
    Q_OBJECT

private:
    TSoukromaSbernice m_sbernice;

    // The long song "Kometa" (3 min 25 s) plays in the player; jednani acts in it from 61.5 s on.
    bool HratKometu(const std::function<void(QDialog*, TPrehravani*)>& jednani,
                    const QByteArray& nastaveni = {}) {
        ZapsatSoubor(Mp3() + Kometa + QStringLiteral(".mp3"), DlouhaSkladba());
        Spustit(nastaveni);
        return Prehrat([&](QDialog* prehravac) {
            PockatNaStart(prehravac, Kometa);
            QApplication::setActiveWindow(prehravac);
            QTRY_COMPARE(QApplication::focusWidget(), P<QWidget>(prehravac, "Tl_Stop"));
            Hodiny.Posunout(61500);
            jednani(prehravac, Rizeni(prehravac));
        });
    }

private Q_SLOTS:
    void initTestCase() {
        NacistPreklady(*qApp);
        // The player offers itself on the session bus: this one.
        m_sbernice.SpustitJakoRelaci(QStringLiteral("plocha"));
    }
    void cleanupTestCase() {
        QDBusConnection::disconnectFromBus(QStringLiteral("plocha"));
        QVERIFY(m_sbernice.Zastavit());
    }
    void init() { Vycistit(); }
    void cleanup() {
        ZrusitCekajiciOdpovedi();
        Okno.reset();
    }

    // A pause keeps the position and the window, and the timer shows the paused time; the resume goes
    // on from there. With the close option on, to show that a pause is no end.
    void pauza_data() {
        QTest::addColumn<int>("pozastavit");
        QTest::addColumn<int>("pokracovat");
        QTest::newRow("P, then P") << int(Qt::Key_P) << int(Qt::Key_P);
        QTest::newRow("P, then F5") << int(Qt::Key_P) << int(Qt::Key_F5);
        QTest::newRow("the play/pause key")
            << int(Qt::Key_MediaTogglePlayPause) << int(Qt::Key_MediaTogglePlayPause);
        QTest::newRow("the play key") << int(Qt::Key_MediaPlay) << int(Qt::Key_MediaPlay);
        QTest::newRow("the pause key, then the play key")
            << int(Qt::Key_MediaPause) << int(Qt::Key_MediaPlay);
    }
    void pauza() {
        QFETCH(int, pozastavit);
        QFETCH(int, pokracovat);
        QVERIFY(HratKometu(
            [&](QDialog* prehravac, TPrehravani* zarizeni) {
                Klavesa(Qt::Key(pozastavit));
                QVERIFY(zarizeni->JePozastaveno());
                QCOMPARE(prehravac->windowTitle(), Pozastaveno);
                Hodiny.Posunout(10000);
                QTest::qWait(20);
                Tik(prehravac);
                QVERIFY(prehravac->isVisible());
                QCOMPARE(zarizeni->Pozice(), 61500);
                QCOMPARE(P<QLabel>(prehravac, "La_Cas")->text(), QStringLiteral("0:01:01"));
                QCOMPARE(P<QProgressBar>(prehravac, "ProgressBar1")->value(), 61500);
                QVERIFY(P<QTimer>(prehravac, "Timer1")->isActive());

                Klavesa(Qt::Key(pokracovat));
                QVERIFY(zarizeni->Hraje());
                QCOMPARE(prehravac->windowTitle(), Kometa);
                Hodiny.Posunout(1000);
                Tik(prehravac);
                QCOMPARE(P<QProgressBar>(prehravac, "ProgressBar1")->value(), 62500);
                QCOMPARE(P<QLabel>(prehravac, "La_Cas")->text(), QStringLiteral("0:01:02"));
                QTest::keyClick(prehravac, Qt::Key_Escape);
            },
            "PoPrehraniZavritFRM=1\r\n"));
    }

    // The buttons for the mouse and touch pause and go on, and seek 5 s; the focus stays on Stop, so
    // Space still stops.
    void tlacitkaOvladani() {
        QVERIFY(HratKometu([&](QDialog* prehravac, TPrehravani* zarizeni) {
            auto* stop = P<QWidget>(prehravac, "Tl_Stop");
            const auto klik = [&](const char* jmeno) {
                auto* tlacitko = P<QPushButton>(prehravac, jmeno);
                QVERIFY(tlacitko->isVisible());
                // In the panel, whole, beside the font buttons.
                QVERIFY(tlacitko->parentWidget()->rect().contains(tlacitko->geometry()));
                QVERIFY(!tlacitko->toolTip().isEmpty());
                QTest::mouseClick(tlacitko, Qt::LeftButton);
                QCOMPARE(QApplication::focusWidget(), stop);
            };
            klik("Tl_Vpred");
            QCOMPARE(zarizeni->Pozice(), 66500);
            klik("Tl_Zpet");
            klik("Tl_Zpet");
            QCOMPARE(zarizeni->Pozice(), 56500);
            klik("Tl_Pauza");
            QVERIFY(zarizeni->JePozastaveno());
            QCOMPARE(P<QPushButton>(prehravac, "Tl_Pauza")->text(), QStringLiteral("Pokračovat"));
            klik("Tl_Pauza");
            QVERIFY(zarizeni->Hraje());
            QCOMPARE(P<QPushButton>(prehravac, "Tl_Pauza")->text(), QStringLiteral("Pauza"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
            QTRY_VERIFY(!prehravac->isVisible());
        }));
    }

    // F1 or "?" shows the keys over the window; the next key only closes it, and the focus is back on
    // Stop.
    void prehledKlaves_data() {
        QTest::addColumn<int>("klavesa");
        QTest::newRow("F1") << int(Qt::Key_F1);
        QTest::newRow("?") << int(Qt::Key_Question);
    }
    void prehledKlaves() {
        QFETCH(int, klavesa);
        QVERIFY(HratKometu([&](QDialog* prehravac, TPrehravani* zarizeni) {
            auto* prehled = P<QLabel>(prehravac, "La_PrehledKlaves");
            QVERIFY(!prehled->isVisible());
            Klavesa(Qt::Key(klavesa));
            QVERIFY(prehled->isVisible());
            QVERIFY(prehled->text().contains(QStringLiteral("Klávesy přehrávače")));
            QVERIFY(prehled->text().contains(QStringLiteral("celá obrazovka")));
            QVERIFY(prehravac->rect().contains(prehled->geometry()));
            // Space closes the overview and does not stop; P does not pause.
            Klavesa(Qt::Key_Space);
            QVERIFY(!prehled->isVisible());
            QVERIFY(prehravac->isVisible());
            QCOMPARE(QApplication::focusWidget(), P<QWidget>(prehravac, "Tl_Stop"));
            Klavesa(Qt::Key(klavesa));
            QVERIFY(prehled->isVisible());
            Klavesa(Qt::Key_P);
            QVERIFY(!prehled->isVisible());
            QVERIFY(zarizeni->Hraje());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
            QTRY_VERIFY(!prehravac->isVisible());
        }));
    }

    // Shift+Left and Shift+Right seek 5 s within the song; the bar and the time show the new place at
    // once. Playing goes on playing, paused stays paused.
    void posunKlavesami_data() {
        QTest::addColumn<bool>("pozastavit");
        QTest::addColumn<qint64>("od");
        QTest::addColumn<QList<int>>("kroky"); // +1 Shift+Right, -1 Shift+Left
        QTest::addColumn<qint64>("pozice");    // -1: the song's length
        QTest::newRow("forward") << false << qint64(0) << QList<int>{1} << qint64(66500);
        QTest::newRow("back") << false << qint64(0) << QList<int>{-1} << qint64(56500);
        QTest::newRow("back twice, forward once")
            << false << qint64(0) << QList<int>{-1, -1, 1} << qint64(56500);
        QTest::newRow("forward while paused") << true << qint64(0) << QList<int>{1} << qint64(66500);
        QTest::newRow("back while paused") << true << qint64(0) << QList<int>{-1} << qint64(56500);
        QTest::newRow("back past the start") << false << qint64(-58500) << QList<int>{-1} << qint64(0);
        QTest::newRow("forward past the end, paused")
            << true << qint64(140000) << QList<int>{1} << qint64(-1);
    }
    void posunKlavesami() {
        QFETCH(bool, pozastavit);
        QFETCH(qint64, od);
        QFETCH(QList<int>, kroky);
        QFETCH(qint64, pozice);
        QVERIFY(HratKometu([&](QDialog* prehravac, TPrehravani* zarizeni) {
            zarizeni->PosunoutNa(zarizeni->Pozice() + od);
            if (pozastavit)
                Klavesa(Qt::Key_P);
            for (const int krok : kroky)
                Klavesa(krok > 0 ? Qt::SHIFT | Qt::Key_Right : Qt::SHIFT | Qt::Key_Left);
            const qint64 cil = pozice < 0 ? zarizeni->Delka() : pozice;
            QCOMPARE(zarizeni->Pozice(), cil);
            QCOMPARE(P<QProgressBar>(prehravac, "ProgressBar1")->value(), int(cil));
            QCOMPARE(P<QLabel>(prehravac, "La_Cas")->text(), FormatCasu(int(cil / 1000)));
            QCOMPARE(zarizeni->JePozastaveno(), pozastavit);
            QCOMPARE(prehravac->windowTitle(), pozastavit ? Pozastaveno : Kometa);
            Hodiny.Posunout(1000);
            QCOMPARE(zarizeni->Pozice(), pozastavit ? cil : cil + 1000);
            QTest::keyClick(prehravac, Qt::Key_Escape);
        }));
    }

    // A click on the bar seeks to that place, a drag to where it is let go; a drag past the end stops
    // at the end.
    void posunListou_data() {
        QTest::addColumn<bool>("pozastavit");
        QTest::addColumn<double>("stisk"); // where on the bar's span, from 0 to 1
        QTest::addColumn<double>("tah");   // where the drag lets go; -1 for a click
        QTest::addColumn<double>("cil");
        QTest::newRow("a click at a quarter") << false << 0.25 << -1.0 << 0.25;
        QTest::newRow("a click at three quarters, paused") << true << 0.75 << -1.0 << 0.75;
        QTest::newRow("a click at the start") << false << 0.0 << -1.0 << 0.0;
        QTest::newRow("a drag from a quarter to the middle") << false << 0.25 << 0.5 << 0.5;
        QTest::newRow("a drag past the end, paused") << true << 0.5 << 1.3 << 1.0;
    }
    void posunListou() {
        QFETCH(bool, pozastavit);
        QFETCH(double, stisk);
        QFETCH(double, tah);
        QFETCH(double, cil);
        QVERIFY(HratKometu([&](QDialog* prehravac, TPrehravani* zarizeni) {
            if (pozastavit)
                Klavesa(Qt::Key_P);
            auto* lista = P<QProgressBar>(prehravac, "ProgressBar1");
            const QRect drazka = DrazkaListy(*lista);
            QVERIFY2(lista->rect().contains(drazka) && drazka.width() >= lista->width() - 8,
                     qPrintable(QStringLiteral("%1 of %2").arg(drazka.width()).arg(lista->width())));
            const auto bod = [&](double podil) {
                return QPoint(drazka.left() + int(podil * drazka.width()), lista->height() / 2);
            };
            QTest::mousePress(lista, Qt::LeftButton, {}, bod(stisk));
            if (tah >= 0) {
                QCOMPARE(zarizeni->Pozice(), HodnotaListy(bod(stisk).x(), drazka, 0, zarizeni->Delka()));
                QTest::mouseMove(lista, bod(tah));
            }
            QTest::mouseRelease(lista, Qt::LeftButton, {}, bod(tah >= 0 ? tah : stisk));
            // To a pixel of the bar.
            const double ocekavano = cil * zarizeni->Delka();
            QVERIFY2(qAbs(zarizeni->Pozice() - ocekavano) <= double(zarizeni->Delka()) / drazka.width() + 1,
                     qPrintable(QStringLiteral("%1, not %2").arg(zarizeni->Pozice()).arg(ocekavano)));
            QCOMPARE(lista->value(), int(zarizeni->Pozice()));
            QCOMPARE(zarizeni->JePozastaveno(), pozastavit);
            const qint64 tam = zarizeni->Pozice();
            Hodiny.Posunout(1000);
            QCOMPARE(zarizeni->Pozice(), pozastavit || cil == 1.0 ? tam : tam + 1000);
            QVERIFY(prehravac->isVisible());
            QTest::keyClick(prehravac, Qt::Key_Escape);
        }));
    }

    // Paused, sought by the bar and by a key, resumed and played to its end: the window closes once.
    void pozastavenoPosunutoDohrano() {
        QVERIFY(QFile::copy(Fixtura("ton-cbr.mp3"), Mp3() + QStringLiteral("Tón.mp3")));
        Spustit("PoPrehraniZavritFRM=1\r\n");
        QList<TDuvodOznameni> duvody;
        int zastaveni = 0;
        int zavreni = 0;
        QVERIFY(Prehrat([&](QDialog* prehravac) {
            PockatNaStart(prehravac, QStringLiteral("Tón"));
            auto* zarizeni = Zarizeni(prehravac);
            connect(&Rizeni(prehravac)->Zarizeni(), &TMediaPrehravac::Oznameni, prehravac,
                    [&duvody](TDuvodOznameni duvod) { duvody.append(duvod); });
            connect(Rizeni(prehravac), &TPrehravani::Konec, prehravac, [&] { ++zastaveni; });
            connect(prehravac, &QDialog::finished, prehravac, [&] { ++zavreni; });
            Hodiny.Posunout(1200);
            QTest::keyClick(prehravac, Qt::Key_P);
            auto* lista = P<QProgressBar>(prehravac, "ProgressBar1");
            const QRect drazka = DrazkaListy(*lista);
            QTest::mouseClick(lista, Qt::LeftButton, {}, QPoint(drazka.right(), lista->height() / 2));
            QVERIFY(zarizeni->Pozice() > 1900);
            Hodiny.Posunout(3000);
            QTest::keyClick(prehravac, Qt::Key_Left, Qt::ShiftModifier);
            QCOMPARE(zarizeni->Pozice(), 0);
            QTest::qWait(20);
            QVERIFY(prehravac->isVisible());
            QTest::keyClick(prehravac, Qt::Key_P);
            Hodiny.Posunout(1999);
            QTest::qWait(20);
            QVERIFY(prehravac->isVisible());
            Hodiny.Posunout(1);
            QTRY_VERIFY(!prehravac->isVisible());
            QTest::qWait(50);
        }));
        QCOMPARE(duvody, QList<TDuvodOznameni>{TDuvodOznameni::Dohrano});
        QCOMPARE(zastaveni, 1);
        QCOMPARE(zavreni, 1);
    }

    // Every key of the stage leaves the focus on Stop: it does what it does, and Space still stops
    // and closes.
    void klavesyNechavajiFokus_data() {
        QTest::addColumn<QKeyCombination>("klavesa");
        QTest::addColumn<QString>("ucinek");
        QTest::newRow("P") << QKeyCombination(Qt::Key_P) << "paused";
        QTest::newRow("play/pause key") << QKeyCombination(Qt::Key_MediaTogglePlayPause) << "paused";
        QTest::newRow("play key") << QKeyCombination(Qt::Key_MediaPlay) << "paused";
        QTest::newRow("pause key") << QKeyCombination(Qt::Key_MediaPause) << "paused";
        QTest::newRow("Shift+Left") << (Qt::SHIFT | Qt::Key_Left) << "56500";
        QTest::newRow("Shift+Right") << (Qt::SHIFT | Qt::Key_Right) << "66500";
        QTest::newRow("F11") << QKeyCombination(Qt::Key_F11) << "full screen";
    }
    void klavesyNechavajiFokus() {
        QFETCH(QKeyCombination, klavesa);
        QFETCH(QString, ucinek);
        QVERIFY(HratKometu([&](QDialog* prehravac, TPrehravani* zarizeni) {
            Klavesa(klavesa);
            const QString stav = zarizeni->JePozastaveno()   ? QStringLiteral("paused")
                                 : prehravac->isFullScreen() ? QStringLiteral("full screen")
                                                             : QString::number(zarizeni->Pozice());
            QCOMPARE(stav, ucinek);
            QCOMPARE(QApplication::focusWidget(), P<QWidget>(prehravac, "Tl_Stop"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
            QTRY_VERIFY(!prehravac->isVisible());
        }));
    }

    // The key and the tempo from the keyboard and, in full screen, from the strip's buttons: what is not
    // original shows in the window and in the strip, the song goes on from where it was, and the focus
    // stays on Stop.
    void ladeni() {
        QVERIFY(HratKometu([&](QDialog* prehravac, TPrehravani* prehravani) {
            auto* ladeni = P<QLabel>(prehravac, "La_Ladeni");
            auto* stop = P<QWidget>(prehravac, "Tl_Stop");
            QCOMPARE(ladeni->text(), QString());
            for (const QKeyCombination klavesa : {Qt::CTRL | Qt::Key_Up, Qt::CTRL | Qt::Key_Up,
                                                  Qt::CTRL | Qt::Key_Left, Qt::CTRL | Qt::Key_Left})
                Klavesa(klavesa);
            QCOMPARE(ladeni->text(), QStringLiteral("Tónina +2 · Tempo 90 %"));
            QCOMPARE(prehravani->Ladeni(), (TLadeni{2, 90}));
            QCOMPARE(prehravani->Pozice(), 61500);
            QCOMPARE(QApplication::focusWidget(), stop);
            Hodiny.Posunout(1000);
            QCOMPARE(prehravani->Pozice(), 62400);

            Klavesa(Qt::Key_F11);
            QTRY_VERIFY(prehravac->isFullScreen());
            auto* panel = P<QWidget>(prehravac, "Panel1");
            QVERIFY(ladeni->isVisible() && panel->rect().contains(ladeni->geometry()));
            auto* krizek = P<QPushButton>(prehravac, "Tl_ToninaNahoru");
            QVERIFY(krizek->isVisible() && panel->rect().contains(krizek->geometry()));
            QVERIFY(Vpravo(P<QWidget>(prehravac, "ProgressBar1"), ladeni) && Vpravo(ladeni, krizek) &&
                    Vpravo(krizek, P<QWidget>(prehravac, "Tl_PismoZvetsit")));
            QTest::mouseClick(krizek, Qt::LeftButton);
            // On a narrow screen the strip says it short, so that the bar keeps its room.
            QVERIFY2(ladeni->text() == QStringLiteral("Tónina +3 · Tempo 90 %") ||
                         ladeni->text() == QStringLiteral("+3 · 90 %"),
                     qPrintable(ladeni->text()));
            QVERIFY(P<QWidget>(prehravac, "ProgressBar1")->width() >= prehravac->width() / 8);
            QCOMPARE(QApplication::focusWidget(), stop);
            Klavesa(Qt::CTRL | Qt::Key_0);
            QCOMPARE(ladeni->text(), QString());
            QCOMPARE(prehravani->Pozice(), 62400);
            Klavesa(Qt::Key_F11);
            QTRY_VERIFY(!prehravac->isFullScreen());
            QVERIFY(!krizek->isVisible());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
            QTRY_VERIFY(!prehravac->isVisible());
        }));
    }

    // The desktop's media controls reach the window: the song name as the title, the state kept in
    // step, Play, Pause, PlayPause and Stop.
    void ovladaniPlochy() {
        const auto volat = [](const QString& metoda) {
            return VolatNaSbernici(Plocha(), TMpris::Nazev, TMpris::Cesta, RozhraniPrehravace, metoda).type();
        };
        const auto stav = [] {
            return VlastnostNaSbernici(Plocha(), TMpris::Nazev, TMpris::Cesta, RozhraniPrehravace,
                                       QStringLiteral("PlaybackStatus"))
                .toString();
        };
        QVERIFY(HratKometu([&](QDialog* prehravac, TPrehravani* zarizeni) {
            QCOMPARE(MapaZeSbernice(VlastnostNaSbernici(Plocha(), TMpris::Nazev, TMpris::Cesta,
                                                        RozhraniPrehravace, QStringLiteral("Metadata")))
                         .value(QStringLiteral("xesam:title"))
                         .toString(),
                     Kometa);
            QCOMPARE(stav(), QStringLiteral("Playing"));
            QCOMPARE(volat(QStringLiteral("Pause")), QDBusMessage::ReplyMessage);
            QVERIFY(zarizeni->JePozastaveno());
            QCOMPARE(prehravac->windowTitle(), Pozastaveno);
            QCOMPARE(stav(), QStringLiteral("Paused"));
            Hodiny.Posunout(5000);
            QCOMPARE(zarizeni->Pozice(), 61500);
            QCOMPARE(volat(QStringLiteral("Play")), QDBusMessage::ReplyMessage);
            QVERIFY(zarizeni->Hraje());
            QCOMPARE(prehravac->windowTitle(), Kometa);
            QCOMPARE(stav(), QStringLiteral("Playing"));
            // P in the window is seen by the desktop too.
            QTest::keyClick(prehravac, Qt::Key_P);
            QCOMPARE(stav(), QStringLiteral("Paused"));
            QCOMPARE(volat(QStringLiteral("PlayPause")), QDBusMessage::ReplyMessage);
            QVERIFY(zarizeni->Hraje());
            QCOMPARE(volat(QStringLiteral("Stop")), QDBusMessage::ReplyMessage);
            QTRY_VERIFY(!prehravac->isVisible());
        }));
        // Gone from the bus with the window.
        QVERIFY(!Plocha().interface()->isServiceRegistered(TMpris::Nazev).value());
    }

    // F11 and a double-click on the lyrics toggle full screen: no title bar, the lyrics fill the
    // screen under a slim strip with the time, the length and the bar, in the lyrics' colours and in a
    // size that follows the lyrics'. The focus stays on Stop; back, everything is where it was.
    void celaObrazovka_data() {
        QTest::addColumn<bool>("dvojklik");
        QTest::newRow("F11") << false;
        QTest::newRow("a double-click on the lyrics") << true;
    }
    void celaObrazovka() {
        QFETCH(bool, dvojklik);
        QVERIFY(HratKometu(
            [&](QDialog* prehravac, TPrehravani*) {
                auto* memo = P<QPlainTextEdit>(prehravac, "Memo1");
                auto* panel = P<QWidget>(prehravac, "Panel1");
                auto* stop = P<QWidget>(prehravac, "Tl_Stop");
                auto* cas = P<QLabel>(prehravac, "La_Cas");
                auto* delka = P<QLabel>(prehravac, "La_Delka");
                auto* lista = P<QProgressBar>(prehravac, "ProgressBar1");
                auto* zvetsit = P<QPushButton>(prehravac, "Tl_PismoZvetsit");
                const auto prepnout = [&] {
                    if (dvojklik)
                        Dvojklik(memo);
                    else
                        Klavesa(Qt::Key_F11);
                };
                Tik(prehravac);
                prepnout();
                QTRY_VERIFY(prehravac->windowState() & Qt::WindowFullScreen);
                QTRY_COMPARE(prehravac->geometry(), prehravac->screen()->geometry());
                QCOMPARE(QApplication::focusWidget(), stop);
                QVERIFY2(panel->height() < 73 && panel->height() >= cas->height(),
                         qPrintable(QString::number(panel->height())));
                QCOMPARE(V(prehravac, memo), QRect(0, panel->height(), prehravac->width(),
                                                   prehravac->height() - panel->height()));
                for (QWidget* prvek : std::initializer_list<QWidget*>{stop, cas, delka, lista, zvetsit}) {
                    QVERIFY2(prvek->isVisible() && panel->rect().contains(prvek->geometry()),
                             qPrintable(prvek->objectName()));
                }
                QVERIFY(Vpravo(stop, cas) && Vpravo(cas, delka) && Vpravo(delka, lista) &&
                        Vpravo(lista, zvetsit));
                QVERIFY(cas->width() >= cas->sizeHint().width() &&
                        delka->width() >= delka->sizeHint().width());
                // The bar takes the room that the strip's buttons leave.
                QVERIFY(lista->width() > prehravac->width() / 4);
                QCOMPARE(panel->palette().color(panel->backgroundRole()),
                         memo->palette().color(QPalette::Base));
                QCOMPARE(cas->palette().color(QPalette::WindowText), memo->palette().color(QPalette::Text));
                // No caption here: the strip says that the song is paused, and only while it is.
                auto* pauza = P<QLabel>(prehravac, "La_Pozastaveno");
                QVERIFY(!pauza->isVisible());
                Klavesa(Qt::Key_P);
                QVERIFY(pauza->isVisible());
                QCOMPARE(pauza->text(), QStringLiteral("pozastaveno"));
                QVERIFY(Vpravo(delka, pauza) && Vpravo(pauza, lista) &&
                        panel->rect().contains(pauza->geometry()));
                QVERIFY(pauza->width() >= pauza->sizeHint().width());
                QCOMPARE(pauza->palette().color(QPalette::WindowText), memo->palette().color(QPalette::Text));
                Klavesa(Qt::Key_P);
                QVERIFY(!pauza->isVisible());
                // Bigger lyrics, bigger time.
                const int predtim = cas->font().pixelSize();
                QVERIFY(predtim >= 16);
                for (int i = 0; i < 4; ++i)
                    QTest::mouseClick(zvetsit, Qt::LeftButton);
                QCOMPARE(memo->font().pointSize(), 26);
                const int lyrics = QFontInfo(memo->font()).pixelSize();
                QVERIFY2(cas->font().pixelSize() > predtim && 2 * cas->font().pixelSize() >= lyrics,
                         qPrintable(QStringLiteral("%1 px for lyrics of %2 px")
                                        .arg(cas->font().pixelSize())
                                        .arg(lyrics)));
                QVERIFY(panel->height() >= cas->height() && panel->height() < prehravac->height() / 10);
                stop->setFocus();

                // Paused as it leaves: the caption says it again, the strip's sign goes.
                Klavesa(Qt::Key_P);
                prepnout();
                QTRY_VERIFY(!(prehravac->windowState() & Qt::WindowFullScreen));
                QVERIFY(prehravac->windowState() & Qt::WindowMaximized);
                QVERIFY(!pauza->isVisible());
                QCOMPARE(prehravac->windowTitle(), Pozastaveno);
                Klavesa(Qt::Key_P);
                QCOMPARE(QApplication::focusWidget(), stop);
                QCOMPARE(panel->height(), 73);
                QCOMPARE(stop->geometry(), QRect(8, 8, 75, 25));
                QCOMPARE(cas->pos(), QPoint(8, 48));
                QCOMPARE(delka->geometry().topLeft(), QPoint(102, 48));
                QCOMPARE(delka->width(), 76);
                QCOMPARE(lista->geometry(), QRect(208, 48, 273, 16));
                QCOMPARE(zvetsit->geometry(), QRect(376, 8, 49, 25));
                QCOMPARE(cas->font().pixelSize(), 16);
                QCOMPARE(cas->palette().color(QPalette::WindowText), QColor(128, 0, 128));
                QCOMPARE(memo->frameShape(), QFrame::StyledPanel);

                // Esc stops and closes in full screen too.
                prepnout();
                QTRY_VERIFY(prehravac->isFullScreen());
                QTest::keyClick(prehravac, Qt::Key_Escape);
                QVERIFY(!prehravac->isVisible());
            },
            "[Pismo]\r\nBarva=$FFFFFF\r\nPozadi=$000000\r\n"));
    }

    // Full screen and the size stepped with the buttons carry over to the next player of the run, not
    // into the settings file; the option of the settings dialog opens every player in full screen.
    void volbyVecera_data() {
        QTest::addColumn<QByteArray>("nastaveni");
        QTest::addColumn<bool>("zapnout");
        QTest::addColumn<bool>("vypnout");
        QTest::addColumn<bool>("celaPotom");
        QTest::newRow("chosen in the player") << QByteArray() << true << false << true;
        QTest::newRow("left again before the close") << QByteArray() << true << true << false;
        QTest::newRow("the option") << QByteArray("PrehravacNaCelouObrazovku=1\r\n") << false << true << true;
    }
    void volbyVecera() {
        QFETCH(QByteArray, nastaveni);
        QFETCH(bool, zapnout);
        QFETCH(bool, vypnout);
        QFETCH(bool, celaPotom);
        QVERIFY(HratKometu(
            [&](QDialog* prehravac, TPrehravani*) {
                auto* memo = P<QPlainTextEdit>(prehravac, "Memo1");
                QCOMPARE(memo->font().pointSize(), 14);
                QTRY_COMPARE(prehravac->isFullScreen(), !nastaveni.isEmpty());
                QTest::mouseClick(P<QPushButton>(prehravac, "Tl_PismoZvetsit"), Qt::LeftButton);
                QTest::mouseClick(P<QPushButton>(prehravac, "Tl_PismoZvetsit"), Qt::LeftButton);
                QCOMPARE(memo->font().pointSize(), 18);
                if (zapnout) {
                    Klavesa(Qt::Key_F11);
                    QTRY_VERIFY(prehravac->isFullScreen());
                }
                if (vypnout) {
                    Klavesa(Qt::Key_F11);
                    QTRY_VERIFY(!prehravac->isFullScreen());
                }
                QTest::keyClick(prehravac, Qt::Key_Escape);
            },
            nastaveni));
        const QByteArray soubor = PrecistSoubor(Slozka.filePath(QStringLiteral("program/Kalvora.ini")));
        QVERIFY(Prehrat([&](QDialog* prehravac) {
            PockatNaStart(prehravac, Kometa);
            QCOMPARE(P<QPlainTextEdit>(prehravac, "Memo1")->font().pointSize(), 18);
            QTRY_COMPARE(prehravac->isFullScreen(), celaPotom);
            QTest::keyClick(prehravac, Qt::Key_Escape);
        }));
        // Nothing of it went into the settings file; a new run starts at the font's own size.
        QCOMPARE(PrecistSoubor(Slozka.filePath(QStringLiteral("program/Kalvora.ini"))), soubor);
        Spustit(nastaveni);
        QVERIFY(Prehrat([&](QDialog* prehravac) {
            PockatNaStart(prehravac, Kometa);
            QCOMPARE(P<QPlainTextEdit>(prehravac, "Memo1")->font().pointSize(), 14);
            QTRY_COMPARE(prehravac->isFullScreen(), !nastaveni.isEmpty());
            QTest::keyClick(prehravac, Qt::Key_Escape);
        }));
    }

    // In full screen, an untimed song that is taller than the view, on a screen at least twice as wide
    // as its longest line, is shown in two columns; timed songs keep one column, and outside full
    // screen every song stays in Memo1.
    void dvaSloupce_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("dva");
        QTest::newRow("a long song") << Sloky(20) << true;
        QTest::newRow("a short song") << Sloky(2) << false;
        QTest::newRow("a timed song") << Sloky(20, true) << false;
        QTest::newRow("a line too wide")
            << Sloky(10) + QStringLiteral("\r\n\r\n") + QStringList(12, QStringLiteral("kometa")).join(u' ') +
                   QStringLiteral("\r\n\r\n") + Sloky(10)
            << false;
    }
    void dvaSloupce() {
        QFETCH(QString, text);
        QFETCH(bool, dva);
        ZapsatSoubor(Texty() + Kometa + QStringLiteral(".txt"), text.toUtf8());
        QVERIFY(HratKometu(
            [&](QDialog* prehravac, TPrehravani*) {
                auto* memo = P<QPlainTextEdit>(prehravac, "Memo1");
                auto* sloupce = P<TDvaSloupce>(prehravac, "DvaSloupce");
                auto* casovany = P<QWidget>(prehravac, "ZobrazeniTextu");
                const bool maCasy = text.startsWith(u'[');
                const QFontMetrics metriky(memo->font());
                // The fixtures are what their names say at this font and screen.
                const int sirka = prehravac->screen()->geometry().width();
                const bool siroky = text.contains(QStringLiteral("kometa kometa"));
                QCOMPARE(2 * metriky.horizontalAdvance(QStringList(12, QStringLiteral("kometa")).join(u' ')) >
                             sirka,
                         true);
                QVERIFY(2 * metriky.horizontalAdvance(QStringLiteral("Letí, letí kometa")) < sirka);
                QCOMPARE(text.count(u'\n') > 30, dva || siroky || maCasy);
                QVERIFY(memo->isVisible() != maCasy && casovany->isVisible() == maCasy &&
                        !sloupce->isVisible());

                Klavesa(Qt::Key_F11);
                QTRY_COMPARE(prehravac->geometry(), prehravac->screen()->geometry());
                QTRY_COMPARE(sloupce->isVisible(), dva);
                QCOMPARE(memo->isVisible(), !dva && !maCasy);
                QCOMPARE(casovany->isVisible(), maCasy);
                QCOMPARE(QApplication::focusWidget(), P<QWidget>(prehravac, "Tl_Stop"));
                if (dva) {
                    QVERIFY(sloupce->Rozdeleni().Dva);
                    // In Memo1's place: under the strip, to the screen's edges.
                    QVERIFY(V(prehravac, sloupce).top() >
                            P<QWidget>(prehravac, "Panel1")->geometry().bottom());
                    QCOMPARE(V(prehravac, sloupce).bottomRight(), prehravac->rect().bottomRight());
                    QCOMPARE(V(prehravac, sloupce).x(), 0);
                    QCOMPARE(sloupce->Text(), memo->toPlainText());
                    QCOMPARE(sloupce->palette().color(QPalette::Base), QColor(Qt::black));
                    QCOMPARE(sloupce->viewport()->grab().toImage().pixelColor(1, 1), QColor(Qt::black));
                    // The font steps reach it, and so do the window's page keys.
                    QTest::mouseClick(P<QPushButton>(prehravac, "Tl_PismoZvetsit"), Qt::LeftButton);
                    QCOMPARE(sloupce->font(), memo->font());
                    QCOMPARE(memo->font().pointSize(), 16);
                    P<QWidget>(prehravac, "Tl_Stop")->setFocus();
                    Klavesa(Qt::Key_PageDown);
                    const int prvni = sloupce->PrvniRadek();
                    QVERIFY(prvni > 0);
                    QCOMPARE(memo->verticalScrollBar()->value(), 0);
                    // A double-click on the columns leaves full screen, and Memo1 is back, at the line
                    // the columns began with.
                    Dvojklik(sloupce);
                    QTRY_VERIFY(memo->isVisible());
                    QCOMPARE(memo->cursorForPosition(QPoint(2, 2)).blockNumber(), prvni);
                } else {
                    Klavesa(Qt::Key_F11);
                }
                QTRY_VERIFY(!prehravac->isFullScreen());
                QTRY_VERIFY(memo->isVisible() != maCasy);
                QCOMPARE(casovany->isVisible(), maCasy);
                QVERIFY(!sloupce->isVisible());
                QTest::keyClick(prehravac, Qt::Key_Escape);
            },
            "[Pismo]\r\nBarva=$FFFFFF\r\nPozadi=$000000\r\n"));
    }

    // A song tapped while it shows in two columns becomes timed: its own view takes the place, in one
    // column, and the page keys turn its pages.
    void klepaniVeDvouSloupcich() {
        ZapsatSoubor(Texty() + Kometa + QStringLiteral(".txt"), Sloky(20).toUtf8());
        QVERIFY(HratKometu([&](QDialog* prehravac, TPrehravani*) {
            auto* memo = P<QPlainTextEdit>(prehravac, "Memo1");
            auto* sloupce = P<TDvaSloupce>(prehravac, "DvaSloupce");
            auto* casovany = P<QWidget>(prehravac, "ZobrazeniTextu");
            Klavesa(Qt::Key_F11);
            QTRY_VERIFY(sloupce->isVisible());
            Klavesa(Qt::Key_T);
            QVERIFY(casovany->isVisible());
            QVERIFY(!sloupce->isVisible());
            QVERIFY(!memo->isVisible());
            Klavesa(Qt::Key_PageDown);
            QCOMPARE(sloupce->PrvniRadek(), 0);
            QCOMPARE(QApplication::focusWidget(), P<QWidget>(prehravac, "Tl_Stop"));
            OdpovedetBoxu(
                [](QWidget* box) { qobject_cast<QMessageBox*>(box)->button(QMessageBox::No)->click(); });
            QTest::keyClick(prehravac, Qt::Key_Escape);
            QTRY_VERIFY(!prehravac->isVisible());
        }));
        QVERIFY(!PrecistSoubor(Texty() + Kometa + QStringLiteral(".txt")).contains('['));
    }

    // With two screens, the player opens on the one that shows the main window, and fills it in full
    // screen. (Run with two offscreen screens, see tests/CMakeLists.txt.)
    void naObrazovceHlavnihoOkna() {
        const QList<QScreen*> obrazovky = QGuiApplication::screens();
        if (obrazovky.size() < 2)
            QSKIP("Needs two screens; tst_jeviste_2obrazovky in tests/CMakeLists.txt runs it with two");
        for (QScreen* obrazovka : obrazovky) {
            ZapsatSoubor(Mp3() + Kometa + QStringLiteral(".mp3"), DlouhaSkladba());
            Spustit();
            Okno->move(obrazovka->availableGeometry().topLeft() + QPoint(40, 40));
            QTRY_COMPARE(Okno->screen(), obrazovka);
            QVERIFY(Prehrat([&](QDialog* prehravac) {
                PockatNaStart(prehravac, Kometa);
                QCOMPARE(prehravac->screen(), obrazovka);
                QVERIFY2(obrazovka->availableGeometry().contains(prehravac->geometry()),
                         qPrintable(QStringLiteral("%1 %2,%3 %4x%5")
                                        .arg(obrazovka->name())
                                        .arg(prehravac->x())
                                        .arg(prehravac->y())
                                        .arg(prehravac->width())
                                        .arg(prehravac->height())));
                QTest::keyClick(prehravac, Qt::Key_F11);
                QTRY_COMPARE(prehravac->geometry(), obrazovka->geometry());
                QTest::keyClick(prehravac, Qt::Key_Escape);
            }));
        }
    }

    // Light text on a dark background, as the settings file gives them: the timed view's current line,
    // the lines to come, the dimmed sung lines and the highlight all keep their contrast.
    void barvyJeviste_data() {
        QTest::addColumn<QByteArray>("pismo");
        QTest::newRow("white on black") << QByteArray("Barva=$FFFFFF\r\nPozadi=$000000");
        QTest::newRow("light yellow on navy") << QByteArray("Barva=$80FFFF\r\nPozadi=$400000");
        QTest::newRow("gold on black") << QByteArray("Barva=$00D7FF\r\nPozadi=0");
        QTest::newRow("light grey on near black") << QByteArray("Barva=$C8C8C8\r\nPozadi=$202020");
        QTest::newRow("white on dark purple") << QByteArray("Barva=16777215\r\nPozadi=$500050");
        QTest::newRow("pale cyan on dark green") << QByteArray("Barva=$FFFFC0\r\nPozadi=$003000");
        QTest::newRow("system colours: window on window text")
            << QByteArray("Barva=-16777211\r\nPozadi=-16777208");
    }
    void barvyJeviste() {
        QFETCH(QByteArray, pismo);
        ZapsatSoubor(Slozka.filePath(QStringLiteral("Kalvora.ini")), "[Pismo]\r\n" + pismo + "\r\n");
        TZobrazeniTextu pohled;
        NastavitPismo(&pohled, NacistPismo(TIniSoubor(Slozka.filePath(QStringLiteral("Kalvora.ini")))));
        const QColor pozadi = pohled.palette().color(QPalette::Base);
        QVERIFY2(pozadi.lightnessF() < 0.3, qPrintable(pozadi.name()));
        const TBarvyTextu& barvy = pohled.Barvy();
        const auto popis = [&](const QColor& barva) {
            return qPrintable(
                QStringLiteral("%1 on %2: %3").arg(barva.name(), pozadi.name()).arg(Kontrast(barva, pozadi)));
        };
        QVERIFY2(Kontrast(barvy.Aktualni, pozadi) >= 7, popis(barvy.Aktualni));
        QVERIFY2(Kontrast(barvy.Nadchazejici, pozadi) >= 4.5, popis(barvy.Nadchazejici));
        // Dimmed, yet legible, and plainly apart from the line being sung.
        QVERIFY2(Kontrast(barvy.Zazpivany, pozadi) >= 3, popis(barvy.Zazpivany));
        QVERIFY2(Kontrast(barvy.Aktualni, pozadi) >= 1.5 * Kontrast(barvy.Zazpivany, pozadi),
                 popis(barvy.Zazpivany));
        QVERIFY2(Kontrast(barvy.Vyplneni, pozadi) >= 4.5, popis(barvy.Vyplneni));
        const int odstin = std::abs(barvy.Vyplneni.hslHue() - barvy.Aktualni.hslHue()) % 360;
        QVERIFY2(barvy.Aktualni.hslSaturation() < 60 || std::min(odstin, 360 - odstin) >= 60,
                 qPrintable(barvy.Vyplneni.name()));
    }

    // The value of a place on the bar.
    void hodnotaListy_data() {
        QTest::addColumn<double>("x");
        QTest::addColumn<QRect>("drazka");
        QTest::addColumn<qint64>("maximum");
        QTest::addColumn<qint64>("hodnota");
        const QRect drazka(10, 0, 200, 16);
        QTest::newRow("the left edge") << 10.0 << drazka << qint64(205300) << qint64(0);
        QTest::newRow("a quarter") << 60.0 << drazka << qint64(205300) << qint64(51325);
        QTest::newRow("the middle") << 110.0 << drazka << qint64(2000) << qint64(1000);
        QTest::newRow("the right edge") << 210.0 << drazka << qint64(2000) << qint64(2000);
        QTest::newRow("left of the bar") << -30.0 << drazka << qint64(2000) << qint64(0);
        QTest::newRow("right of the bar") << 500.0 << drazka << qint64(2000) << qint64(2000);
        QTest::newRow("no span") << 50.0 << QRect(10, 0, 0, 16) << qint64(2000) << qint64(0);
        QTest::newRow("no values") << 50.0 << drazka << qint64(0) << qint64(0);
    }
    void hodnotaListy() {
        QFETCH(double, x);
        QFETCH(QRect, drazka);
        QFETCH(qint64, maximum);
        QFETCH(qint64, hodnota);
        QCOMPARE(HodnotaListy(x, drazka, 0, maximum), hodnota);
    }

    // The bar asks for a seek on a press and a drag of the left button only, and a still mouse asks
    // once.
    void listaTlacitkaMysi() {
        QProgressBar lista;
        lista.setRange(0, 2000);
        lista.resize(300, 16);
        TPosunPoListe posun(&lista);
        QSignalSpy spy(&posun, &TPosunPoListe::Posunout);
        const QRect drazka = DrazkaListy(lista);
        const QPoint stred(drazka.center().x(), 8);
        QTest::mouseClick(&lista, Qt::RightButton, {}, stred);
        QTest::mouseClick(&lista, Qt::MiddleButton, {}, stred);
        QCOMPARE(spy.size(), 0);
        QTest::mousePress(&lista, Qt::LeftButton, {}, stred);
        QTest::mouseMove(&lista, stred);
        QTest::mouseMove(&lista, stred + QPoint(30, 0));
        QTest::mouseRelease(&lista, Qt::LeftButton, {}, stred + QPoint(30, 0));
        QTest::mouseMove(&lista, stred + QPoint(60, 0));
        QCOMPARE(spy.size(), 2);
        QCOMPARE(spy.at(0).at(0).toLongLong(), HodnotaListy(stred.x(), drazka, 0, 2000));
        QCOMPARE(spy.at(1).at(0).toLongLong(), HodnotaListy(stred.x() + 30, drazka, 0, 2000));
    }

    // The double-click filter on any lyrics view: one signal, the focus where it was before the click,
    // no word selected.
    void dvojklikNechavaFokus_data() {
        QTest::addColumn<QString>("pohled");
        QTest::addColumn<QString>("fokus"); // who has the focus before the double-click
        QTest::newRow("text box, the button focused") << "memo"
                                                      << "tlacitko";
        QTest::newRow("text box, itself focused") << "memo"
                                                  << "memo";
        QTest::newRow("columns, the button focused") << "sloupce"
                                                     << "tlacitko";
        QTest::newRow("timed view, the button focused") << "casovany"
                                                        << "tlacitko";
    }
    void dvojklikNechavaFokus() {
        QFETCH(QString, pohled);
        QFETCH(QString, fokus);
        QWidget okno;
        auto* rozvrzeni = new QVBoxLayout(&okno);
        auto* tlacitko = new QPushButton(QStringLiteral("Stop"), &okno);
        auto* memo = new QPlainTextEdit(QStringLiteral("Letí, letí kometa"), &okno);
        memo->setReadOnly(true);
        auto* sloupce = new TDvaSloupce(&okno);
        sloupce->NastavitText(QStringLiteral("Letí, letí kometa"));
        auto* casovany = new TZobrazeniTextu({}, &okno);
        casovany->setMinimumHeight(100);
        const std::map<QString, QWidget*> prvky{
            {"tlacitko", tlacitko}, {"memo", memo}, {"sloupce", sloupce}, {"casovany", casovany}};
        for (QWidget* prvek : std::initializer_list<QWidget*>{tlacitko, memo, sloupce, casovany})
            rozvrzeni->addWidget(prvek);
        TDvojklik dvojklik;
        for (QWidget* prvek : std::initializer_list<QWidget*>{memo, sloupce, casovany})
            dvojklik.Sledovat(prvek);
        QSignalSpy spy(&dvojklik, &TDvojklik::Dvojklik);
        okno.show();
        QApplication::setActiveWindow(&okno);
        QVERIFY(QTest::qWaitForWindowActive(&okno));
        prvky.at(fokus)->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), prvky.at(fokus));

        Dvojklik(prvky.at(pohled));
        QCOMPARE(spy.size(), 1);
        QCOMPARE(QApplication::focusWidget(), prvky.at(fokus));
        QVERIFY(!memo->textCursor().hasSelection());
        // A single click is no double-click.
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        QWidget* cil = pohled == "memo"      ? memo->viewport()
                       : pohled == "sloupce" ? sloupce->viewport()
                                             : casovany;
        QTest::mouseClick(okno.windowHandle(), Qt::LeftButton, {}, cil->mapTo(&okno, cil->rect().center()));
        QCOMPARE(spy.size(), 1);
    }

    // The strip outside the player: with the length hidden (the sound server away), the time takes the
    // room up to the end of the bar, in full screen as in the window; back, every widget is as it was.
    void pasBezDelky() {
        QWidget okno;
        okno.resize(800, 500);
        auto* rozvrzeni = new QVBoxLayout(&okno);
        rozvrzeni->setContentsMargins(0, 0, 0, 0);
        auto* panel = new QFrame(&okno);
        panel->setFixedHeight(73);
        auto* memo = new QPlainTextEdit(&okno);
        rozvrzeni->addWidget(panel);
        rozvrzeni->addWidget(memo);
        TPanelPrehravace prvky{panel,
                               new QPushButton(QStringLiteral("Stop"), panel),
                               new QPushButton(QStringLiteral("Písmo +"), panel),
                               new QPushButton(QStringLiteral("Písmo -"), panel),
                               new QLabel(QStringLiteral("0:01:01"), panel),
                               new QLabel(QStringLiteral("0:03:25"), panel),
                               new QProgressBar(panel),
                               nullptr,
                               {},
                               {}};
        prvky.Stop->setGeometry(8, 8, 75, 25);
        prvky.Zvetsit->setGeometry(376, 8, 49, 25);
        prvky.Zmensit->setGeometry(432, 8, 49, 25);
        prvky.Cas->setGeometry(8, 48, 90, 20);
        prvky.Delka->setGeometry(102, 48, 76, 20);
        prvky.Lista->setGeometry(208, 48, 273, 16);
        TCeloobrazovka celaObrazovka(&okno, prvky, memo, VzhledTextu(TPismo{}));
        QSignalSpy prepnuto(&celaObrazovka, &TCeloobrazovka::Prepnuto);
        okno.show();
        QVERIFY(QTest::qWaitForWindowExposed(&okno));

        prvky.Delka->hide();
        prvky.Lista->hide();
        celaObrazovka.Rozmistit();
        QCOMPARE(prvky.Cas->geometry(), QRect(8, 48, 480 - 8, 20));
        celaObrazovka.Prepnout();
        QTRY_VERIFY(celaObrazovka.JeZapnuta());
        QTRY_COMPARE(okno.geometry(), okno.screen()->geometry());
        QCOMPARE(prepnuto.size(), 1);
        QCOMPARE(prvky.Cas->geometry().right(), prvky.Zvetsit->geometry().left() - 16 - 1);
        QVERIFY(Vpravo(prvky.Stop, prvky.Cas));
        prvky.Delka->show();
        prvky.Lista->show();
        celaObrazovka.Rozmistit();
        QVERIFY(Vpravo(prvky.Cas, prvky.Delka) && Vpravo(prvky.Delka, prvky.Lista) &&
                Vpravo(prvky.Lista, prvky.Zvetsit));
        celaObrazovka.Prepnout();
        QTRY_VERIFY(!celaObrazovka.JeZapnuta());
        QCOMPARE(prepnuto.size(), 2);
        QCOMPARE(panel->height(), 73);
        QCOMPARE(prvky.Cas->geometry(), QRect(8, 48, 90, 20));
        QCOMPARE(prvky.Delka->geometry(), QRect(102, 48, 76, 20));
        QCOMPARE(prvky.Lista->geometry(), QRect(208, 48, 273, 16));
        QCOMPARE(prvky.Zmensit->geometry(), QRect(432, 8, 49, 25));
        QVERIFY(!prvky.Cas->testAttribute(Qt::WA_SetFont));
        QVERIFY(!panel->testAttribute(Qt::WA_SetPalette));
    }
};

QTEST_MAIN(TestJeviste)
#include "tst_jeviste.moc"
