/*
 * Opens the player window through the main window's Play command and checks its lyrics, labels,
 * progress bar, font steps, volume, keys and closing. Most tests first put files into the folders
 * given by Mp3() and Texty(), then call Spustit, and then hand Prehrat a body that works on the
 * open dialog. Time comes from the shared Hodiny, so a body moves the clock with Posunout and
 * calls Tik before it reads the bar or the time label. A body that runs to its end leaves the
 * player closed, by Escape, by Stop or by the song's end. Okno holds the main window from Spustit
 * until cleanup.
 */
#include "common/Aplikace.h"
#include "forms/Prehravac_f.h"
#include "tests/OknoPrehravace.h"

#include <QLabel>
#include <QPaintEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTreeView>

namespace {

// A text that ends with a line break gives one more, empty, entry: "Slova\n" becomes {"Slova",
// ""}. The expected lists in the tests count on this to tell whether the last break was kept.
QStringList Radky(const QPlainTextEdit* memo) {
    return memo->toPlainText().split(u'\n');
}

// While it lives, runs its function at the moment any widget is shown.
class TPriZobrazeni : public QObject {
public:
    // The function is stored before the filter goes in, so the first event already finds it ready.
    // Installed on qApp, the filter sees the events of every widget, child widgets included, and
    // the function has to pick out the ones it wants.
    explicit TPriZobrazeni(std::function<void(QWidget*)> funkce) : m_funkce(std::move(funkce)) {
        qApp->installEventFilter(this);
    }
    ~TPriZobrazeni() override { qApp->removeEventFilter(this); }

protected:
    // An event filter runs before the object handles the event, so the function sees the state of
    // the other windows as it is while this widget is only just being shown.
    bool eventFilter(QObject* objekt, QEvent* udalost) override {
        if (udalost->type() == QEvent::Show && objekt->isWidgetType())
            m_funkce(static_cast<QWidget*>(objekt));
        // False passes the event on; true would swallow it and change the very behaviour under
        // test.
        return false;
    }

private:
    std::function<void(QWidget*)> m_funkce;
};

// Counts the events of one type that reach an object.
class TPocitadloUdalosti : public QObject {
public:
    // The counter does not own the object. It counts from this moment on, so anything that should
    // not be counted has to be done before it is made.
    TPocitadloUdalosti(QObject* objekt, QEvent::Type druh) : m_druh(druh) {
        objekt->installEventFilter(this);
    }
    int Pocet = 0;

protected:
    bool eventFilter(QObject*, QEvent* udalost) override {
        // The comparison adds 1 for a matching event and 0 for any other.
        Pocet += udalost->type() == m_druh;
        return false;
    }

private:
    QEvent::Type m_druh;
};

} // namespace

// The player is opened by the main window's Play command, on a sound output driven by a test clock.
class TestPrehravac : public QObject, protected TOknoPrehravace {
    Q_OBJECT

    // The rows of a test run in the window and in full screen.
    static void VOknuANaCeleObrazovce() {
        // QFETCH looks the column up by this name and type, so both tests that share these rows
        // have to fetch a bool called celaObrazovka.
        QTest::addColumn<bool>("celaObrazovka");
        QTest::newRow("window") << false;
        QTest::newRow("full screen") << true;
    }
    // Full screen when asked for, with what placing the strip asked for done.
    static void NaCelouObrazovku(QDialog* prehravac, bool zapnout) {
        if (zapnout) {
            QTest::keyClick(prehravac, Qt::Key_F11);
            // The window system may apply the new size later than the key press, so the geometry
            // is awaited rather than read once.
            QTRY_COMPARE(prehravac->geometry(), prehravac->screen()->geometry());
        }
        QApplication::processEvents();
        // Handling events can post further ones, such as layout requests; these are delivered here
        // so that they do not reach a counter or a record started afterwards.
        QApplication::sendPostedEvents();
    }

private Q_SLOTS:
    void initTestCase() { NacistPreklady(*qApp); }
    void init() { Vycistit(); }
    // Qt Test calls this after a failed test too, so an answer still waiting for a dialog cannot
    // act in the next test. The waiting answers go first, while the main window still exists.
    void cleanup() {
        ZrusitCekajiciOdpovedi();
        Okno.reset();
    }

    void pisenSObemaSoubory() {
        ZapsatSoubor(Mp3() + QStringLiteral("Kometa.mp3"), DlouhaSkladba());
        ZapsatSoubor(Texty() + QStringLiteral("Kometa.txt"), "Kometa\r\n======\r\n\r\nLetí, letí kometa\r\n");
        // Barva is written with blue first and red last: $0000FF has its full byte in the red
        // place and is expected below as QColor(255, 0, 0).
        Spustit("[Pismo]\r\nJmeno=DejaVu Serif\r\nVelikost=20\r\nTucne=1\r\nBarva=$0000FF\r\n");
        const qint64 vzorku = TDekoder(Mp3() + QStringLiteral("Kometa.mp3")).DelkaVzorku();
        const qint64 delka = TZdrojZvuku::VzorkyNaMs(vzorku, vzorku);
        // The limits make the expected label certain: 205 whole seconds are 3 × 60 + 25, shown as
        // 0:03:25. Outside them the label check further down would fail for a reason that has
        // nothing to do with the window.
        QVERIFY(delka >= 205000 && delka < 206000);

        // A QPointer turns null when its object is destroyed, which lets the test see after
        // Prehrat that the dialog is gone; a plain pointer could not tell.
        QPointer<QDialog> okno;
        // A failed check inside the body returns only from the lambda, so the result of Prehrat is
        // checked here in the test function itself.
        QVERIFY(Prehrat([&](QDialog* prehravac) {
            okno = prehravac;
            PockatNaStart(prehravac, QStringLiteral("Kometa"));
            QVERIFY(prehravac->isModal());
            QVERIFY(prehravac->windowState() & Qt::WindowMaximized);
            QCOMPARE(prehravac->parent(), Okno.get());
            QCOMPARE(QApplication::activeModalWidget(), prehravac);
            auto* memo = P<QPlainTextEdit>(prehravac, "Memo1");
            // Four lines, each ended by CR LF in the file, give five entries, the last one empty.
            QCOMPARE(Radky(memo), (QStringList{"Kometa", "======", "", "Letí, letí kometa", ""}));
            QCOMPARE(memo->font().family(), QStringLiteral("DejaVu Serif"));
            QCOMPARE(memo->font().pointSize(), 20);
            QVERIFY(memo->font().bold());
            QCOMPARE(memo->palette().color(QPalette::Text), QColor(255, 0, 0));
            QCOMPARE(P<QLabel>(prehravac, "La_Cas")->text(), QStringLiteral("0:00:00"));
            QCOMPARE(P<QLabel>(prehravac, "La_Delka")->text(), QStringLiteral("0:03:25"));
            QCOMPARE(P<QProgressBar>(prehravac, "ProgressBar1")->maximum(), int(delka));
            QVERIFY(P<QTimer>(prehravac, "Timer1")->isActive());
            QCOMPARE(P<QTimer>(prehravac, "Timer1")->interval(), 1000);

            // The half second shows that the label cuts off and does not round: 61500 ms reads
            // 0:01:01, while the bar takes the exact 61500.
            Hodiny.Posunout(61500);
            Tik(prehravac);
            QCOMPARE(P<QProgressBar>(prehravac, "ProgressBar1")->value(), 61500);
            QCOMPARE(P<QLabel>(prehravac, "La_Cas")->text(), QStringLiteral("0:01:01"));
            QTest::keyClick(prehravac, Qt::Key_Escape);
        }));
        // Freed as soon as it closed.
        QVERIFY(okno.isNull());
    }

    // A tick of the time leaves the bar's repaint to the window's next one, where the time is drawn too,
    // and the new time asks the panel for no new layout: in the window and in full screen.
    void tikBezPrekresleniAVyrovnani_data() { VOknuANaCeleObrazovce(); }
    void tikBezPrekresleniAVyrovnani() {
        QFETCH(bool, celaObrazovka);
        QVERIFY(QFile::copy(Fixtura("ton-cbr.mp3"), Mp3() + QStringLiteral("Tón.mp3")));
        Spustit();
        QVERIFY(Prehrat([&](QDialog* prehravac) {
            PockatNaStart(prehravac, QStringLiteral("Tón"));
            // What placing the strip asked for is done before the counting starts.
            NaCelouObrazovku(prehravac, celaObrazovka);
            auto* lista = P<QProgressBar>(prehravac, "ProgressBar1");
            auto* cas = P<QLabel>(prehravac, "La_Cas");
            // Kept from before the tick, to show at the end that the new text has not moved or
            // resized the label.
            const QRect misto = cas->geometry();
            // Both counters start only after the switch to full screen has settled; its own
            // painting and layout would otherwise be counted as the tick's.
            TPocitadloUdalosti kresleni(lista, QEvent::Paint);
            // Qt posts LayoutRequest to the parent when a child's size hint changes, so a label
            // that asked for new room would show up as an event on the panel.
            TPocitadloUdalosti rozvrzeni(P<QWidget>(prehravac, "Panel1"), QEvent::LayoutRequest);
            Hodiny.Posunout(1000);
            Tik(prehravac);
            QCOMPARE(lista->value(), 1000);
            QCOMPARE(cas->text(), QStringLiteral("0:00:01"));
            // No event loop has run since the tick, so a count above 0 would mean that the bar
            // painted itself at once, inside the tick. The wait on the next line then lets the
            // scheduled paint arrive.
            QCOMPARE(kresleni.Pocet, 0);
            QTRY_VERIFY(kresleni.Pocet > 0);
            // Checked only after the loop has run: a layout request is a posted event and could
            // not have arrived earlier.
            QCOMPARE(rozvrzeni.Pocet, 0);
            QCOMPARE(cas->geometry(), misto);
            QTest::keyClick(prehravac, Qt::Key_Escape);
        }));
    }

    // A tick draws the time and, of the bar, the columns whose fill moved, and nothing behind or beside
    // them; what the window then holds is what a whole repaint draws.
    void tikKresliJenCasAPosunListy_data() { VOknuANaCeleObrazovce(); }
    void tikKresliJenCasAPosunListy() {
        QFETCH(bool, celaObrazovka);
        ZapsatSoubor(Mp3() + QStringLiteral("Kometa.mp3"), DlouhaSkladba());
        Spustit();
        QVERIFY(Prehrat([&](QDialog* prehravac) {
            PockatNaStart(prehravac, QStringLiteral("Kometa"));
            NaCelouObrazovku(prehravac, celaObrazovka);
            // A window that becomes active later may repaint some of its widgets, and the record
            // would then hold painting that no tick caused.
            QTRY_VERIFY(prehravac->isActiveWindow());
            auto* lista = P<QProgressBar>(prehravac, "ProgressBar1");
            auto* cas = P<QLabel>(prehravac, "La_Cas");
            TZaznamKresleni zaznam(prehravac, true);
            // The filled part's width as the bar draws it, inside its frame.
            const auto vyplneno = [lista] {
                // The 2 takes off one column of frame on each side. A bar 273 wide with a maximum
                // of 205000 has 271 × 1000 / 205000 = 1 filled column at 1000 ms. The product is
                // taken in 64 bits, as width times milliseconds can outgrow an int on a very wide
                // bar.
                return int(qint64(lista->width() - 2) * lista->value() / lista->maximum());
            };
            // For a bar 273 wide and 205000 ms long this is 271 × 1000 / 205000, about 1.3 columns
            // a second. It stays a double so that the fraction is cut only where the limit is
            // worked out.
            const double sloupcuZaSekundu = (lista->width() - 2) * 1000.0 / lista->maximum();
            int posunu = 0;
            for (int i = 0; i < 6; ++i) {
                const int predtim = vyplneno();
                // Emptied before each tick, so that what it holds afterwards belongs to this tick
                // alone. This also drops anything the screen comparison at the end of the last
                // turn may have caused.
                zaznam.PodlePrvku.clear();
                Hodiny.Posunout(1000);
                Tik(prehravac);
                QTRY_VERIFY(zaznam.PodlePrvku.contains(cas));
                // The label's paint may come before others from the same tick; this lets the rest
                // arrive before the record is read.
                QApplication::processEvents();
                // The region has to equal the label's rectangle exactly, so a label painted only
                // in part fails too.
                QCOMPARE(zaznam.PodlePrvku.value(cas), QRegion(cas->rect()));
                const QRegion listy = zaznam.PodlePrvku.value(lista);
                // With the two expected widgets taken out, whatever is left was painted without
                // need. Class and object names are gathered so that a failure says which widgets
                // they were.
                zaznam.PodlePrvku.remove(cas);
                zaznam.PodlePrvku.remove(lista);
                QStringList jinde;
                for (const QObject* prvek : zaznam.PodlePrvku.keys())
                    jinde.append(QString::fromLatin1(prvek->metaObject()->className()) + u' ' +
                                 prvek->objectName());
                QVERIFY2(jinde.isEmpty(), qPrintable(jinde.join(u',')));
                // A second can pass without filling a new column when the bar is narrow for the
                // song's length. The bar must then not be painted at all, and there is nothing
                // more to compare in this turn.
                if (vyplneno() == predtim) {
                    QVERIFY(listy.isEmpty());
                    continue;
                }
                ++posunu;
                QVERIFY(!listy.isEmpty());
                // The painted strip may be a few columns wider than the step: at 1.3 columns a
                // second the limit is 1 + 4 = 5. A bar painted whole would go far beyond it.
                QVERIFY(listy.boundingRect().width() <= int(sloupcuZaSekundu) + 4);
                // Column 0 is the frame and the fill takes columns 1 to vyplneno(), so this x is
                // the last filled column, the one that the tick must have drawn.
                const QRect konec(vyplneno(), 0, 1, lista->height());
                QVERIFY(listy.intersects(konec));
                // The left side reads the pixels now on the screen, the right side renders the
                // window anew, so a column that the partial painting missed shows as a difference.
                // Both are brought to one pixel format, as images of different formats would not
                // compare equal.
                QCOMPARE(prehravac->screen()
                             ->grabWindow(prehravac->winId())
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32),
                         prehravac->grab().toImage().convertToFormat(QImage::Format_RGB32));
            }
            // Without this the test could pass with every turn ending at the continue above, and
            // the checks on the bar's strip would never have run.
            QVERIFY(posunu >= 3);
            QTest::keyClick(prehravac, Qt::Key_Escape);
        }));
    }

    void zavreniNaKonci_data() {
        QTest::addColumn<bool>("zavrit");
        QTest::newRow("close option on") << true;
        QTest::newRow("close option off") << false;
    }
    void zavreniNaKonci() {
        QFETCH(bool, zavrit);
        QVERIFY(QFile::copy(Fixtura("ton-cbr.mp3"), Mp3() + QStringLiteral("Tón.mp3")));
        Spustit(zavrit ? "PoPrehraniZavritFRM=1\r\n" : "PoPrehraniZavritFRM=0\r\n");
        QVERIFY(Prehrat([&](QDialog* prehravac) {
            PockatNaStart(prehravac, QStringLiteral("Tón"));
            // The tone lasts 2 s, so this step takes the clock right to its end.
            Hodiny.Posunout(2000);
            if (zavrit) {
                QTRY_VERIFY(!prehravac->isVisible());
                // The window has closed itself, which is all this row has to show; the checks
                // below need it open.
                return;
            }
            // Something that must not happen cannot be awaited, so the loop gets 50 ms in which a
            // wrong close would show.
            QTest::qWait(50);
            QVERIFY(prehravac->isVisible());
            Tik(prehravac);
            QCOMPARE(P<QLabel>(prehravac, "La_Cas")->text(), QStringLiteral("0:00:02"));
            QCOMPARE(P<QProgressBar>(prehravac, "ProgressBar1")->value(), 2000);
            QVERIFY(P<QTimer>(prehravac, "Timer1")->isActive());
            // F5 after the end plays again from the start.
            QTest::keyClick(prehravac, Qt::Key_F5);
            // The bar has to read 500, counted from the new start, not from the 2000 where the
            // first playing ended.
            Hodiny.Posunout(500);
            Tik(prehravac);
            QCOMPARE(P<QProgressBar>(prehravac, "ProgressBar1")->value(), 500);
            QCOMPARE(P<QLabel>(prehravac, "La_Cas")->text(), QStringLiteral("0:00:00"));
            QTest::keyClick(prehravac, Qt::Key_Escape);
        }));
    }

    // F5 while the song plays replaces the play request; that does not close the window, the song's end
    // does.
    void f5BehemPrehravaniNezavre() {
        QVERIFY(QFile::copy(Fixtura("ton-cbr.mp3"), Mp3() + QStringLiteral("Tón.mp3")));
        Spustit("PoPrehraniZavritFRM=1\r\n");
        QVERIFY(Prehrat([&](QDialog* prehravac) {
            PockatNaStart(prehravac, QStringLiteral("Tón"));
            Hodiny.Posunout(700);
            QTest::keyClick(prehravac, Qt::Key_F5);
            QTest::qWait(50);
            QVERIFY(prehravac->isVisible());
            Tik(prehravac);
            // Still 700: F5 during playing does not go back to the start.
            QCOMPARE(P<QProgressBar>(prehravac, "ProgressBar1")->value(), 700);
            // 700 + 1300 = 2000 ms, the tone's full length, so now it is the song's end that
            // closes the window.
            Hodiny.Posunout(1300);
            QTRY_VERIFY(!prehravac->isVisible());
        }));
    }

    void escKdykoli_data() {
        QTest::addColumn<qint64>("posun");
        // The tone lasts 2000 ms, so the rows press Escape at its start, in its middle and 500 ms
        // past its end.
        QTest::newRow("at once") << qint64(0);
        QTest::newRow("while playing") << qint64(1200);
        QTest::newRow("after the end") << qint64(2500);
    }
    void escKdykoli() {
        QFETCH(qint64, posun);
        QVERIFY(QFile::copy(Fixtura("ton-cbr.mp3"), Mp3() + QStringLiteral("Tón.mp3")));
        Spustit();
        QVERIFY(Prehrat([&](QDialog* prehravac) {
            PockatNaStart(prehravac, QStringLiteral("Tón"));
            auto* zarizeni = Zarizeni(prehravac);
            Hodiny.Posunout(posun);
            QTest::keyClick(prehravac, Qt::Key_Escape);
            // Read without waiting: the window, the sound output and the timer all have to be
            // finished by the time the key press returns.
            QVERIFY(!prehravac->isVisible());
            QVERIFY(!zarizeni->JeOtevreno());
            QVERIFY(!P<QTimer>(prehravac, "Timer1")->isActive());
        }));
    }

    // The window opens with the focus on Stop, and a click on a button for the mouse or on the bar
    // leaves it there: Enter or Space stops and closes.
    void tlacitkoStopMaFokus_data() {
        QTest::addColumn<QString>("klik");
        QTest::addColumn<int>("klavesa");
        QTest::newRow("Enter") << QString() << int(Qt::Key_Return);
        QTest::newRow("Space") << QString() << int(Qt::Key_Space);
        // Each name serves both as the row's title and as the object name of the widget to click;
        // Space then has to reach Stop and not the clicked widget.
        for (const char* jmeno :
             {"Tl_PismoZvetsit", "Tl_PismoZmensit", "ProgressBar1", "Tl_Pauza", "Tl_Zpet", "Tl_Vpred"})
            QTest::newRow(jmeno) << QString::fromLatin1(jmeno) << int(Qt::Key_Space);
    }
    void tlacitkoStopMaFokus() {
        QFETCH(QString, klik);
        QFETCH(int, klavesa);
        QVERIFY(QFile::copy(Fixtura("ton-cbr.mp3"), Mp3() + QStringLiteral("Tón.mp3")));
        Spustit();
        QVERIFY(Prehrat([&](QDialog* prehravac) {
            PockatNaStart(prehravac, QStringLiteral("Tón"));
            // QApplication::focusWidget() gives null while no window of the program is active, and
            // activation may take a few events, hence the wait on the next line.
            QApplication::setActiveWindow(prehravac);
            QTRY_COMPARE(QApplication::focusWidget(), P<QWidget>(prehravac, "Tl_Stop"));
            if (!klik.isEmpty()) {
                auto* cil = prehravac->findChild<QWidget*>(klik);
                QVERIFY(cil && cil->isVisible());
                QTest::mouseClick(cil, Qt::LeftButton, {}, cil->rect().center());
                QCOMPARE(QApplication::focusWidget(), P<QWidget>(prehravac, "Tl_Stop"));
            }
            // Sent to the widget that has the focus and not to the dialog, so the key takes the
            // way a real key press would.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(klavesa));
            QTRY_VERIFY(!prehravac->isVisible());
        }));
    }

    // Enter with the focus in the lyrics presses no button: the window stays, its song plays on at the
    // same size.
    void enterVTextu_data() {
        QTest::addColumn<int>("klavesa");
        // Qt has two codes: Key_Return for the main key and Key_Enter for the one on the numeric
        // pad.
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
    }
    void enterVTextu() {
        QFETCH(int, klavesa);
        QVERIFY(QFile::copy(Fixtura("ton-cbr.mp3"), Mp3() + QStringLiteral("Tón.mp3")));
        Spustit();
        QVERIFY(Prehrat([&](QDialog* prehravac) {
            PockatNaStart(prehravac, QStringLiteral("Tón"));
            QApplication::setActiveWindow(prehravac);
            auto* memo = P<QPlainTextEdit>(prehravac, "Memo1");
            QTRY_COMPARE(QApplication::focusWidget(), P<QWidget>(prehravac, "Tl_Stop"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), memo);
            const QString text = memo->toPlainText();
            QTest::keyClick(memo, Qt::Key(klavesa));
            QCoreApplication::processEvents();
            QVERIFY(prehravac->isVisible());
            // QDialog can pass an Enter that its focus widget did not use to a default button. Had
            // that been one of the font buttons, the size would now be 16 or 12 instead of 14.
            QCOMPARE(memo->font().pointSize(), 14);
            QCOMPARE(memo->toPlainText(), text);
            QCOMPARE(QApplication::focusWidget(), memo);
            // A visible window alone would not prove it, since the song could have stopped while
            // the window stayed open.
            QVERIFY(Rizeni(prehravac)->Stav() != TPrehravani::TStav::Zastaveno);
            QTest::keyClick(prehravac, Qt::Key_Escape);
        }));
    }

    void chybejiciText() {
        QVERIFY(QFile::copy(Fixtura("ton-cbr.mp3"), Mp3() + QStringLiteral("Tón.mp3")));
        Spustit();
        QVERIFY(Prehrat([&](QDialog* prehravac) {
            PockatNaStart(prehravac, QStringLiteral("Tón"));
            // The message stands in the lyrics box itself: one line of text, then the path in
            // brackets, with no line break after it, hence exactly two entries.
            QCOMPARE(Radky(P<QPlainTextEdit>(prehravac, "Memo1")),
                     (QStringList{QStringLiteral("Soubor s texty nebyl nalezen."),
                                  u'(' + Texty() + QStringLiteral("Tón.txt)")}));
            QCOMPARE(P<QLabel>(prehravac, "La_Delka")->text(), QStringLiteral("0:00:02"));
            QVERIFY(Zarizeni(prehravac)->JeOtevreno());
            QTest::keyClick(prehravac, Qt::Key_Escape);
        }));
    }

    // A lyrics file that is there but cannot be read is not called missing; the song plays all the same.
    void necitelnyText() {
        QVERIFY(QFile::copy(Fixtura("ton-cbr.mp3"), Mp3() + QStringLiteral("Tón.mp3")));
        // A folder with the file's name exists but cannot be read as a file, whatever rights the
        // user running the tests has; taking away read permission would not stop an administrator.
        QVERIFY(QDir().mkpath(Texty() + QStringLiteral("Tón.txt")));
        Spustit();
        QVERIFY(Prehrat([&](QDialog* prehravac) {
            PockatNaStart(prehravac, QStringLiteral("Tón"));
            QCOMPARE(Radky(P<QPlainTextEdit>(prehravac, "Memo1")),
                     (QStringList{QStringLiteral("Soubor s texty nelze přečíst: je to složka."),
                                  u'(' + Texty() + QStringLiteral("Tón.txt)")}));
            QVERIFY(Zarizeni(prehravac)->JeOtevreno());
            QTest::keyClick(prehravac, Qt::Key_Escape);
        }));
    }

    // No playback: the message, the lyrics, the labels as created, and F5 does nothing; Stop still closes.
    void bezZvuku_data() {
        QTest::addColumn<QString>("fixtura");
        QTest::addColumn<QString>("zprava");
        QTest::newRow("missing MP3 file") << ""
                                          << "Soubor MP3 není nalezen!!!";
        QTest::newRow("file that does not open") << "wav-prejmenovany.mp3"
                                                 << "Error    %1Vadná.mp3\nSoubor neobsahuje zvuk MP3.";
    }
    void bezZvuku() {
        QFETCH(QString, fixtura);
        QFETCH(QString, zprava);
        const QString skladba = QStringLiteral("Vadná");
        // Without a fixture name a single byte is enough: the file only has to be there when the
        // main window starts, and it is deleted before Play.
        if (fixtura.isEmpty())
            ZapsatSoubor(Mp3() + skladba + QStringLiteral(".mp3"), "x");
        else
            QVERIFY(QFile::copy(Fixtura(fixtura.toLatin1()), Mp3() + skladba + QStringLiteral(".mp3")));
        ZapsatSoubor(Texty() + skladba + QStringLiteral(".txt"), "Slova písně\r\n");
        Spustit();
        // Listed at start, gone by the time it is played.
        if (fixtura.isEmpty())
            QVERIFY(QFile::remove(Mp3() + skladba + QStringLiteral(".mp3")));
        TZaviracBoxu boxy;
        // The message opens over the player once it shows the song and its lyrics.
        QStringList priZprave;
        // At the moment a message box is shown, the title and lyrics of each visible player are
        // noted. The list stays empty if the box comes before the player, which the comparison in
        // the body would catch.
        TPriZobrazeni zobrazeni([&](QWidget* box) {
            if (!box->inherits("QMessageBox"))
                return;
            for (const QWidget* okno : QApplication::topLevelWidgets())
                if (okno->objectName() == QLatin1String("Prehravac") && okno->isVisible())
                    priZprave << okno->windowTitle() << Prvek<QPlainTextEdit>(okno, "Memo1")->toPlainText();
        });
        QVERIFY(Prehrat([&](QDialog* prehravac) {
            PockatNaStart(prehravac, skladba);
            QTRY_COMPARE(boxy.texty.size(), 1);
            QCOMPARE(priZprave, (QStringList{skladba, QStringLiteral("Slova písně\n")}));
            // Time for a second box to appear; the comparison of the whole list that follows
            // checks the number of boxes together with the text.
            QTest::qWait(100);
            // The %1 in the expected text is replaced by the folder of the songs; a text without
            // it stays as it is.
            QCOMPARE(boxy.texty, QStringList{zprava.arg(Mp3())});
            QVERIFY(prehravac->isVisible());
            QCOMPARE(Radky(P<QPlainTextEdit>(prehravac, "Memo1")), (QStringList{"Slova písně", ""}));
            QCOMPARE(P<QLabel>(prehravac, "La_Cas")->text(), QStringLiteral("La_Cas"));
            QCOMPARE(P<QLabel>(prehravac, "La_Delka")->text(), QStringLiteral("La_Delka"));
            QCOMPARE(P<QProgressBar>(prehravac, "ProgressBar1")->value(), 0);
            QVERIFY(!P<QTimer>(prehravac, "Timer1")->isActive());
            QTest::keyClick(prehravac, Qt::Key_F5);
            QTest::qWait(50);
            // Still the one box from the opening: F5 neither repeats the message nor starts the
            // sound.
            QCOMPARE(boxy.texty.size(), 1);
            QVERIFY(!Zarizeni(prehravac)->JeOtevreno());
            QTest::mouseClick(P<QPushButton>(prehravac, "Tl_Stop"), Qt::LeftButton);
            QVERIFY(!prehravac->isVisible());
        }));
    }

    void textSouboru_data() {
        QTest::addColumn<QByteArray>("obsah");
        QTest::addColumn<QStringList>("radky");
        const QStringList tri{"první", "druhá", "třetí"};
        // The literal is split before "et" because a hex escape takes in all the hex digits that
        // follow, and the e would otherwise become part of \x99. No row of the three-line text
        // ends with a break, so no empty entry follows.
        QTest::newRow("CR LF") << QByteArray("prvn\xC3\xAD\r\ndruh\xC3\xA1\r\nt\xC5\x99"
                                             "et\xC3\xAD")
                               << tri;
        QTest::newRow("LF only") << QByteArray("prvn\xC3\xAD\ndruh\xC3\xA1\nt\xC5\x99"
                                               "et\xC3\xAD")
                                 << tri;
        QTest::newRow("CR only") << QByteArray("prvn\xC3\xAD\rdruh\xC3\xA1\rt\xC5\x99"
                                               "et\xC3\xAD")
                                 << tri;
        // In UTF-8 the byte ED opens a longer sequence that CR cannot continue, so this text is
        // not valid UTF-8 and has to be read in the other encoding.
        QTest::newRow("Windows-1250") << QByteArray("prvn\xED\r\ndruh\xE1\r\nt\xF8"
                                                    "et\xED")
                                      << tri;
        // The three bytes of the mark must not appear as a character before the first word.
        QTest::newRow("UTF-8 with BOM") << QByteArray("\xEF\xBB\xBFprvn\xC3\xAD\r\ndruh\xC3\xA1\r\nt\xC5\x99"
                                                      "et\xC3\xAD")
                                        << tri;
        // The size is given because QByteArray would otherwise stop at the NUL by itself and test
        // nothing. 18 bytes are 14 of text, the NUL and three more after it, which must not be
        // shown.
        QTest::newRow("up to the first NUL")
            << QByteArray("prvn\xC3\xAD\r\ndruh\xC3\xA1\0\xFF\xFE skryto", 18)
            << QStringList{"první", "druhá"};
    }
    void textSouboru() {
        QFETCH(QByteArray, obsah);
        QFETCH(QStringList, radky);
        QVERIFY(QFile::copy(Fixtura("ton-cbr.mp3"), Mp3() + QStringLiteral("Píseň.mp3")));
        ZapsatSoubor(Texty() + QStringLiteral("Píseň.txt"), obsah);
        Spustit();
        QVERIFY(Prehrat([&](QDialog* prehravac) {
            PockatNaStart(prehravac, QStringLiteral("Píseň"));
            QCOMPARE(Radky(P<QPlainTextEdit>(prehravac, "Memo1")), radky);
            QTest::keyClick(prehravac, Qt::Key_Escape);
        }));
    }

    // On a file system that tells letter case apart, "Píseň.MP3" and "Píseň.TXT" are the song's files.
    void koncovkyVelkymiPismeny() {
        QVERIFY(QFile::copy(Fixtura("ton-cbr.mp3"), Mp3() + QStringLiteral("Píseň.MP3")));
        ZapsatSoubor(Texty() + QStringLiteral("Píseň.TXT"), "Slova\r\n");
        Spustit();
        QVERIFY(Prehrat([&](QDialog* prehravac) {
            PockatNaStart(prehravac, QStringLiteral("Píseň"));
            QCOMPARE(Radky(P<QPlainTextEdit>(prehravac, "Memo1")), (QStringList{"Slova", ""}));
            QVERIFY(Zarizeni(prehravac)->JeOtevreno());
            // The length comes from the song, so it also shows that the file with the capital
            // ending was really opened.
            QCOMPARE(P<QLabel>(prehravac, "La_Delka")->text(), QStringLiteral("0:00:02"));
            QTest::keyClick(prehravac, Qt::Key_Escape);
        }));
    }

    void krokyPisma_data() {
        QTest::addColumn<bool>("zvetsit");
        QTest::addColumn<int>("od");
        QTest::addColumn<QList<int>>("rada");
        // Growing adds 2 up to 16, 4 from 17 to 25 and 8 from there on, until 66. The repeated
        // last number shows that the limit holds: a further step leaves the size alone.
        QTest::newRow("+ from 14") << true << 14 << QList<int>{16, 18, 22, 26, 34, 42, 50, 58, 66, 66};
        // Shrinking is not the mirror of growing: 18 goes straight to 14, while the way up passes
        // through 16. The steps are 8 down to 26, 4 down to 14 and 2 down to 8.
        QTest::newRow("- from 66") << false << 66 << QList<int>{58, 50, 42, 34, 26, 22, 18, 14, 12, 10, 8, 8};
        QTest::newRow("+ from 9") << true << 9 << QList<int>{11, 13, 15, 17, 21, 25, 33, 41, 49, 57, 65, 65};
        // Here a step of 2 would fall below 8, so the size stays. The next two rows start outside
        // the range of the steps, and their size stays too.
        QTest::newRow("- from 9") << false << 9 << QList<int>{9};
        QTest::newRow("+ from 7") << true << 7 << QList<int>{7};
        QTest::newRow("- from 101") << false << 101 << QList<int>{101};
    }
    void krokyPisma() {
        QFETCH(bool, zvetsit);
        QFETCH(int, od);
        QFETCH(QList<int>, rada);
        int velikost = od;
        QList<int> vysledek;
        // Each result is the start of the next step, so one wrong step also shifts the rest of the
        // row.
        for (qsizetype i = 0; i < rada.size(); ++i)
            vysledek.append(velikost = zvetsit ? VelikostPoZvetseni(velikost) : VelikostPoZmenseni(velikost));
        QCOMPARE(vysledek, rada);
    }

    // The buttons change only this window's lyrics, not the saved font.
    void tlacitkaPisma() {
        QVERIFY(QFile::copy(Fixtura("ton-cbr.mp3"), Mp3() + QStringLiteral("Tón.mp3")));
        Spustit();
        QVERIFY(Prehrat([&](QDialog* prehravac) {
            PockatNaStart(prehravac, QStringLiteral("Tón"));
            auto* memo = P<QPlainTextEdit>(prehravac, "Memo1");
            QTest::mouseClick(P<QPushButton>(prehravac, "Tl_PismoZvetsit"), Qt::LeftButton);
            QTest::mouseClick(P<QPushButton>(prehravac, "Tl_PismoZvetsit"), Qt::LeftButton);
            // Two steps up from the default 14: 16, then 18. One step down then leads back to 14,
            // as a step down from 18 is 4.
            QCOMPARE(memo->font().pointSize(), 18);
            QTest::mouseClick(P<QPushButton>(prehravac, "Tl_PismoZmensit"), Qt::LeftButton);
            QCOMPARE(memo->font().pointSize(), 14);
            QCOMPARE(memo->font().family(), QStringLiteral("Courier New"));
            QTest::keyClick(prehravac, Qt::Key_Escape);
        }));
        QCOMPARE(Okno->PismoTextu().Velikost, 14);
    }

    void rozlozeni() {
        QVERIFY(QFile::copy(Fixtura("ton-cbr.mp3"), Mp3() + QStringLiteral("Tón.mp3")));
        Spustit();
        QVERIFY(Prehrat([&](QDialog* prehravac) {
            PockatNaStart(prehravac, QStringLiteral("Tón"));
            QCOMPARE(prehravac->minimumSize(), QSize(500, 470));
            QCOMPARE(P<QWidget>(prehravac, "Panel1")->height(), 73);
            QCOMPARE(P<QPushButton>(prehravac, "Tl_Stop")->geometry(), QRect(8, 8, 75, 25));
            QCOMPARE(P<QPushButton>(prehravac, "Tl_Stop")->text(), QStringLiteral("Stop"));
            QCOMPARE(P<QPushButton>(prehravac, "Tl_PismoZvetsit")->geometry(), QRect(376, 8, 49, 25));
            QCOMPARE(P<QPushButton>(prehravac, "Tl_PismoZvetsit")->text(), QStringLiteral("Písmo +"));
            QCOMPARE(P<QPushButton>(prehravac, "Tl_PismoZvetsit")->toolTip(),
                     QStringLiteral("Písmo zvětšit"));
            QCOMPARE(P<QPushButton>(prehravac, "Tl_PismoZmensit")->geometry(), QRect(432, 8, 49, 25));
            QCOMPARE(P<QPushButton>(prehravac, "Tl_PismoZmensit")->text(), QStringLiteral("Písmo -"));
            QCOMPARE(P<QPushButton>(prehravac, "Tl_PismoZmensit")->toolTip(),
                     QStringLiteral("Písmo zmenšit"));
            QCOMPARE(P<QLabel>(prehravac, "La_Cas")->pos(), QPoint(8, 48));
            QCOMPARE(P<QLabel>(prehravac, "La_Delka")->geometry().topLeft(), QPoint(102, 48));
            QCOMPARE(P<QLabel>(prehravac, "La_Delka")->width(), 76);
            // Tested with & because the alignment also carries vertical flags; an exact comparison
            // would depend on them.
            QVERIFY(P<QLabel>(prehravac, "La_Delka")->alignment() & Qt::AlignRight);
            QCOMPARE(P<QLabel>(prehravac, "La_Cas")->font().pixelSize(), 16);
            QVERIFY(P<QLabel>(prehravac, "La_Delka")->font().bold());
            QCOMPARE(P<QLabel>(prehravac, "La_Cas")->palette().color(QPalette::WindowText),
                     QColor(128, 0, 128));
            // The bar ends at 208 + 273 = 481, the same x as Tl_PismoZmensit with 432 + 49.
            QCOMPARE(P<QProgressBar>(prehravac, "ProgressBar1")->geometry(), QRect(208, 48, 273, 16));
            auto* memo = P<QPlainTextEdit>(prehravac, "Memo1");
            QVERIFY(memo->isReadOnly());
            // A line wider than the box wraps rather than being cut off.
            QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
            QCOMPARE(memo->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
            QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
            QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
            QCOMPARE(P<QAction>(prehravac, "Akce_Play")->shortcut(), QKeySequence(Qt::Key_F5));
            QCOMPARE(P<QAction>(prehravac, "Akce_Stop")->shortcut(), QKeySequence(Qt::Key_Escape));
            // Tab order from Stop round the window; the buttons for the mouse take no focus.
            QApplication::setActiveWindow(prehravac);
            QTRY_COMPARE(QApplication::focusWidget(), P<QWidget>(prehravac, "Tl_Stop"));
            // Two presses of Tab go to the lyrics and back to Stop, so these two are the whole
            // round; a button that took the focus would turn up in between.
            for (const char* dalsi : {"Memo1", "Tl_Stop"}) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QCOMPARE(QApplication::focusWidget()->objectName(), QString::fromLatin1(dalsi));
            }
            QTest::keyClick(prehravac, Qt::Key_Escape);
        }));
    }

    // "+" and "−", on the main keys and on the numeric pad, make the song 1 dB louder or quieter, never
    // above its own level; the volume shows for 2 s over the lyrics and the focus stays on Stop. It holds
    // for the next song and the next start of the program.
    void hlasitost_data() {
        QTest::addColumn<int>("modifikatory");
        QTest::newRow("main keys") << int(Qt::NoModifier);
        QTest::newRow("numeric pad") << int(Qt::KeypadModifier);
    }
    void hlasitost() {
        QFETCH(int, modifikatory);
        QVERIFY(QFile::copy(Fixtura("ton-cbr.mp3"), Mp3() + QStringLiteral("Tón.mp3")));
        Spustit();
        const auto klavesa = [&](Qt::Key k) {
            QTest::keyClick(QApplication::focusWidget(), k, Qt::KeyboardModifiers(modifikatory));
        };
        // The rows build on each other and have to stay in this order: the first "+" finds the
        // volume at its top and leaves 0, four times "−" leads to −4 and the last "+" back to −3,
        // the value looked for later in the saved settings.
        const struct {
            Qt::Key klavesa;
            const char* text;
            double decibely;
        } kroky[] = {{Qt::Key_Plus, "Hlasitost 0 dB", 0},    {Qt::Key_Minus, "Hlasitost −1 dB", -1},
                     {Qt::Key_Minus, "Hlasitost −2 dB", -2}, {Qt::Key_Minus, "Hlasitost −3 dB", -3},
                     {Qt::Key_Minus, "Hlasitost −4 dB", -4}, {Qt::Key_Plus, "Hlasitost −3 dB", -3}};
        QVERIFY(Prehrat([&](QDialog* prehravac) {
            PockatNaStart(prehravac, QStringLiteral("Tón"));
            QApplication::setActiveWindow(prehravac);
            QTRY_COMPARE(QApplication::focusWidget(), P<QWidget>(prehravac, "Tl_Stop"));
            auto* stitek = P<QLabel>(prehravac, "La_PosunCasovani");
            QVERIFY(!stitek->isVisible());
            QCOMPARE(Zarizeni(prehravac)->Hlasitost(), 0.0);
            for (const auto& krok : kroky) {
                klavesa(krok.klavesa);
                QVERIFY(stitek->isVisible());
                // The expected text has a true minus sign, not a hyphen, so it is stored as UTF-8
                // and converted as such. The settings file below uses the plain hyphen.
                QCOMPARE(stitek->text(), QString::fromUtf8(krok.text));
                QCOMPARE(Zarizeni(prehravac)->Hlasitost(), krok.decibely);
                QCOMPARE(QApplication::focusWidget(), P<QWidget>(prehravac, "Tl_Stop"));
            }
            // The interval is read instead of waiting out the two seconds.
            QCOMPARE(P<QTimer>(prehravac, "CasovacPosunu")->interval(), 2000);
            QTest::keyClick(prehravac, Qt::Key_Escape);
        }));
        const QString ini = Slozka.filePath(QStringLiteral("program/Kalvora.ini"));
        // The line end belongs to the searched text, so that a value such as -30 would not match.
        QVERIFY(PrecistSoubor(ini).contains("Hlasitost=-3\r\n"));
        QVERIFY(Prehrat([&](QDialog* prehravac) {
            PockatNaStart(prehravac, QStringLiteral("Tón"));
            QCOMPARE(Zarizeni(prehravac)->Hlasitost(), -3.0);
            QTest::keyClick(prehravac, Qt::Key_Escape);
        }));
        // The new main window is built before the assignment destroys the old one, so it can only
        // find a volume that was already saved, not one written when the old window goes. It gets
        // the same folder and the same test clock.
        Okno = std::make_unique<THlavni>(Slozka.filePath(QStringLiteral("program/")),
                                         TZavislosti{{}, Hodiny.Tovarna()});
        Okno->show();
        QVERIFY(QTest::qWaitForWindowExposed(Okno.get()));
        QVERIFY(Prehrat([&](QDialog* prehravac) {
            PockatNaStart(prehravac, QStringLiteral("Tón"));
            QCOMPARE(Zarizeni(prehravac)->Hlasitost(), -3.0);
            QTest::keyClick(prehravac, Qt::Key_Escape);
        }));
    }

    // Until it is shown, the window is as it was made.
    void predZobrazenim() {
        // Declared before the window, so it is destroyed after it. No song file is written in this
        // test, as nothing is played.
        TPrehravani prehravani(Hodiny.Tovarna(), false);
        prehravani.NastavitSkladby({SkladbaZeSlozek(TINI{}, QStringLiteral("Tón"))});
        const TPrehravac prehravac(prehravani, TPismo{}, nullptr);
        QCOMPARE(prehravac.windowTitle(), QStringLiteral("Přehrávač"));
        // Until a song is loaded, the labels and the lyrics box show their own object names.
        QCOMPARE(Prvek<QLabel>(&prehravac, "La_Cas")->text(), QStringLiteral("La_Cas"));
        QCOMPARE(Prvek<QLabel>(&prehravac, "La_Delka")->text(), QStringLiteral("La_Delka"));
        QCOMPARE(Prvek<QPlainTextEdit>(&prehravac, "Memo1")->toPlainText(), QStringLiteral("Memo1"));
        QCOMPARE(Prvek<QProgressBar>(&prehravac, "ProgressBar1")->value(), 0);
        QCOMPARE(Prvek<QProgressBar>(&prehravac, "ProgressBar1")->minimum(), 0);
        QVERIFY(!Prvek<QTimer>(&prehravac, "Timer1")->isActive());
        QCOMPARE(Prvek<QPlainTextEdit>(&prehravac, "Memo1")->font().family(), QStringLiteral("Courier New"));
    }

    // No selected song: the message and no player, also for a double-click on an empty list (Play
    // itself is disabled there).
    void bezVyberu() {
        TZaviracBoxu boxy;
        bool prehravac = false;
        // Set up before the first attempt, so that a player opened by any of them raises the flag;
        // the flag has to be still false at the end.
        OdpovedetDialogu(
            [&](QWidget* okno) { prehravac = okno->objectName() == QStringLiteral("Prehravac"); },
            [](QWidget* okno) { return okno->objectName() == QStringLiteral("Prehravac"); }, 300);
        Spustit();
        auto* strom = Prvek<QTreeView>(Okno.get(), "TreeView1");
        QCOMPARE(strom->model()->rowCount(), 0);
        QTest::mouseDClick(strom->viewport(), Qt::LeftButton);
        QTRY_COMPARE(boxy.texty, QStringList{"Není vybraná žádná položka!"});

        // The content does not matter, because this song is never played; the file only gives the
        // list a row, so that Play is enabled.
        ZapsatSoubor(Mp3() + QStringLiteral("Tón.mp3"), "x");
        Spustit();
        // Looked up anew, because Okno may be another window after Spustit and the old pointer
        // must not be used.
        strom = Prvek<QTreeView>(Okno.get(), "TreeView1");
        strom->clearSelection();
        QVERIFY(Prvek<QAction>(Okno.get(), "Akce_Prehrat")->isEnabled());
        QTest::keyClick(Okno.get(), Qt::Key_F5);
        // The list keeps the first message, so the second attempt has to add exactly one more with
        // the same text.
        QTRY_COMPARE(boxy.texty, (QStringList{"Není vybraná žádná položka!", "Není vybraná žádná položka!"}));
        // Waits longer than the 300 given to OdpovedetDialogu, so a player that opened late would
        // still be noticed.
        QTest::qWait(350);
        QVERIFY(!prehravac);
    }

    void dvojklikPrehraje() {
        QVERIFY(QFile::copy(Fixtura("ton-cbr.mp3"), Mp3() + QStringLiteral("Tón.mp3")));
        Spustit();
        auto* strom = Prvek<QTreeView>(Okno.get(), "TreeView1");
        bool prehravac = false;
        // Prepared before the double-click, since the player has to be closed from within: the
        // test goes on only after mouseDClick returns and then checks the flag without waiting.
        OdpovedetDialogu(
            [&](QWidget* okno) {
                prehravac = true;
                qobject_cast<QDialog*>(okno)->reject();
            },
            [](QWidget* okno) { return okno->objectName() == QStringLiteral("Prehravac"); });
        // visualRect is in the viewport's coordinates, so the click goes to the viewport and not
        // to the tree itself.
        const QPoint bod = strom->visualRect(strom->model()->index(0, 0)).center();
        QTest::mouseDClick(strom->viewport(), Qt::LeftButton, {}, bod);
        QVERIFY(prehravac);
        QCOMPARE(strom->model()->index(0, 0).data().toString(), QStringLiteral("Tón"));
        // A double-click is also a usual way to start editing a row in Qt's item views; here it
        // must only play, and leave the name as it was.
        QVERIFY(!strom->isPersistentEditorOpen(strom->model()->index(0, 0)));
    }
};

// Makes the main function with a QApplication, which the widgets need. The include after it brings
// in the moc output, because a class with Q_OBJECT defined in a .cpp has no header for moc to
// handle.
QTEST_MAIN(TestPrehravac)
#include "tst_prehravac.moc"
