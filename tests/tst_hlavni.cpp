#include "common/Aplikace.h"
#include "forms/Hlavni_f.h"
#include "forms/Prehravac_f.h"
#include "settings/IniSoubor.h"
#include "tests/Pomocnik.h"
#include "tests/podpora/TestovaciVystup.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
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
        m_okno = std::make_unique<THlavni>(m_program->path() + u'/', TZavislosti{{}, m_hodiny.Tovarna()});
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
        for (const char* dalsi : {"Tl_Konec", "TreeView1", "Tl_Prehrat"}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), Prvek<QWidget>(&okno, dalsi));
        }

        strom->setCurrentIndex(strom->model()->index(2, 0));
        QCOMPARE(Prvek<QLabel>(&okno, "La_VybranaPolozka")->text(), ocekavane[2]);
    }

    // Renaming an entry in place only changes what the list shows.
    void upravaPolozkyNemeniSoubor() {
        QTemporaryDir program, hudba;
        ZapsatSoubor(hudba.filePath(QStringLiteral("Kometa.mp3")), "x");
        ZapsatNastaveni(program, hudba.path());
        THlavni okno(program.path() + u'/');
        okno.show();
        QVERIFY(QTest::qWaitForWindowActive(&okno));
        auto* strom = Prvek<QTreeView>(&okno, "TreeView1");
        strom->setFocus();
        QTest::keyClick(strom, Qt::Key_F2);
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(editor && editor != strom);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, QStringLiteral("Nova"));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(strom->model()->index(0, 0).data().toString(), QStringLiteral("Nova"));
        QCOMPARE(Prvek<QLabel>(&okno, "La_VybranaPolozka")->text(), QStringLiteral("Kometa"));
        QCOMPARE(QDir(hudba.path()).entryList(QDir::Files), QStringList{"Kometa.mp3"});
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
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), Prvek<QPushButton>(&okno, "Tl_Konec"));
    }

    void nabidky_data() {
        QTest::addColumn<QString>("nabidka");
        QTest::addColumn<QString>("titulek");
        QTest::addColumn<QStringList>("polozky");
        QTest::newRow("Soubor") << "HMenu_Soubor"
                                << "Soubor"
                                << QStringList{"Akce_Prehrat", "Akce_ObnovitSeznam", "N2", "Akce_Konec"};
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
        QCOMPARE(menu->title(), titulek);
        QStringList jmena;
        for (const QAction* akce : menu->actions())
            jmena.append(akce->objectName());
        QCOMPARE(jmena, polozky);
        for (const QAction* akce : menu->actions())
            QCOMPARE(akce->isSeparator(), akce->objectName().startsWith(u'N'));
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
        QCOMPARE(a->text(), titulek);
        QCOMPARE(a->toolTip(), napoveda);
        QCOMPARE(a->shortcut(), zkratka);
        QVERIFY(okno.actions().contains(const_cast<QAction*>(a)));
    }

    // A fill that starts while another one runs ends the older one: the list holds only the newer folder.
    void noveNaplneniUkonciStare() {
        QTemporaryDir program, mala;
        for (const char* jmeno : {"b1.mp3", "b2.mp3", "b3.mp3"})
            ZapsatSoubor(mala.filePath(QString::fromLatin1(jmeno)), "x");
        THlavni okno(program.path() + u'/');
        okno.show();
        okno.INI().ZdrojMP3 = m_velka.path() + u'/';
        bool vnoreno = false;
        QTimer::singleShot(0, &okno, [&] {
            okno.INI().ZdrojMP3 = mala.path() + u'/';
            okno.NaplnitSeznam();
            vnoreno = true;
        });
        okno.NaplnitSeznam();
        QVERIFY(vnoreno);
        QCOMPARE(PolozkySeznamu(Prvek<QTreeView>(&okno, "TreeView1")), (QStringList{"b1", "b2", "b3"}));
        QCOMPARE(Prvek<QLabel>(&okno, "La_VybranaPolozka")->text(), QStringLiteral("b1"));
    }

    // Closing the window in the middle of a long fill ends the fill at once.
    void zavreniBehemNaplneni() {
        QTemporaryDir program;
        THlavni okno(program.path() + u'/');
        okno.show();
        okno.INI().ZdrojMP3 = m_velka.path() + u'/';
        QTimer::singleShot(0, &okno, [&] { okno.close(); });
        okno.NaplnitSeznam();
        QVERIFY(!okno.isVisible());
        QVERIFY(Prvek<QTreeView>(&okno, "TreeView1")->model()->rowCount() < PocetVelke);
    }

    void velkaSlozkaCela() {
        QTemporaryDir program;
        ZapsatNastaveni(program, m_velka.path());
        THlavni okno(program.path() + u'/');
        QCOMPARE(PolozkySeznamu(Prvek<QTreeView>(&okno, "TreeView1")), JmenaVelke(PocetVelke));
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
