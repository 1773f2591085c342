#include "common/Aplikace.h"
#include "common/PrikazovaRadka.h"
#include "forms/Hlavni_f.h"
#include "forms/Prehravac_f.h"
#include "forms/SeznamSkladeb.h"
#include "hlasitost/PametHlasitosti.h"
#include "okna/ZkracenyPopisek.h"
#include "prehravani/PametLadeni.h"
#include "settings/IniSoubor.h"
#include "tests/Pomocnik.h"
#include "tests/podpora/TestovaciVystup.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <QTreeView>

#include <fcntl.h>
#include <unistd.h>

namespace {

QStringList PolozkySeznamu(const QAbstractItemView* strom) {
    QStringList jmena;
    for (int i = 0; i < strom->model()->rowCount(); ++i)
        jmena.append(strom->model()->index(i, 0).data().toString());
    return jmena;
}

// The names of a big folder, in the order they are listed.
QStringList JmenaVelke(int pocet) {
    QStringList jmena;
    for (int i = 0; i < pocet; ++i)
        jmena.append(QStringLiteral("skladba %1").arg(i, 5, 10, QLatin1Char('0')));
    return jmena;
}

QString Fixtura(const char* jmeno) {
    return QStringLiteral(KALVORA_DATA "/") + QString::fromLatin1(jmeno);
}

// A caption as it shows: the mnemonic's mark is not shown, the letter after it is underlined.
QString BezMnemotechniky(QString text) {
    return text.remove(u'&');
}

bool JePrehravac(QWidget* okno) {
    return okno->objectName() == QLatin1String("Prehravac");
}

} // namespace

class TestHlavni : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_velka; // many songs, for fills that take a while
    static constexpr int PocetVelke = 30000;
    TTestovaciHodiny m_hodiny;
    // A program folder and a song folder of their own for each test that uses Otevrit.
    std::unique_ptr<QTemporaryDir> m_program, m_hudba;
    std::unique_ptr<THlavni> m_okno;

    static void ZapsatNastaveni(const QTemporaryDir& program, const QString& zdrojMP3) {
        ZapsatSoubor(program.filePath(QStringLiteral("Kalvora.ini")),
                     "[Nastaveni]\r\nZdrojMP3=" + zdrojMP3.toUtf8() + "/\r\n");
    }

    QString Ini() const { return m_program->filePath(QStringLiteral("Kalvora.ini")); }
    QString Hudba() const { return m_hudba->path() + u'/'; }
    // Songs that play: the test tone under each name.
    void Skladby(const QStringList& jmena) {
        for (const QString& jmeno : jmena)
            QVERIFY(QFile::copy(Fixtura("ton-cbr.mp3"), Hudba() + jmeno + QStringLiteral(".mp3")));
    }
    // Starts the program on the song folder (or on the settings given), its sound on the test clock.
    void Otevrit(const QByteArray& nastaveni = {}) {
        m_okno.reset();
        if (!QFile::exists(Ini()))
            ZapsatSoubor(Ini(), nastaveni.isEmpty() ? "[Nastaveni]\r\nZdrojMP3=" + Hudba().toUtf8() + "\r\n"
                                                    : nastaveni);
        m_okno = std::make_unique<THlavni>(m_program->path() + u'/',
                                           TZavislosti{.TovarnaVystupu = m_hodiny.Tovarna()});
        m_okno->show();
        QApplication::setActiveWindow(m_okno.get());
        QVERIFY(QTest::qWaitForWindowActive(m_okno.get()));
    }
    QTreeView* Strom() const { return Prvek<QTreeView>(m_okno.get(), "TreeView1"); }
    QString Vybrana() const { return Prvek<QLabel>(m_okno.get(), "La_VybranaPolozka")->text(); }
    QLineEdit* Filtr() const { return Prvek<QLineEdit>(m_okno.get(), "Ed_Filtr"); }
    QModelIndex Radek(int i) const { return Strom()->model()->index(i, 0); }
    // Whether an entry is being edited in place: its editor is open over the list.
    bool Upravuje() const {
        const QList<QLineEdit*> editory = Strom()->viewport()->findChildren<QLineEdit*>();
        return std::any_of(editory.begin(), editory.end(), [](const QLineEdit* e) { return e->isVisible(); });
    }
    void Vybrat(const QString& jmeno) {
        const QModelIndexList nalezene =
            Strom()->model()->match(Radek(0), Qt::DisplayRole, jmeno, 1, Qt::MatchExactly);
        QVERIFY(!nalezene.isEmpty());
        Strom()->setCurrentIndex(nalezene.front());
        QCOMPARE(Vybrana(), jmeno);
    }
    // Plays with Play and closes the player at once; returns the song it was opened for.
    QString Prehrat(const std::function<void()>& spustit) {
        QString skladba;
        OdpovedetDialogu(
            [&](QWidget* okno) {
                skladba = qobject_cast<TPrehravac*>(okno)->Prehravani().Skladba().Nazev;
                qobject_cast<QDialog*>(okno)->reject();
            },
            JePrehravac);
        spustit();
        return skladba;
    }
    // The main window active again, as the window manager makes it once the player is gone.
    void Aktivovat() {
        QApplication::setActiveWindow(m_okno.get());
        QVERIFY(QTest::qWaitForWindowActive(m_okno.get()));
    }
    void Napsat(const QString& text) {
        for (const QChar znak : text)
            QTest::keyClick(QApplication::focusWidget(), znak.toLatin1());
    }

private Q_SLOTS:
    void init() {
        m_program = std::make_unique<QTemporaryDir>();
        m_hudba = std::make_unique<QTemporaryDir>();
    }
    void cleanup() {
        ZrusitCekajiciOdpovedi();
        m_okno.reset();
    }
    void initTestCase() {
        NacistPreklady(*qApp);
        for (const QString& jmeno : JmenaVelke(PocetVelke)) {
            QFile soubor(m_velka.filePath(jmeno + QStringLiteral(".mp3")));
            QVERIFY(soubor.open(QIODevice::WriteOnly));
        }
    }

    // The folder's songs are measured in the background into the cache while even loudness is on; the
    // status bar shows how far while it lasts. Off, nothing is measured.
    void mereniHlasitosti_data() {
        QTest::addColumn<bool>("zapnuto");
        QTest::newRow("on") << true;
        QTest::newRow("off") << false;
    }
    void mereniHlasitosti() {
        QFETCH(bool, zapnuto);
        Skladby({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        ZapsatSoubor(Ini(), "[Nastaveni]\r\nZdrojMP3=" + Hudba().toUtf8() +
                                (zapnuto ? "\r\n" : "\r\nVyrovnatHlasitost=0\r\n"));
        const QString cache = m_program->filePath(QStringLiteral("hlasitost.json"));
        m_okno = std::make_unique<THlavni>(
            m_program->path() + u'/',
            TZavislosti{.TovarnaVystupu = m_hodiny.Tovarna(), .PametHlasitosti = cache});
        m_okno->show();
        QVERIFY(QTest::qWaitForWindowActive(m_okno.get()));
        const QLabel* postup = Prvek<QLabel>(m_okno.get(), "La_PostupMereni");
        if (!zapnuto) {
            QTest::qWait(200);
            QVERIFY(!QFile::exists(cache));
            QVERIFY(!postup->isVisible());
            return;
        }
        QTRY_COMPARE_WITH_TIMEOUT(postup->text(), QStringLiteral("Měřím hlasitost: 3/3"), 60000);
        QVERIFY(!postup->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(cache), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(TPametHlasitosti(cache).Pocet(), 3, 20000);
    }

    void startBezNastaveni() {
        QTemporaryDir program;
        THlavni okno(program.path() + u'/');
        okno.show();
        QVERIFY(QTest::qWaitForWindowActive(&okno));

        QCOMPARE(okno.windowTitle(), QStringLiteral("Kalvora - přehrávač MP3 skladeb"));
        QCOMPARE(Prvek<QTreeView>(&okno, "TreeView1")->model()->rowCount(), 0);
        QCOMPARE(Prvek<QLabel>(&okno, "La_VybranaPolozka")->text(), QString());
        QVERIFY(!Prvek<QLabel>(&okno, "La_Pismo")->isVisible());
        QCOMPARE(Prvek<QLabel>(&okno, "La_Pismo")->font().family(), QStringLiteral("Courier New"));
        QCOMPARE(Prvek<QLabel>(&okno, "La_Pismo")->font().pointSize(), 14);

        auto* prehrat = Prvek<QAction>(&okno, "Akce_Prehrat");
        QVERIFY(!prehrat->isEnabled());
        QVERIFY(!Prvek<QPushButton>(&okno, "Tl_Prehrat")->isEnabled());
        QVERIFY(Prvek<QMenu>(&okno, "HMenu_Soubor")->actions().contains(prehrat));
        QSignalSpy spusteno(prehrat, &QAction::triggered);
        QTest::keyClick(&okno, Qt::Key_F5);
        QCOMPARE(spusteno.count(), 0);
        QCOMPARE(QApplication::focusWidget(), Prvek<QPushButton>(&okno, "Tl_Konec"));
        QVERIFY(!QFile::exists(program.filePath(QStringLiteral("Kalvora.ini"))));
    }

    // An empty list says why in its empty area, drawn in the view: no entry is there to select or play.
    void napovedaPrazdnehoSeznamu_data() {
        QTest::addColumn<QString>("slozka"); // "" none, "prazdna" one without songs, "chybi" one that is gone
        QTest::addColumn<QString>("napoveda");
        const QString nastavte = QStringLiteral("Nastavte složku se skladbami v menu Nástroje → Nastavení.");
        QTest::newRow("first start") << "" << nastavte;
        QTest::newRow("a folder without songs") << "prazdna"
                                                << "Ve složce „%1“ nejsou žádné skladby MP3.";
        QTest::newRow("a folder that is gone")
            << "chybi" << QStringLiteral("Složka „%1“ neexistuje. ") + nastavte;
    }
    void napovedaPrazdnehoSeznamu() {
        QFETCH(QString, slozka);
        QFETCH(QString, napoveda);
        ZapsatSoubor(Hudba() + QStringLiteral("Kometa.wav"), "x");
        const QString cesta = slozka == QLatin1String("chybi") ? Hudba() + QStringLiteral("pryc/") : Hudba();
        Otevrit(slozka.isEmpty() ? QByteArray("[Nastaveni]\r\n")
                                 : "[Nastaveni]\r\nZdrojMP3=" + cesta.toUtf8() + "\r\n");
        auto* strom = Prvek<TStromSkladeb>(m_okno.get(), "TreeView1");
        QCOMPARE(strom->model()->rowCount(), 0);
        QCOMPARE(strom->Napoveda(), napoveda.contains(u'%') ? napoveda.arg(cesta.chopped(1)) : napoveda);
        const auto snimek = [&] {
            QCoreApplication::processEvents();
            return strom->viewport()->grab().toImage();
        };
        const QImage sNapovedou = snimek();
        strom->NastavitNapovedu({});
        QVERIFY(snimek() != sNapovedou);
        // Songs in the folder: the list, and no hint drawn over it.
        QDir().mkpath(cesta);
        Skladby({QStringLiteral("Kometa")});
        if (cesta != Hudba())
            QVERIFY(
                QFile::rename(Hudba() + QStringLiteral("Kometa.mp3"), cesta + QStringLiteral("Kometa.mp3")));
        m_okno->INI().ZdrojMP3 = cesta;
        m_okno->NaplnitSeznam();
        QCOMPARE(PolozkySeznamu(strom), QStringList{"Kometa"});
        const QImage seSkladbou = snimek();
        strom->NastavitNapovedu(napoveda);
        QCOMPARE(snimek(), seSkladbou);
    }

    void slozkaSeSkladbami() {
        QTemporaryDir program, hudba;
        for (const char* jmeno : {"B.mp3", "a.MP3", "c.Mp3", "x.wav", ".h.mp3", "Live.2001.mp3", "Píseň.mp3"})
            ZapsatSoubor(hudba.filePath(QString::fromUtf8(jmeno)), "x");
        QVERIFY(QDir(hudba.path()).mkdir(QStringLiteral("d.mp3")));
        ZapsatNastaveni(program, hudba.path());
        // In Czech alphabetical order, whatever order the file system keeps.
        const QStringList ocekavane{"a", "B", "c", "Live.2001", "Píseň"};

        THlavni okno(program.path() + u'/');
        okno.show();
        QVERIFY(QTest::qWaitForWindowActive(&okno));
        auto* strom = Prvek<QTreeView>(&okno, "TreeView1");
        QCOMPARE(PolozkySeznamu(strom), ocekavane);
        QCOMPARE(strom->selectionModel()->selectedRows(), QModelIndexList{strom->model()->index(0, 0)});
        QCOMPARE(Prvek<QLabel>(&okno, "La_VybranaPolozka")->text(), ocekavane.front());

        auto* prehrat = Prvek<QAction>(&okno, "Akce_Prehrat");
        QVERIFY(prehrat->isEnabled());
        QVERIFY(Prvek<QPushButton>(&okno, "Tl_Prehrat")->isEnabled());
        QCOMPARE(QApplication::focusWidget(), Prvek<QPushButton>(&okno, "Tl_Prehrat"));
        for (const char* dalsi : {"Tl_Konec", "TreeView1", "Ed_NazevProgramu", "LB_Program", "Tl_Prehrat"}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), Prvek<QWidget>(&okno, dalsi));
        }

        strom->setCurrentIndex(strom->model()->index(2, 0));
        QCOMPARE(Prvek<QLabel>(&okno, "La_VybranaPolozka")->text(), ocekavane[2]);
    }

    // F2 renames the song: its files, the entry, the label and the song played last follow; the song then
    // plays under its new name. Esc leaves everything; a name that cannot be given says why.
    void prejmenovani_data() {
        QTest::addColumn<QString>("nove");
        QTest::addColumn<int>("klavesa");
        QTest::addColumn<QString>("zprava");     // %1 the song folder
        QTest::addColumn<QStringList>("seznam"); // the list afterwards, in its order
        QTest::newRow("Enter") << "Šumava live" << int(Qt::Key_Return) << ""
                               << QStringList{"Kometa", "Šumava live"};
        QTest::newRow("Enter, a name that goes first")
            << "Alfa" << int(Qt::Key_Return) << "" << QStringList{"Alfa", "Kometa"};
        QTest::newRow("Esc") << "Šumava live" << int(Qt::Key_Escape) << "" << QStringList{"Kometa", "Šumava"};
        QTest::newRow("a song of that name") << "Kometa" << int(Qt::Key_Return)
                                             << "Skladbu nelze přejmenovat: soubor %1Kometa.mp3 už existuje."
                                             << QStringList{"Kometa", "Šumava"};
        QTest::newRow("a slash") << "AC/DC" << int(Qt::Key_Return)
                                 << "Název skladby nesmí obsahovat znak „/“."
                                 << QStringList{"Kometa", "Šumava"};
    }
    void prejmenovani() {
        QFETCH(QString, nove);
        QFETCH(int, klavesa);
        QFETCH(QString, zprava);
        QFETCH(QStringList, seznam);
        Skladby({"Šumava", "Kometa"});
        const QString ladeni = m_program->filePath(QStringLiteral("Kalvora-ladeni.json"));
        TPametLadeni(ladeni).Nastavit(QStringLiteral("Šumava"), {2, 90});
        const QString texty = Hudba() + QStringLiteral("texty/");
        ZapsatSoubor(texty + QStringLiteral("Šumava.txt"), "Šumava, Šumava\r\n");
        Otevrit("[Nastaveni]\r\nZdrojMP3=" + Hudba().toUtf8() + "\r\nZdrojTXT=" + texty.toUtf8() +
                "\r\nPosledniSkladba=Šumava\r\n");
        QCOMPARE(Vybrana(), QStringLiteral("Šumava"));
        TZaviracBoxu boxy;
        Strom()->setFocus();
        QTest::keyClick(Strom(), Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor && Upravuje());
        // Typed over the selected name; Czech letters do not go through QTest's keys.
        QCOMPARE(editor->selectedText(), QStringLiteral("Šumava"));
        editor->insert(nove);
        QTest::keyClick(editor, Qt::Key(klavesa));
        QTRY_VERIFY(!Upravuje());
        const bool prejmenovano = klavesa == Qt::Key_Return && zprava.isEmpty();
        if (!zprava.isEmpty())
            QTRY_COMPARE(boxy.texty, QStringList{zprava.arg(Hudba())});
        QTest::qWait(50);
        const QString jmeno = prejmenovano ? nove : QStringLiteral("Šumava");
        QCOMPARE(PolozkySeznamu(Strom()), seznam);
        QCOMPARE(Vybrana(), jmeno);
        QCOMPARE(Strom()->selectionModel()->selectedRows().value(0).data().toString(), jmeno);
        QStringList soubory = seznam;
        for (QString& soubor : soubory)
            soubor += QStringLiteral(".mp3");
        soubory.sort();
        QCOMPARE(QDir(Hudba()).entryList(QDir::Files, QDir::Name), soubory);
        QCOMPARE(QDir(texty).entryList(QDir::Files), QStringList{jmeno + ".txt"});
        QCOMPARE(NacistPosledniSkladbu(TIniSoubor(Ini())), jmeno);
        if (zprava.isEmpty())
            QCOMPARE(boxy.texty, QStringList());

        // The song plays under the name it has, its lyrics with it.
        QString text;
        QVERIFY(VDialogu(Prvek<QAction>(m_okno.get(), "Akce_Prehrat"), "Prehravac", [&](QDialog* prehravac) {
            QTRY_COMPARE(prehravac->windowTitle(), jmeno);
            QTRY_VERIFY(Prvek<QLabel>(prehravac, "La_Delka")->text() != QLatin1String("La_Delka"));
            // The lyrics are read off the window's thread and come a moment after.
            QTRY_VERIFY(!Prvek<QPlainTextEdit>(prehravac, "Memo1")->toPlainText().isEmpty());
            text = Prvek<QPlainTextEdit>(prehravac, "Memo1")->toPlainText();
            prehravac->reject();
        }));
        QCOMPARE(text, QStringLiteral("Šumava, Šumava\n"));
        QCOMPARE(boxy.texty.size(), zprava.isEmpty() ? 0 : 1);
        // The key and tempo kept for the song follow its name.
        m_okno.reset();
        const TPametLadeni pamet(ladeni);
        QCOMPARE(pamet.Ladeni(jmeno), (TLadeni{2, 90}));
        if (prejmenovano)
            QVERIFY(pamet.Ladeni(QStringLiteral("Šumava")).JePuvodni());
    }

    // The key and tempo kept for a song show dimmed at its row's right end, the name left as it is; a
    // change in the player shows once it closes.
    void ladeniVSeznamu() {
        Skladby({"Šumava", "Kometa"});
        TPametLadeni(m_program->filePath(QStringLiteral("Kalvora-ladeni.json")))
            .Nastavit(QStringLiteral("Šumava"), {-2, 90});
        Otevrit("[Nastaveni]\r\nZdrojMP3=" + Hudba().toUtf8() + "\r\nPosledniSkladba=Kometa\r\n");
        auto* strom = qobject_cast<TStromSkladeb*>(Strom());
        QVERIFY(strom);
        QCOMPARE(PolozkySeznamu(strom), (QStringList{"Kometa", "Šumava"}));
        QCOMPARE(strom->Poznamka(Radek(0)), QString());
        QCOMPARE(strom->Poznamka(Radek(1)), QStringLiteral("\u22122 · 90 %"));
        QCOMPARE(Radek(1).data().toString(), QStringLiteral("Šumava"));
        // Drawn: ink at the right end of Šumava's row, none at Kometa's.
        const auto inkoustVpravo = [strom](int radek) {
            const QRect oblast = strom->visualRect(strom->model()->index(radek, 0));
            const QImage obraz = strom->viewport()->grab(oblast).toImage();
            const QRgb pozadi = obraz.pixel(obraz.width() - 1, 0);
            int inkoustu = 0;
            for (int y = 0; y < obraz.height(); ++y)
                for (int x = obraz.width() * 3 / 4; x < obraz.width(); ++x)
                    inkoustu += obraz.pixel(x, y) != pozadi;
            return inkoustu;
        };
        QCOMPARE(inkoustVpravo(0), 0);
        QVERIFY(inkoustVpravo(1) > 20);
        QCOMPARE(Vybrana(), QStringLiteral("Kometa"));
        // Kometa a semitone up in the player: beside its name once the player has closed.
        QVERIFY(VDialogu(Prvek<QAction>(m_okno.get(), "Akce_Prehrat"), "Prehravac", [&](QDialog* prehravac) {
            QTRY_COMPARE(prehravac->windowTitle(), QStringLiteral("Kometa"));
            QTRY_VERIFY(Prvek<QLabel>(prehravac, "La_Delka")->text() != QLatin1String("La_Delka"));
            // The player's keys are its window's: it is made the active one, as on a desktop.
            QApplication::setActiveWindow(prehravac);
            QVERIFY(QTest::qWaitForWindowActive(prehravac));
            QTest::keyClick(Prvek<QWidget>(prehravac, "Tl_Stop"), Qt::Key_Up, Qt::ControlModifier);
            QTRY_COMPARE(Prvek<QLabel>(prehravac, "La_Ladeni")->text(), QStringLiteral("Tónina +1"));
            prehravac->reject();
        }));
        QCOMPARE(strom->Poznamka(Radek(0)), QStringLiteral("+1"));
        QTRY_VERIFY(inkoustVpravo(0) > 20);
    }

    // A long name is drawn cut with "…" within the label, and its tool tip shows it whole; the label
    // still holds the whole name, which Play takes.
    void dlouhyNazev() {
        const QString dlouhy =
            QStringLiteral("Příliš dlouhý název písně, který se do okna nevejde celý, ani když je široké");
        Skladby({dlouhy, QStringLiteral("Kometa")});
        Otevrit();
        auto* popisek = Prvek<TZkracenyPopisek>(m_okno.get(), "La_VybranaPolozka");
        const auto bublina = [&] {
            QHelpEvent udalost(QEvent::ToolTip, QPoint(5, 5), popisek->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(popisek, &udalost);
            return QToolTip::isVisible() ? QToolTip::text() : QString();
        };
        Vybrat(QStringLiteral("Kometa"));
        QCOMPARE(popisek->ZobrazenyText(), QStringLiteral("Kometa"));
        QCOMPARE(bublina(), QString());
        Vybrat(dlouhy);
        const QString zobrazeny = popisek->ZobrazenyText();
        QVERIFY2(zobrazeny.endsWith(u'…') && zobrazeny.size() > 10, qPrintable(zobrazeny));
        QVERIFY(dlouhy.startsWith(zobrazeny.chopped(1)));
        // Cut after a whole word, its comma left out.
        const QChar dalsi = dlouhy.at(zobrazeny.size() - 1);
        QVERIFY2(dalsi == u' ' || dalsi == u',', qPrintable(zobrazeny));
        QVERIFY(!zobrazeny.chopped(1).endsWith(u',') && !zobrazeny.chopped(1).endsWith(u' '));
        QVERIFY(popisek->fontMetrics().horizontalAdvance(zobrazeny) <= popisek->contentsRect().width());
        QVERIFY(popisek->x() + popisek->width() <= Prvek<QWidget>(m_okno.get(), "Tl_Konec")->x());
        QCOMPARE(bublina(), dlouhy);
        // A wider window shows more of it.
        m_okno->resize(m_okno->width() + 300, m_okno->height());
        QTRY_VERIFY(popisek->ZobrazenyText().size() > zobrazeny.size());
        QCOMPARE(Prehrat([&] { Prvek<QAction>(m_okno.get(), "Akce_Prehrat")->trigger(); }), dlouhy);
    }

    void rozlozeniOkna() {
        QTemporaryDir program;
        THlavni okno(program.path() + u'/');
        okno.show();
        QVERIFY(QTest::qWaitForWindowExposed(&okno));
        const int menu = okno.menuBar()->height();
        QCOMPARE(okno.centralWidget()->size(), QSize(484, 491));
        QCOMPARE(okno.minimumSize(), QSize(484, 491 + menu));
        QCOMPARE(Prvek<QPushButton>(&okno, "Tl_Prehrat")->geometry(), QRect(8, 8, 75, 25));
        QCOMPARE(Prvek<QPushButton>(&okno, "Tl_Konec")->geometry(), QRect(400, 8, 75, 25));
        QCOMPARE(Prvek<QWidget>(&okno, "Panel1")->height(), 41);
        QCOMPARE(Prvek<QLabel>(&okno, "La_VybranaPolozka")->pos(), QPoint(96, 16));
        // The Exit button keeps to the right edge.
        okno.resize(700, okno.height());
        QTRY_COMPARE(Prvek<QPushButton>(&okno, "Tl_Konec")->x(), 616);

        // Play is disabled here, so Tab from the list goes round to Exit.
        QVERIFY(QTest::qWaitForWindowActive(&okno));
        Prvek<QPushButton>(&okno, "Tl_Konec")->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), Prvek<QTreeView>(&okno, "TreeView1"));
        // Then the setlist's name and list.
        for (const char* dalsi : {"Ed_NazevProgramu", "LB_Program", "Tl_Konec"}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), Prvek<QWidget>(&okno, dalsi));
        }
    }

    void nabidky_data() {
        QTest::addColumn<QString>("nabidka");
        QTest::addColumn<QString>("titulek");
        QTest::addColumn<QStringList>("polozky");
        QTest::newRow("Soubor") << "HMenu_Soubor"
                                << "Soubor"
                                << QStringList{"Akce_Prehrat",
                                               "Akce_ObnovitSeznam",
                                               "N3",
                                               "Akce_PridatDoProgramu",
                                               "Akce_PrehratProgram",
                                               "Akce_OtevritProgram",
                                               "Akce_UlozitProgramJako",
                                               "Akce_VolbyProgramu",
                                               "N2",
                                               "Akce_Konec"};
        QTest::newRow("Nástroje") << "HMenu_Nastroje"
                                  << "Nástroje"
                                  << QStringList{
                                         "Akce_Nastaveni",   "Akce_NastaveniFontu", "N1",
                                         "Akce_ZobrazitMP3", "Akce_ZobrazitTXT",    "Akce_EditaceTXT"};
        QTest::newRow("Nápověda") << "HMenu_Help"
                                  << "Nápověda" << QStringList{"Akce_DomovskaStranka", "Akce_OProgramu"};
    }
    void nabidky() {
        QFETCH(QString, nabidka);
        QFETCH(QString, titulek);
        QFETCH(QStringList, polozky);
        QTemporaryDir program;
        THlavni okno(program.path() + u'/');
        auto* menu = okno.findChild<QMenu*>(nabidka);
        QVERIFY(menu);
        QCOMPARE(BezMnemotechniky(menu->title()), titulek);
        QStringList jmena;
        for (const QAction* akce : menu->actions())
            jmena.append(akce->objectName());
        QCOMPARE(jmena, polozky);
        for (const QAction* akce : menu->actions())
            QCOMPARE(akce->isSeparator(), akce->objectName().startsWith(u'N'));
    }

    // Alt and the underlined letter open a menu, the letters of a menu's items differ, F10 opens the
    // first menu; the buttons keep their captions without a letter of their own.
    void mnemotechnika() {
        QTemporaryDir program;
        THlavni okno(program.path() + u'/');
        okno.show();
        QVERIFY(QTest::qWaitForWindowActive(&okno));
        const QList<std::pair<const char*, QKeySequence>> nabidky{
            {"HMenu_Soubor", QKeySequence(Qt::ALT | Qt::Key_S)},
            {"HMenu_Nastroje", QKeySequence(Qt::ALT | Qt::Key_N)},
            {"HMenu_Help", QKeySequence(Qt::ALT | Qt::Key_P)},
        };
        for (const auto& [jmeno, klavesa] : nabidky) {
            auto* menu = Prvek<QMenu>(&okno, jmeno);
            QCOMPARE(QKeySequence::mnemonic(menu->title()), klavesa);
            QSet<QKeySequence> pismena;
            for (const QAction* akce : menu->actions()) {
                if (akce->isSeparator())
                    continue;
                const QKeySequence pismeno = QKeySequence::mnemonic(akce->text());
                QVERIFY2(!pismeno.isEmpty(), qPrintable(akce->text()));
                QVERIFY2(!pismena.contains(pismeno), qPrintable(akce->text()));
                pismena.insert(pismeno);
            }
            QTest::keyClick(&okno, Qt::Key(klavesa[0].key()), Qt::AltModifier);
            QTRY_COMPARE(QApplication::activePopupWidget(), menu);
            QTest::keyClick(menu, Qt::Key_Escape);
            QTRY_VERIFY(!QApplication::activePopupWidget());
        }
        Prvek<QPushButton>(&okno, "Tl_Konec")->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
        QTRY_COMPARE(QApplication::activePopupWidget(), Prvek<QMenu>(&okno, "HMenu_Soubor"));
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        QCOMPARE(Prvek<QPushButton>(&okno, "Tl_Prehrat")->text(), QStringLiteral("Přehrát"));
        QCOMPARE(Prvek<QPushButton>(&okno, "Tl_Konec")->text(), QStringLiteral("Konec"));
    }

    void akce_data() {
        QTest::addColumn<QString>("akce");
        QTest::addColumn<QString>("titulek");
        QTest::addColumn<QString>("napoveda");
        QTest::addColumn<QKeySequence>("zkratka");
        QTest::newRow("1") << "Akce_Nastaveni"
                           << "Nastavení"
                           << "Nastavení prostředí aplikace" << QKeySequence();
        QTest::newRow("2") << "Akce_NastaveniFontu"
                           << "Nastavení písma"
                           << "Nastavení písma" << QKeySequence();
        QTest::newRow("3") << "Akce_Prehrat"
                           << "Přehrát"
                           << "Spustit přehrávání skladby" << QKeySequence(Qt::Key_F5);
        QTest::newRow("4") << "Akce_Konec"
                           << "Konec"
                           << "Ukončení aplikace" << QKeySequence();
        QTest::newRow("5") << "Akce_DomovskaStranka"
                           << "Domovská stránka"
                           << "Domovská stránka" << QKeySequence(Qt::Key_F1);
        QTest::newRow("6") << "Akce_OProgramu"
                           << "O programu"
                           << "Informace o programu" << QKeySequence();
        QTest::newRow("7") << "Akce_ZobrazitMP3"
                           << "Zobrazit adresar MP3"
                           << "Zobrazit adresar MP3 v Průzkumníku" << QKeySequence();
        QTest::newRow("8") << "Akce_ZobrazitTXT"
                           << "Zobrazit adresar TXT"
                           << "Zobrazit adresar TXT v Průzkumníku" << QKeySequence();
        QTest::newRow("9") << "Akce_EditaceTXT"
                           << "Editace textu pro aktuální skladbu"
                           << "Editace textu pro aktuální skladbu" << QKeySequence(Qt::Key_F4);
        QTest::newRow("10") << "Akce_ObnovitSeznam"
                            << "Obnovit seznam"
                            << "Znovu načíst skladby ze složky MP3" << QKeySequence(Qt::CTRL | Qt::Key_R);
    }
    void akce() {
        QFETCH(QString, akce);
        QFETCH(QString, titulek);
        QFETCH(QString, napoveda);
        QFETCH(QKeySequence, zkratka);
        QTemporaryDir program;
        THlavni okno(program.path() + u'/');
        const auto* a = okno.findChild<QAction*>(akce);
        QVERIFY(a);
        QCOMPARE(BezMnemotechniky(a->text()), titulek);
        QCOMPARE(a->toolTip(), napoveda);
        QCOMPARE(a->shortcut(), zkratka);
        QVERIFY(okno.actions().contains(const_cast<QAction*>(a)));
    }

    // A newer fill ends the reading of a large folder that is still going on: the list holds only the
    // newer folder, also once whatever the older reading left has come in.
    void noveNaplneniUkonciStare() {
        QTemporaryDir program, mala;
        for (const char* jmeno : {"b1.mp3", "b2.mp3", "b3.mp3"})
            ZapsatSoubor(mala.filePath(QString::fromLatin1(jmeno)), "x");
        THlavni okno(program.path() + u'/');
        okno.show();
        okno.INI().ZdrojMP3 = m_velka.path() + u'/';
        okno.NaplnitSeznam();
        okno.INI().ZdrojMP3 = mala.path() + u'/';
        okno.NaplnitSeznam();
        const auto* strom = Prvek<TStromSkladeb>(&okno, "TreeView1");
        QCOMPARE(PolozkySeznamu(strom), (QStringList{"b1", "b2", "b3"}));
        QTest::qWait(100);
        QCOMPARE(PolozkySeznamu(strom), (QStringList{"b1", "b2", "b3"}));
        QCOMPARE(Prvek<QLabel>(&okno, "La_VybranaPolozka")->text(), QStringLiteral("b1"));
        QVERIFY(!strom->Napoveda().startsWith(QStringLiteral("Načítám")));
    }

    // Closing the window while a large folder is read ends the reading: no list comes in after.
    void zavreniBehemNaplneni() {
        QTemporaryDir program;
        THlavni okno(program.path() + u'/');
        okno.show();
        okno.INI().ZdrojMP3 = m_velka.path() + u'/';
        okno.NaplnitSeznam();
        const auto* strom = Prvek<TStromSkladeb>(&okno, "TreeView1");
        const bool jizCely = strom->model()->rowCount() == PocetVelke;
        okno.close();
        QTest::qWait(100);
        QVERIFY(!okno.isVisible());
        QCOMPARE(strom->model()->rowCount(), jizCely ? PocetVelke : 0);
    }

    // A large folder: the window need not wait for it. Until the list is read the list says so; then
    // the whole list comes in, in order, the song played last selected, and the song of the command
    // line plays once it is listed.
    void velkaSlozkaCela() {
        QTemporaryDir program;
        const QString posledni = JmenaVelke(PocetVelke).at(PocetVelke - 7);
        ZapsatSoubor(program.filePath(QStringLiteral("Kalvora.ini")),
                     "[Nastaveni]\r\nZdrojMP3=" + m_velka.path().toUtf8() +
                         "/\r\nPosledniSkladba=" + posledni.toUtf8() + "\r\n");
        THlavni okno(program.path() + u'/');
        const auto* strom = Prvek<TStromSkladeb>(&okno, "TreeView1");
        if (strom->model()->rowCount() == 0) {
            QCOMPARE(strom->Napoveda(),
                     QStringLiteral("Načítám skladby ze složky „%1“…").arg(m_velka.path()));
            QVERIFY(!okno.findChild<QAction*>(QStringLiteral("Akce_Prehrat"))->isEnabled());
        }
        QTRY_COMPARE_WITH_TIMEOUT(strom->model()->rowCount(), PocetVelke, 60000);
        QCOMPARE(PolozkySeznamu(strom), JmenaVelke(PocetVelke));
        QCOMPARE(Prvek<QLabel>(&okno, "La_VybranaPolozka")->text(), posledni);
        QVERIFY(okno.findChild<QAction*>(QStringLiteral("Akce_Prehrat"))->isEnabled());
    }
    // A double-click on the song already selected plays it, and nothing else: no edit starts later.
    void dvojklikJenPrehraje() {
        Skladby({"Kometa", "Zima"});
        Otevrit();
        // As the window system gives it: press, release, a second press that is the double-click, release.
        const QPoint bod = Strom()->viewport()->mapTo(m_okno.get(), Strom()->visualRect(Radek(0)).center());
        const QString prehrano =
            Prehrat([&] { QTest::mouseDClick(m_okno->windowHandle(), Qt::LeftButton, {}, bod); });
        QCOMPARE(prehrano, QStringLiteral("Kometa"));
        QTest::qWait(2 * QApplication::doubleClickInterval());
        QVERIFY(!Upravuje());
        QTest::keyClick(Strom(), Qt::Key_Space);
        QCOMPARE(Radek(0).data().toString(), QStringLiteral("Kometa"));
    }

    // A slow second click on the selected entry edits it in place; a click on another entry selects it.
    void pomalyKlikUpravi_data() {
        QTest::addColumn<int>("radek");
        QTest::addColumn<bool>("upravi");
        QTest::newRow("selected entry") << 0 << true;
        QTest::newRow("another entry") << 1 << false;
    }
    void pomalyKlikUpravi() {
        QFETCH(int, radek);
        QFETCH(bool, upravi);
        Skladby({"Kometa", "Zima"});
        Otevrit();
        QTest::mouseClick(Strom()->viewport(), Qt::LeftButton, {},
                          Strom()->visualRect(Radek(radek)).center());
        QCOMPARE(Vybrana(), Radek(radek).data().toString());
        if (upravi) {
            QTRY_VERIFY(Upravuje());
            return;
        }
        QTest::qWait(2 * QApplication::doubleClickInterval());
        QVERIFY(!Upravuje());
    }

    // Nothing the user does in the list leaves it without a selected song.
    void vyberZustava_data() {
        QTest::addColumn<QString>("jak");
        QTest::newRow("click below the last entry") << "empty";
        QTest::newRow("Ctrl+click on the selected entry") << "ctrl";
        QTest::newRow("Ctrl+Space") << "space";
    }
    void vyberZustava() {
        QFETCH(QString, jak);
        Skladby({"Kometa", "Zima"});
        Otevrit();
        Vybrat(QStringLiteral("Zima"));
        QTreeView* strom = Strom();
        strom->setFocus();
        if (jak == QLatin1String("empty"))
            QTest::mouseClick(strom->viewport(), Qt::LeftButton, {},
                              QPoint(20, strom->visualRect(Radek(1)).bottom() + 40));
        else if (jak == QLatin1String("ctrl"))
            QTest::mouseClick(strom->viewport(), Qt::LeftButton, Qt::ControlModifier,
                              strom->visualRect(Radek(1)).center());
        else
            QTest::keyClick(strom, Qt::Key_Space, Qt::ControlModifier);
        QCOMPARE(strom->selectionModel()->selectedRows(), QModelIndexList{Radek(1)});
        QCOMPARE(Vybrana(), QStringLiteral("Zima"));
        QCOMPARE(Prehrat([] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5); }),
                 QStringLiteral("Zima"));
    }

    // Folders written by hand without their trailing delimiter: the list, the player's song and lyrics;
    // the settings file keeps what was written.
    void slozkyBezOddelovace() {
        Skladby({"Kometa"});
        QTemporaryDir texty;
        ZapsatSoubor(texty.filePath(QStringLiteral("Kometa.txt")), "Letí, letí kometa\r\n");
        const QByteArray nastaveni = "[Nastaveni]\r\nZdrojMP3=" + m_hudba->path().toUtf8() +
                                     "\r\nZdrojTXT=" + texty.path().toUtf8() + "\r\n";
        Otevrit(nastaveni);
        QCOMPARE(PolozkySeznamu(Strom()), QStringList{"Kometa"});
        TZaviracBoxu boxy;
        QString text;
        QVERIFY(VDialogu(Prvek<QAction>(m_okno.get(), "Akce_Prehrat"), "Prehravac", [&](QDialog* prehravac) {
            QTRY_COMPARE(prehravac->windowTitle(), QStringLiteral("Kometa"));
            QTRY_VERIFY(Prvek<QLabel>(prehravac, "La_Delka")->text() != QLatin1String("La_Delka"));
            // The lyrics are read off the window's thread and come a moment later.
            QTRY_VERIFY(!Prvek<QPlainTextEdit>(prehravac, "Memo1")->toPlainText().isEmpty());
            text = Prvek<QPlainTextEdit>(prehravac, "Memo1")->toPlainText();
            prehravac->reject();
        }));
        QCOMPARE(text, QStringLiteral("Letí, letí kometa\n"));
        QCOMPARE(boxy.texty, QStringList());
        QCOMPARE(m_okno->INI().ZdrojMP3, m_hudba->path());
        const QByteArray ulozene = PrecistSoubor(Ini());
        QVERIFY(ulozene.startsWith(nastaveni));
    }

    // Typing filters the list; Up and Down move among the matches; Esc shows everything again and keeps
    // the song.
    void psaniFiltruje() {
        Skladby({"Žluťoučký kůň", "Kůň a vůz", "Ó, Zlatá Praho", "Píseň 2"});
        Otevrit();
        QVERIFY(!Filtr()->isVisible());
        Strom()->setFocus();
        Napsat(QStringLiteral("kun"));
        QVERIFY(Filtr()->isVisible());
        QCOMPARE(Filtr()->text(), QStringLiteral("kun"));
        QCOMPARE(PolozkySeznamu(Strom()), (QStringList{"Kůň a vůz", "Žluťoučký kůň"}));
        QCOMPARE(Vybrana(), QStringLiteral("Kůň a vůz"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(Vybrana(), QStringLiteral("Žluťoučký kůň"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QCOMPARE(Vybrana(), QStringLiteral("Kůň a vůz"));
        Napsat(QStringLiteral(" zlu"));
        QCOMPARE(PolozkySeznamu(Strom()), QStringList{"Žluťoučký kůň"});
        QCOMPARE(Vybrana(), QStringLiteral("Žluťoučký kůň"));
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        QCOMPARE(Filtr()->text(), QStringLiteral("kun"));
        QCOMPARE(PolozkySeznamu(Strom()), (QStringList{"Kůň a vůz", "Žluťoučký kůň"}));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!Filtr()->isVisible());
        QCOMPARE(PolozkySeznamu(Strom()).size(), 4);
        QCOMPARE(Vybrana(), QStringLiteral("Žluťoučký kůň"));
        QCOMPARE(Strom()->selectionModel()->selectedRows().value(0).data().toString(),
                 QStringLiteral("Žluťoučký kůň"));
        QCOMPARE(QApplication::focusWidget(), Strom());
    }

    // Typing finds songs wherever the focus is in the window: on either button as in the list.
    void psaniZTlacitek_data() {
        QTest::addColumn<QString>("tlacitko");
        QTest::newRow("Play, as at start") << "Tl_Prehrat";
        QTest::newRow("Exit") << "Tl_Konec";
    }
    void psaniZTlacitek() {
        QFETCH(QString, tlacitko);
        Skladby({"Žluťoučký kůň", "Kůň a vůz", "Časy se mění"});
        Otevrit();
        QCOMPARE(QApplication::focusWidget(), Prvek<QPushButton>(m_okno.get(), "Tl_Prehrat"));
        Prvek<QPushButton>(m_okno.get(), tlacitko.toLatin1())->setFocus();
        Napsat(QStringLiteral("cas"));
        QVERIFY(Filtr()->isVisible());
        QCOMPARE(Filtr()->text(), QStringLiteral("cas"));
        QCOMPARE(QApplication::focusWidget(), Filtr());
        QCOMPARE(PolozkySeznamu(Strom()), QStringList{"Časy se mění"});
        QCOMPARE(Vybrana(), QStringLiteral("Časy se mění"));
        // Space on a button still presses it; keys with Ctrl or Alt are no typing.
        Prvek<QPushButton>(m_okno.get(), tlacitko.toLatin1())->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(Filtr()->text(), QStringLiteral("cas"));
    }

    // After the player closes, the filter's text is selected: what is typed next is a new search.
    void poPrehraniNoveHledani() {
        Skladby({"Řekni, kde ty kytky jsou", "Šumava", "Kometa"});
        Otevrit();
        Napsat(QStringLiteral("rekni"));
        QCOMPARE(Prehrat([&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }),
                 QStringLiteral("Řekni, kde ty kytky jsou"));
        Aktivovat();
        QCOMPARE(Filtr()->selectedText(), QStringLiteral("rekni"));
        Napsat(QStringLiteral("sum"));
        QCOMPARE(Filtr()->text(), QStringLiteral("sum"));
        QCOMPARE(PolozkySeznamu(Strom()), QStringList{"Šumava"});
        // Also when the list had the focus.
        Strom()->setFocus();
        QCOMPARE(Prehrat([&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5); }),
                 QStringLiteral("Šumava"));
        Aktivovat();
        QCOMPARE(QApplication::focusWidget(), Filtr());
        QCOMPARE(Filtr()->selectedText(), QStringLiteral("sum"));
        Napsat(QStringLiteral("kom"));
        QCOMPARE(Filtr()->text(), QStringLiteral("kom"));
        QCOMPARE(Vybrana(), QStringLiteral("Kometa"));
    }

    // Enter plays the song selected, in the filter field and in the list, as F5 does.
    void enterPrehraje_data() {
        QTest::addColumn<QString>("filtr");
        QTest::addColumn<int>("klavesa");
        QTest::addColumn<QString>("skladba");
        QTest::newRow("Enter in the filter") << "praho" << int(Qt::Key_Return) << "Ó, Zlatá Praho";
        QTest::newRow("keypad Enter in the filter") << "kun" << int(Qt::Key_Enter) << "Kůň a vůz";
        QTest::newRow("Enter in the list") << "" << int(Qt::Key_Return) << "Kůň a vůz";
        QTest::newRow("keypad Enter in the list") << "" << int(Qt::Key_Enter) << "Kůň a vůz";
    }
    void enterPrehraje() {
        QFETCH(QString, filtr);
        QFETCH(int, klavesa);
        QFETCH(QString, skladba);
        Skladby({"Žluťoučký kůň", "Kůň a vůz", "Ó, Zlatá Praho"});
        Otevrit();
        Strom()->setFocus();
        Napsat(filtr);
        const auto modifikator = klavesa == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
        QCOMPARE(
            Prehrat([&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key(klavesa), modifikator); }),
            skladba);
        QCOMPARE(Filtr()->text(), filtr);
    }

    // A filter that matches nothing: an empty list, the warning colour, no song, no Play.
    void nicNevyhovuje() {
        Skladby({"Kometa", "Zima"});
        Otevrit();
        const QColor bezne = Filtr()->palette().color(QPalette::Base);
        Strom()->setFocus();
        Napsat(QStringLiteral("kox"));
        QCOMPARE(Strom()->model()->rowCount(), 0);
        QVERIFY(Filtr()->palette().color(QPalette::Base) != bezne);
        QCOMPARE(Vybrana(), QString());
        auto* prehrat = Prvek<QAction>(m_okno.get(), "Akce_Prehrat");
        QVERIFY(!prehrat->isEnabled());
        QVERIFY(!Prvek<QPushButton>(m_okno.get(), "Tl_Prehrat")->isEnabled());
        QSignalSpy spusteno(prehrat, &QAction::triggered);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
        QCOMPARE(spusteno.count(), 0);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        QCOMPARE(PolozkySeznamu(Strom()), QStringList{"Kometa"});
        QCOMPARE(Filtr()->palette().color(QPalette::Base), bezne);
        QCOMPARE(Vybrana(), QStringLiteral("Kometa"));
        QVERIFY(prehrat->isEnabled());
    }

    // Play remembers the song; the next start, and a new MP3 folder, select it when it is there.
    void posledniSkladba() {
        Skladby({"Alfa", "Beta", "Gama"});
        Otevrit();
        Vybrat(QStringLiteral("Beta"));
        QCOMPARE(Prehrat([&] { Prvek<QAction>(m_okno.get(), "Akce_Prehrat")->trigger(); }),
                 QStringLiteral("Beta"));
        QCOMPARE(NacistPosledniSkladbu(TIniSoubor(Ini())), QStringLiteral("Beta"));
        Otevrit();
        QCOMPARE(Vybrana(), QStringLiteral("Beta"));

        QTemporaryDir jina;
        for (const char* jmeno : {"Alfa", "Beta"})
            ZapsatSoubor(jina.filePath(QString::fromLatin1(jmeno) + QStringLiteral(".mp3")), "x");
        m_okno->INI().ZdrojMP3 = jina.path() + u'/';
        m_okno->NaplnitSeznam();
        QCOMPARE(Vybrana(), QStringLiteral("Beta"));

        QVERIFY(QFile::remove(Hudba() + QStringLiteral("Beta.mp3")));
        Otevrit();
        QCOMPARE(Vybrana(), QStringLiteral("Alfa"));
    }

    // A settings file that cannot be written does not keep the song from playing, and says nothing.
    void posledniSkladbaBezZapisu() {
        Skladby({"Kometa"});
        Otevrit();
        const QByteArray puvodni = PrecistSoubor(Ini());
        QFile::setPermissions(Ini(), QFile::ReadOwner);
        TZaviracBoxu boxy;
        QCOMPARE(Prehrat([&] { QTest::keyClick(m_okno.get(), Qt::Key_F5); }), QStringLiteral("Kometa"));
        QCOMPARE(boxy.texty, QStringList());
        QCOMPARE(PrecistSoubor(Ini()), puvodni);
        QFile::setPermissions(Ini(), QFile::ReadOwner | QFile::WriteOwner);
    }

    // A file name with a line break cannot make lines of its own in the settings file.
    void posledniSkladbaSeZalomenim() {
        const QString jmeno = QStringLiteral("Kometa\n[Pismo]\nJmeno=Podvrh");
        Skladby({jmeno});
        Otevrit();
        QCOMPARE(Prehrat([&] { QTest::keyClick(m_okno.get(), Qt::Key_F5); }), jmeno);
        const TIniSoubor soubor(Ini());
        QCOMPARE(NacistPosledniSkladbu(soubor), QString());
        QCOMPARE(NacistPismo(soubor).Jmeno, TPismo{}.Jmeno);
    }

    // A song given on the command line (a file manager's "Open with") plays at once, through the sound
    // output; its folder is the song folder of this run only, and nothing of it is stored.
    void skladbaZPrikazoveRadky_data() {
        QTest::addColumn<QByteArray>("nastaveni"); // %1 another song folder
        QTest::newRow("first start") << QByteArray();
        QTest::newRow("another folder set")
            << QByteArray("[Nastaveni]\r\nZdrojMP3=%1\r\nPosledniSkladba=Zima\r\n");
    }
    void skladbaZPrikazoveRadky() {
        QFETCH(QByteArray, nastaveni);
        Skladby({"Šumava", "Kometa"});
        QTemporaryDir jina;
        ZapsatSoubor(jina.filePath(QStringLiteral("Zima.mp3")), "x");
        nastaveni.replace("%1", jina.path().toUtf8() + '/');
        if (!nastaveni.isEmpty())
            ZapsatSoubor(Ini(), nastaveni);
        // As the program reads its command line: a path relative to the current folder.
        const QString puvodni = QDir::currentPath();
        QVERIFY(QDir::setCurrent(m_hudba->path()));
        const TPrikazovaRadka prikaz = OveritSkladbu(
            RozebratPrikazovouRadku({QStringLiteral("Šumava.mp3")}, QStringLiteral("kalvora"), {}).Skladba,
            QStringLiteral("kalvora"));
        QVERIFY(QDir::setCurrent(puvodni));
        QCOMPARE(int(prikaz.Co), int(TPrikazovaRadka::Druh::Spustit));

        QString skladba;
        qint64 pozice = -1;
        OdpovedetDialogu(
            [&](QWidget* okno) {
                auto* prehravac = qobject_cast<TPrehravac*>(okno);
                skladba = prehravac->windowTitle();
                QTRY_VERIFY(prehravac->Prehravani().Hraje());
                m_hodiny.Posunout(1500);
                QTRY_VERIFY(prehravac->Prehravani().Pozice() >= 1500);
                pozice = prehravac->Prehravani().Pozice();
                prehravac->reject();
            },
            JePrehravac);
        m_okno = std::make_unique<THlavni>(m_program->path() + u'/',
                                           TZavislosti{.TovarnaVystupu = m_hodiny.Tovarna()}, prikaz.Skladba);
        m_okno->show();
        QTRY_COMPARE(skladba, QStringLiteral("Šumava"));
        QTRY_COMPARE(pozice, 1500);
        QCOMPARE(PolozkySeznamu(Strom()), (QStringList{"Kometa", "Šumava"}));
        QCOMPARE(Vybrana(), QStringLiteral("Šumava"));
        QCOMPARE(m_okno->Slozky().ZdrojMP3, Hudba());
        QCOMPARE(m_okno->INI().ZdrojMP3, nastaveni.isEmpty() ? QString() : jina.path() + u'/');
        // Played again from the list, still from the song's folder; the settings stay as they were.
        Aktivovat();
        Vybrat(QStringLiteral("Kometa"));
        QCOMPARE(Prehrat([&] { QTest::keyClick(m_okno.get(), Qt::Key_F5); }), QStringLiteral("Kometa"));
        QCOMPARE(QFile::exists(Ini()), !nastaveni.isEmpty());
        QCOMPARE(PrecistSoubor(Ini()), nastaveni);
        // The next start without a song is the stored one.
        m_okno = std::make_unique<THlavni>(m_program->path() + u'/');
        QCOMPARE(PolozkySeznamu(Strom()), nastaveni.isEmpty() ? QStringList() : QStringList{"Zima"});
    }

    // The song of the command line in a folder too large to wait for plays once the list is read.
    void skladbaZPrikazoveRadkyVeVelkeSlozce() {
        Skladby({"Šumava"});
        for (int i = 0; i < 6000; ++i)
            ZapsatSoubor(Hudba() + QStringLiteral("p%1.mp3").arg(i), "");
        ZapsatSoubor(Ini(), "[Nastaveni]\r\n");
        QString skladba;
        OdpovedetDialogu(
            [&](QWidget* okno) {
                skladba = okno->windowTitle();
                qobject_cast<QDialog*>(okno)->reject();
            },
            JePrehravac);
        m_okno = std::make_unique<THlavni>(m_program->path() + u'/',
                                           TZavislosti{.TovarnaVystupu = m_hodiny.Tovarna()},
                                           Hudba() + QStringLiteral("Šumava.mp3"));
        m_okno->show();
        QTRY_COMPARE_WITH_TIMEOUT(skladba, QStringLiteral("Šumava"), 60000);
        QCOMPARE(Strom()->model()->rowCount(), 6001);
        QCOMPARE(Vybrana(), QStringLiteral("Šumava"));
    }

    // A hidden file is no song of the list: the window says why it does not play it.
    void skrytaSkladbaZPrikazoveRadky() {
        Skladby({"Kometa", ".Skrytá"});
        ZapsatSoubor(Ini(), "[Nastaveni]\r\n");
        TZaviracBoxu boxy;
        bool prehravac = false;
        OdpovedetDialogu(
            [&](QWidget* okno) {
                prehravac = true;
                qobject_cast<QDialog*>(okno)->reject();
            },
            JePrehravac);
        m_okno = std::make_unique<THlavni>(m_program->path() + u'/',
                                           TZavislosti{.TovarnaVystupu = m_hodiny.Tovarna()},
                                           Hudba() + QStringLiteral(".Skrytá.mp3"));
        m_okno->show();
        QTRY_COMPARE(boxy.texty, QStringList{QStringLiteral("Soubor %1.Skrytá.mp3 nelze přehrát: v seznamu "
                                                            "skladeb jeho složky není (skryté soubory se "
                                                            "mezi skladby nepočítají).")
                                                 .arg(Hudba())});
        QCOMPARE(PolozkySeznamu(Strom()), QStringList{"Kometa"});
        QVERIFY(!prehravac);
    }

    // Ctrl+R finds what was copied in since the start and keeps the selected song.
    // A song file whose name is no UTF-8 (Windows-1250 bytes, as an unzip of a Windows archive leaves
    // them) is left out of the list, and the window says so once, naming it: not again when the list is
    // filled anew, again when another such file turns up.
    void nazevMimoUtf8() {
        Skladby({"Pisen ascii"});
        const auto pridat = [&](const QByteArray& nazev) {
            QFile ton(Fixtura("ton-cbr.mp3"));
            QVERIFY(ton.open(QIODevice::ReadOnly));
            const QByteArray cesta = QFile::encodeName(Hudba()) + nazev;
            const int fd = ::open(cesta.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
            QVERIFY(fd >= 0);
            const QByteArray data = ton.readAll();
            QCOMPARE(::write(fd, data.constData(), size_t(data.size())), ssize_t(data.size()));
            ::close(fd);
        };
        pridat("P\xEDse\xF2 1250.mp3");
        TZaviracBoxu boxy;
        // The message comes over the window as it opens, so the window need not become active first.
        ZapsatSoubor(Ini(), "[Nastaveni]\r\nZdrojMP3=" + Hudba().toUtf8() + "\r\n");
        m_okno = std::make_unique<THlavni>(m_program->path() + u'/', TZavislosti{{}, m_hodiny.Tovarna()});
        m_okno->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_okno.get()));
        QCOMPARE(PolozkySeznamu(Strom()), QStringList{"Pisen ascii"});
        const QString zprava = QStringLiteral(
            "1 soubor MP3 není v seznamu skladeb, protože jeho název není v kódování UTF-8 (tak je nechává "
            "rozbalení archivu z Windows):\nPíseň 1250.mp3\nPřejmenujte ho, aby šel přehrát.");
        QTRY_COMPARE(boxy.texty, QStringList{zprava});
        Prvek<QAction>(m_okno.get(), "Akce_ObnovitSeznam")->trigger();
        QTest::qWait(50);
        QCOMPARE(boxy.texty, QStringList{zprava});
        pridat("\x8Aum\xE1k.mp3");
        Prvek<QAction>(m_okno.get(), "Akce_ObnovitSeznam")->trigger();
        QTRY_COMPARE(boxy.texty.size(), 2);
        QVERIFY2(boxy.texty[1].startsWith(QStringLiteral("2 soubory MP3 nejsou v seznamu skladeb")),
                 qPrintable(boxy.texty[1]));
        QVERIFY(boxy.texty[1].contains(QStringLiteral("\nŠumák.mp3")));
        QCOMPARE(PolozkySeznamu(Strom()), QStringList{"Pisen ascii"});
    }

    void obnovitSeznam() {
        Skladby({"Alfa", "Gama"});
        Otevrit();
        Vybrat(QStringLiteral("Gama"));
        Skladby({"Beta"});
        QTest::keyClick(m_okno.get(), Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(PolozkySeznamu(Strom()), (QStringList{"Alfa", "Beta", "Gama"}));
        QCOMPARE(Vybrana(), QStringLiteral("Gama"));
        QVERIFY(QFile::remove(Hudba() + QStringLiteral("Gama.mp3")));
        Prvek<QAction>(m_okno.get(), "Akce_ObnovitSeznam")->trigger();
        QCOMPARE(PolozkySeznamu(Strom()), (QStringList{"Alfa", "Beta"}));
        QCOMPARE(Vybrana(), QStringLiteral("Alfa"));
    }
};

QTEST_MAIN(TestHlavni)
#include "tst_hlavni.moc"
