#include "common/Aplikace.h"
#include "forms/Hlavni_f.h"
#include "tests/Pomocnik.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <dirent.h>

namespace {

// The songs of a folder in the order the file system itself returns its entries.
QStringList SkladbyVPoradiSouboroveSoustavy(const QString& slozka) {
    QStringList jmena;
    DIR* adresar = opendir(QFile::encodeName(slozka).constData());
    if (!adresar)
        return jmena;
    while (const dirent* polozka = readdir(adresar)) {
        const QString nazev = QFile::decodeName(polozka->d_name);
        if (nazev.startsWith(u'.') || QFileInfo(slozka + u'/' + nazev).isDir())
            continue;
        if (nazev.endsWith(QLatin1String(".mp3"), Qt::CaseInsensitive))
            jmena.append(nazev.left(nazev.lastIndexOf(u'.')));
    }
    closedir(adresar);
    return jmena;
}

QStringList PolozkySeznamu(const QTreeWidget* strom) {
    QStringList jmena;
    for (int i = 0; i < strom->topLevelItemCount(); ++i)
        jmena.append(strom->topLevelItem(i)->text(0));
    return jmena;
}

} // namespace

class TestHlavni : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_velka; // many songs, for fills that take a while
    static constexpr int PocetVelke = 30000;

    static void ZapsatNastaveni(const QTemporaryDir& program, const QString& zdrojMP3) {
        ZapsatSoubor(program.filePath(QStringLiteral("Kalvora.ini")),
                     "[Nastaveni]\r\nZdrojMP3=" + zdrojMP3.toUtf8() + "/\r\n");
    }

private Q_SLOTS:
    void initTestCase() {
        NacistPreklady(*qApp);
        for (int i = 0; i < PocetVelke; ++i) {
            QFile soubor(m_velka.filePath(QStringLiteral("skladba %1.mp3").arg(i, 5, 10, QLatin1Char('0'))));
            QVERIFY(soubor.open(QIODevice::WriteOnly));
        }
    }

    void startBezNastaveni() {
        QTemporaryDir program;
        THlavni okno(program.path() + u'/');
        okno.show();
        QVERIFY(QTest::qWaitForWindowActive(&okno));

        QCOMPARE(okno.windowTitle(), QStringLiteral("Kalvora - přehrávač MP3 skladeb"));
        QCOMPARE(Prvek<QTreeWidget>(&okno, "TreeView1")->topLevelItemCount(), 0);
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
        const QStringList ocekavane = SkladbyVPoradiSouboroveSoustavy(hudba.path());
        QCOMPARE(QSet<QString>(ocekavane.begin(), ocekavane.end()),
                 (QSet<QString>{"B", "a", "c", "Live.2001", "Píseň"}));

        THlavni okno(program.path() + u'/');
        okno.show();
        QVERIFY(QTest::qWaitForWindowActive(&okno));
        auto* strom = Prvek<QTreeWidget>(&okno, "TreeView1");
        QCOMPARE(PolozkySeznamu(strom), ocekavane);
        QCOMPARE(strom->selectedItems(), QList<QTreeWidgetItem*>{strom->topLevelItem(0)});
        QCOMPARE(Prvek<QLabel>(&okno, "La_VybranaPolozka")->text(), ocekavane.front());

        auto* prehrat = Prvek<QAction>(&okno, "Akce_Prehrat");
        QVERIFY(prehrat->isEnabled());
        QVERIFY(Prvek<QPushButton>(&okno, "Tl_Prehrat")->isEnabled());
        QCOMPARE(QApplication::focusWidget(), Prvek<QPushButton>(&okno, "Tl_Prehrat"));
        for (const char* dalsi : {"Tl_Konec", "TreeView1", "Tl_Prehrat"}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), Prvek<QWidget>(&okno, dalsi));
        }

        strom->setCurrentItem(strom->topLevelItem(2));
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
        auto* strom = Prvek<QTreeWidget>(&okno, "TreeView1");
        strom->setFocus();
        QTest::keyClick(strom, Qt::Key_F2);
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(editor && editor != strom);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, QStringLiteral("Nova"));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(strom->topLevelItem(0)->text(0), QStringLiteral("Nova"));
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
        QCOMPARE(QApplication::focusWidget(), Prvek<QTreeWidget>(&okno, "TreeView1"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), Prvek<QPushButton>(&okno, "Tl_Konec"));
    }

    void nabidky_data() {
        QTest::addColumn<QString>("nabidka");
        QTest::addColumn<QString>("titulek");
        QTest::addColumn<QStringList>("polozky");
        QTest::newRow("Soubor") << "HMenu_Soubor"
                                << "Soubor" << QStringList{"Akce_Prehrat", "N2", "Akce_Konec"};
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
        const QStringList ocekavane = SkladbyVPoradiSouboroveSoustavy(mala.path());
        QCOMPARE(PolozkySeznamu(Prvek<QTreeWidget>(&okno, "TreeView1")), ocekavane);
        QCOMPARE(Prvek<QLabel>(&okno, "La_VybranaPolozka")->text(), ocekavane.front());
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
        QVERIFY(Prvek<QTreeWidget>(&okno, "TreeView1")->topLevelItemCount() < PocetVelke);
    }

    void velkaSlozkaCela() {
        QTemporaryDir program;
        ZapsatNastaveni(program, m_velka.path());
        THlavni okno(program.path() + u'/');
        QCOMPARE(PolozkySeznamu(Prvek<QTreeWidget>(&okno, "TreeView1")),
                 SkladbyVPoradiSouboroveSoustavy(m_velka.path()));
    }
};

QTEST_MAIN(TestHlavni)
#include "tst_hlavni.moc"
