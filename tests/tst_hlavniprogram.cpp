// The setlist in the main window: built with the keys, kept in its file as it changes, played in the
// player that stays open (the next song cued after each end, the guard of N while a song plays, Esc
// leaving the setlist at that song), and a kill -9 mid-evening: the next start shows the setlist at that
// entry, selected, not playing.

#include "forms/Hlavni_f.h"
#include "forms/Prehravac_f.h"
#include "program/Program.h"
#include "program/UlozisteProgramu.h"
#include "tests/OknoPrehravace.h"
#include "tests/Pomocnik.h"
#include "tests/podpora/TestovaciVystup.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QProcess>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <csignal>
#include <cstdio>

namespace {

struct TSlozky {
    QTemporaryDir Koren;
    QString Program() const { return Koren.filePath(QStringLiteral("program")) + u'/'; }
    QString Hudba() const { return Koren.filePath(QStringLiteral("mp3")) + u'/'; }
    QString Programy() const { return Koren.filePath(QStringLiteral("data/Programy")); }

    void Pripravit(const QStringList& skladby) const {
        ZapsatSoubor(Program() + QStringLiteral("Kalvora.ini"),
                     "[Nastaveni]\r\nZdrojMP3=" + Hudba().toUtf8() + "\r\nPoPrehraniZavritFRM=1\r\n");
        QDir().mkpath(Hudba());
        for (const QString& skladba : skladby)
            QFile::copy(Fixtura("ton-cbr.mp3"), Hudba() + skladba + QStringLiteral(".mp3"));
    }
};

QStringList Radky(QListWidget* seznam) {
    QStringList radky;
    for (int i = 0; i < seznam->count(); ++i)
        radky << seznam->item(i)->text();
    return radky;
}

// The child of the kill test: plays a setlist of two songs on the test clock until the second is cued,
// says so, and waits to be killed.
int Dite(const QString& koren) {
    TTestovaciHodiny hodiny;
    const QString program = koren + QStringLiteral("/program/");
    THlavni okno(program, TZavislosti{.TovarnaVystupu = hodiny.Tovarna(),
                                      .SlozkaProgramu = koren + QStringLiteral("/data/Programy")});
    okno.show();
    auto* hodinyBezi = new QTimer(&okno);
    QObject::connect(hodinyBezi, &QTimer::timeout, &okno, [&] {
        auto* prehravac = qobject_cast<TPrehravac*>(QApplication::activeModalWidget());
        if (!prehravac)
            return;
        if (prehravac->Prehravani().JeNachystano() && prehravac->Prehravani().Aktualni() == 1) {
            hodinyBezi->stop();
            std::puts("NACHYSTANO");
            std::fflush(stdout);
            return;
        }
        hodiny.Posunout(100);
    });
    hodinyBezi->start(10);
    QTimer::singleShot(0, &okno, [&] {
        auto* seznam = Prvek<QListWidget>(&okno, "LB_Program");
        seznam->setFocus();
        seznam->setCurrentRow(0);
        QTest::keyClick(seznam, Qt::Key_Return);
    });
    return QApplication::exec();
}

} // namespace

class TestHlavniProgram : public QObject {
    Q_OBJECT

    TTestovaciHodiny m_hodiny;

    std::unique_ptr<THlavni> Otevrit(const TSlozky& slozky, const QString& soubor = {}) {
        auto okno = std::make_unique<THlavni>(
            slozky.Program(),
            TZavislosti{.TovarnaVystupu = m_hodiny.Tovarna(), .SlozkaProgramu = slozky.Programy()}, soubor);
        okno->show();
        QApplication::setActiveWindow(okno.get());
        if (!QTest::qWaitForWindowActive(okno.get()))
            qWarning("the window is not active");
        return okno;
    }

private Q_SLOTS:
    // Insert adds the selected song after the selected entry, Ctrl+Up and Ctrl+Down move, Delete removes,
    // the pedal's keys select; every change is in the file at once, and the name gives the file its name.
    void sestaveni() {
        TSlozky slozky;
        slozky.Pripravit(
            {QStringLiteral("Árie"), QStringLiteral("Žluťoučký kůň, \"živě\""), QStringLiteral("Čtvrtek")});
        auto okno = Otevrit(slozky);
        auto* strom = Prvek<QTreeView>(okno.get(), "TreeView1");
        auto* seznam = Prvek<QListWidget>(okno.get(), "LB_Program");
        QTRY_COMPARE(strom->model()->rowCount(), 3);
        for (int radek : {2, 0, 1}) {
            strom->setFocus();
            strom->setCurrentIndex(strom->model()->index(radek, 0));
            QTest::keyClick(strom, Qt::Key_Insert);
        }
        QCOMPARE(Radky(seznam), (QStringList{"1. Žluťoučký kůň, \"živě\"", "2. Árie", "3. Čtvrtek"}));
        seznam->setFocus();
        seznam->setCurrentRow(2);
        QTest::keyClick(seznam, Qt::Key_Up, Qt::ControlModifier);
        QTest::keyClick(seznam, Qt::Key_Up, Qt::ControlModifier);
        QCOMPARE(Radky(seznam), (QStringList{"1. Čtvrtek", "2. Žluťoučký kůň, \"živě\"", "3. Árie"}));
        QCOMPARE(seznam->currentRow(), 0);
        QTest::keyClick(seznam, Qt::Key_PageDown);
        QCOMPARE(seznam->currentRow(), 1);
        QTest::keyClick(seznam, Qt::Key_Right);
        QCOMPARE(seznam->currentRow(), 2);
        QTest::keyClick(seznam, Qt::Key_Right);
        QCOMPARE(seznam->currentRow(), 2);
        QTest::keyClick(seznam, Qt::Key_Left);
        QTest::keyClick(seznam, Qt::Key_PageUp);
        QCOMPARE(seznam->currentRow(), 0);
        QTest::keyClick(seznam, Qt::Key_Down, Qt::ControlModifier);
        QTest::keyClick(seznam, Qt::Key_Delete);
        QCOMPARE(Radky(seznam), (QStringList{"1. Žluťoučký kůň, \"živě\"", "2. Árie"}));

        const QString soubor = slozky.Programy() + QStringLiteral("/Program.m3u8");
        auto obsah = TUlozisteProgramu::Nacist(soubor);
        QVERIFY(obsah);
        QCOMPARE(obsah->Polozky.size(), 2);
        QCOMPARE(obsah->Polozky[0].Titulek, QStringLiteral("Žluťoučký kůň, \"živě\""));
        QCOMPARE(obsah->Polozky[0].Delka, 2);
        QCOMPARE(obsah->Polozky[0].Cesta,
                 QDir::cleanPath(slozky.Hudba() + QStringLiteral("Žluťoučký kůň, \"živě\".mp3")));
        QVERIFY(PrecistSoubor(soubor).contains("#EXTINF:2,\xC3\x81rie\n../../mp3/\xC3\x81rie.mp3\n"));

        auto* nazev = Prvek<QLineEdit>(okno.get(), "Ed_NazevProgramu");
        nazev->setFocus();
        // Typed as a whole (the test's keys are Latin-1 only), then Enter.
        nazev->setText(QStringLiteral("Sobota – sál"));
        QTest::keyClick(nazev, Qt::Key_Return);
        QVERIFY(!QFile::exists(soubor));
        QCOMPARE(TUlozisteProgramu::Nacist(slozky.Programy() + QStringLiteral("/Sobota – sál.m3u8"))->Nazev,
                 QStringLiteral("Sobota – sál"));
        // The next start opens it again.
        okno.reset();
        okno = Otevrit(slozky);
        QCOMPARE(Prvek<QLineEdit>(okno.get(), "Ed_NazevProgramu")->text(), QStringLiteral("Sobota – sál"));
        QCOMPARE(Prvek<QListWidget>(okno.get(), "LB_Program")->count(), 2);
    }

    // A playlist of another player on the command line: a line that names no song of the folder is
    // crossed out with its reason and stays in the file; the setlist is focused at its first entry.
    void ciziSeznam() {
        TSlozky slozky;
        slozky.Pripravit({QStringLiteral("A"), QStringLiteral("B")});
        const QString soubor = slozky.Koren.filePath(QStringLiteral("Večer.m3u8"));
        const QByteArray data = "\xEF\xBB\xBF#EXTM3U\r\n#EXTINF:2,A\r\n" + slozky.Hudba().toUtf8() +
                                "A.mp3\r\n#EXTINF:200,Chyb\xC3\xAD\r\n" + slozky.Hudba().toUtf8() +
                                "Chyb\xC3\xAD.mp3\r\n#EXTINF:2,B\r\n" + slozky.Hudba().toUtf8() + "B.mp3\r\n";
        ZapsatSoubor(soubor, data);
        auto okno = Otevrit(slozky, soubor);
        auto* seznam = Prvek<QListWidget>(okno.get(), "LB_Program");
        QCOMPARE(Radky(seznam), (QStringList{"1. A", "2. Chybí (soubor chybí)", "3. B"}));
        QVERIFY(seznam->item(1)->font().strikeOut());
        QVERIFY(!seznam->item(0)->font().strikeOut());
        QCOMPARE(QApplication::focusWidget(), seznam);
        QCOMPARE(seznam->currentRow(), 0);
        QCOMPARE(Prvek<QLineEdit>(okno.get(), "Ed_NazevProgramu")->text(), QStringLiteral("Večer"));
        // Untouched until it changes; then the missing line is still there.
        QCOMPARE(PrecistSoubor(soubor), data);
        QTest::keyClick(seznam, Qt::Key_Down, Qt::ControlModifier);
        QVERIFY(PrecistSoubor(soubor).contains("Chyb\xC3\xAD.mp3\n"));
    }

    // Enter plays the setlist; each end cues the next song over the lyrics ("Další: …", "2/2"), the
    // missing entry skipped; N while a song plays asks first; Esc leaves the setlist at that song.
    void prehravani() {
        TSlozky slozky;
        slozky.Pripravit({QStringLiteral("A"), QStringLiteral("B")});
        const QString soubor = slozky.Koren.filePath(QStringLiteral("Večer.m3u8"));
        ZapsatSoubor(soubor, "A.mp3\nchybi.mp3\nB.mp3\n");
        QFile::rename(soubor, slozky.Hudba() + QStringLiteral("Večer.m3u8"));
        auto okno = Otevrit(slozky, slozky.Hudba() + QStringLiteral("Večer.m3u8"));
        auto* seznam = Prvek<QListWidget>(okno.get(), "LB_Program");
        QCOMPARE(seznam->count(), 3);
        bool probehlo = false;
        QTimer::singleShot(0, okno.get(), [&] {
            const auto konec = qScopeGuard([&] {
                if (auto* okno2 = QApplication::activeModalWidget())
                    okno2->close();
            });
            TPrehravac* prehravac = nullptr;
            QVERIFY(QTest::qWaitFor(
                [&] { return (prehravac = qobject_cast<TPrehravac*>(QApplication::activeModalWidget())); },
                5000));
            TPrehravani& p = prehravac->Prehravani();
            QVERIFY(QTest::qWaitFor([&] { return p.Stav() == TPrehravani::TStav::Hraje; }, 5000));
            QCOMPARE(prehravac->windowTitle(), QStringLiteral("1/2 – A"));
            // N while it plays: the first press asks and changes nothing.
            QTest::keyClick(prehravac, Qt::Key_N);
            QCOMPARE(p.Aktualni(), 0);
            QCOMPARE(p.Stav(), TPrehravani::TStav::Hraje);
            QVERIFY(QTest::qWaitFor(
                [&] {
                    m_hodiny.Posunout(100);
                    return p.JeNachystano();
                },
                5000));
            QCOMPARE(p.Aktualni(), 1);
            auto* nachystano = Prvek<QLabel>(prehravac, "La_Nachystano");
            QVERIFY(nachystano->isVisible());
            QVERIFY(nachystano->text().contains(QStringLiteral("Další: B")));
            QVERIFY(nachystano->text().contains(QStringLiteral("2/2")));
            QCOMPARE(prehravac->windowTitle(), QStringLiteral("2/2 – B"));
            QCOMPARE(Prvek<QLabel>(prehravac, "La_Cas")->text(), QStringLiteral("0:00:00"));
            // The setlist's entry follows at once (the missing one skipped).
            QCOMPARE(okno->Program().Aktualni(), 2);
            QCOMPARE(TUlozisteProgramu::Nacist(slozky.Hudba() + QStringLiteral("Večer.m3u8"))->Aktualni, 2);
            // Nothing plays until a key: Space (Stop has the focus) starts it.
            m_hodiny.Posunout(500);
            QCOMPARE(p.Stav(), TPrehravani::TStav::Zastaveno);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
            QVERIFY(QTest::qWaitFor([&] { return p.Stav() == TPrehravani::TStav::Hraje; }, 5000));
            QVERIFY(!nachystano->isVisible());
            // B twice while it plays: back to A, cued.
            QTest::keyClick(prehravac, Qt::Key_B);
            QCOMPARE(p.Aktualni(), 1);
            QTest::qWait(120);
            QTest::keyClick(prehravac, Qt::Key_B);
            QCOMPARE(p.Aktualni(), 0);
            QVERIFY(p.JeNachystano());
            QVERIFY(nachystano->isVisible());
            // A, whose lyrics were read before, starts: its lyrics show at once, not the cue.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
            QVERIFY(QTest::qWaitFor([&] { return p.Stav() == TPrehravani::TStav::Hraje; }, 5000));
            QVERIFY(!nachystano->isVisible());
            QTest::keyClick(prehravac, Qt::Key_Escape);
            QVERIFY(QTest::qWaitFor([&] { return !QApplication::activeModalWidget(); }, 5000));
            probehlo = true;
        });
        seznam->setFocus();
        QTest::keyClick(seznam, Qt::Key_Return);
        QVERIFY(probehlo);
        QCOMPARE(okno->Program().Aktualni(), 0);
        QCOMPARE(okno->focusWidget(), seznam);
        QCOMPARE(seznam->currentRow(), 0);
    }

    // The options of the setlist go into its file.
    void volby() {
        TSlozky slozky;
        slozky.Pripravit({QStringLiteral("A")});
        auto okno = Otevrit(slozky);
        QVERIFY(
            VDialogu(Prvek<QAction>(okno.get(), "Akce_VolbyProgramu"), "VolbyProgramu", [](QDialog* dialog) {
                Prvek<QSpinBox>(dialog, "Ed_PokracovatPo")->setValue(5);
                Prvek<QCheckBox>(dialog, "ChBox_Prubezne")->setChecked(true);
                dialog->accept();
            }));
        QCOMPARE(okno->Program().Volby(), (TVolbyProgramu{5, true}));
        QVERIFY(PrecistSoubor(slozky.Programy() + QStringLiteral("/Program.m3u8"))
                    .contains("pokracovat=5;prubezne=1"));
        QVERIFY(
            VDialogu(Prvek<QAction>(okno.get(), "Akce_VolbyProgramu"), "VolbyProgramu", [](QDialog* dialog) {
                Prvek<QSpinBox>(dialog, "Ed_PokracovatPo")->setValue(0);
                dialog->reject();
            }));
        QCOMPARE(okno->Program().Volby().PokracovatPo, 5);
    }

    // A song tapped in the evening is asked about once, when the player moves on from it, and not again
    // as the player closes.
    void casovaniJednou() {
        TSlozky slozky;
        slozky.Pripravit({QStringLiteral("A"), QStringLiteral("B")});
        const QString texty = slozky.Koren.filePath(QStringLiteral("texty")) + u'/';
        ZapsatSoubor(slozky.Program() + QStringLiteral("Kalvora.ini"),
                     "[Nastaveni]\r\nZdrojMP3=" + slozky.Hudba().toUtf8() + "\r\nZdrojTXT=" + texty.toUtf8() +
                         "\r\n");
        ZapsatSoubor(texty + QStringLiteral("A.txt"), "jedna\r\ndva\r\n");
        const QString soubor = slozky.Hudba() + QStringLiteral("Večer.m3u8");
        ZapsatSoubor(soubor, "A.mp3\nB.mp3\n");
        auto okno = Otevrit(slozky, soubor);
        QStringList otazky;
        QTimer odpovedi;
        connect(&odpovedi, &QTimer::timeout, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            otazky.append(box->text());
            if (QAbstractButton* ne = box->button(QMessageBox::No))
                ne->click();
            else
                box->accept();
        });
        odpovedi.start(5);
        bool probehlo = false;
        QTimer::singleShot(0, okno.get(), [&] {
            TPrehravac* prehravac = nullptr;
            QVERIFY(QTest::qWaitFor(
                [&] { return (prehravac = qobject_cast<TPrehravac*>(QApplication::activeModalWidget())); },
                5000));
            TPrehravani& p = prehravac->Prehravani();
            QVERIFY(
                QTest::qWaitFor([&] { return p.Stav() == TPrehravani::TStav::Hraje && p.Casovani(); }, 5000));
            m_hodiny.Posunout(300);
            QTest::keyClick(prehravac, Qt::Key_T);
            QCOMPARE(p.ZmenenaCasovani().size(), 1);
            QVERIFY(QTest::qWaitFor(
                [&] {
                    m_hodiny.Posunout(100);
                    return p.JeNachystano();
                },
                5000));
            QVERIFY(QTest::qWaitFor([&] { return !otazky.isEmpty(); }, 5000));
            QVERIFY(QTest::qWaitFor([&] { return QApplication::activeModalWidget() == prehravac; }, 5000));
            QTest::keyClick(prehravac, Qt::Key_Escape);
            QVERIFY(QTest::qWaitFor([&] { return !QApplication::activeModalWidget(); }, 5000));
            probehlo = true;
        });
        QTest::keyClick(Prvek<QListWidget>(okno.get(), "LB_Program"), Qt::Key_Return);
        QVERIFY(probehlo);
        QTest::qWait(50);
        QCOMPARE(otazky, QStringList{QStringLiteral("Uložit časování textu skladby „A“?")});
    }

    // kill -9 while the setlist plays (its second song cued); the next start shows it at that entry,
    // selected, and nothing plays.
    void zabiti() {
        TSlozky slozky;
        slozky.Pripravit({QStringLiteral("A"), QStringLiteral("B")});
        TProgram program;
        program.Nastavit({}, slozky.Programy() + QStringLiteral("/Večer.m3u8"));
        program.Vlozit(PolozkaProSoubor(slozky.Hudba() + QStringLiteral("A.mp3"), QStringLiteral("A")), -1);
        program.Vlozit(PolozkaProSoubor(slozky.Hudba() + QStringLiteral("B.mp3"), QStringLiteral("B")), -1);
        program.NastavitNazev(QStringLiteral("Večer"));
        TUlozisteProgramu(slozky.Programy()).NastavitPosledni(program.Soubor());

        QProcess dite;
        dite.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        dite.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--dite"), slozky.Koren.path()});
        QVERIFY(dite.waitForStarted());
        QVERIFY(
            QTest::qWaitFor([&] { return dite.canReadLine() || dite.state() != QProcess::Running; }, 30000));
        QCOMPARE(dite.readLine().trimmed(), QByteArray("NACHYSTANO"));
        ::kill(pid_t(dite.processId()), SIGKILL);
        QVERIFY(dite.waitForFinished());
        QCOMPARE(dite.exitStatus(), QProcess::CrashExit);

        auto okno = Otevrit(slozky);
        auto* seznam = Prvek<QListWidget>(okno.get(), "LB_Program");
        QCOMPARE(Radky(seznam), (QStringList{"1. A", "2. B"}));
        QCOMPARE(seznam->currentRow(), 1);
        QCOMPARE(okno->Program().Aktualni(), 1);
        QTest::qWait(100);
        QVERIFY(!QApplication::activeModalWidget());
    }
};

int main(int argc, char** argv) {
    QApplication aplikace(argc, argv);
    if (argc == 3 && QByteArray(argv[1]) == "--dite")
        return Dite(QString::fromLocal8Bit(argv[2]));
    TestHlavniProgram test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_hlavniprogram.moc"
