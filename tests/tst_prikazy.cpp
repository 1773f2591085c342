/*
 * Tests the main window's commands: editing a song's lyrics, showing the folders, opening the home
 * page, the about box and the quit button. Spustit lays out songs and settings and opens a window
 * on them; a test then sets up the answers to coming boxes, triggers an action and looks at the
 * files and at what the recording opener received. Answers have to be set up first, because
 * trigger() returns only after a box opened directly by the action is closed. Window, opener and
 * temporary folder are members shared by the helpers.
 */
#include "common/Aplikace.h"
#include "common/SablonaTextu.h"
#include "forms/Hlavni_f.h"
#include "tests/Pomocnik.h"
#include "tests/ZaznamProgramu.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// What a box showed, copied while it is open, since the comparisons run after it has been closed.
struct TBox {
    QString titul;
    QString text;
    QStringList tlacitka;
};

// The widget has to be a message box, as the result of the cast is used directly. Button texts
// lose their & so that &Ano compares as Ano, whichever letter carries the accelerator.
TBox Popsat(QWidget* okno) {
    auto* box = qobject_cast<QMessageBox*>(okno);
    TBox popis{box->windowTitle(), box->text(), {}};
    for (QAbstractButton* tlacitko : box->buttons())
        popis.tlacitka.append(tlacitko->text().remove(u'&'));
    return popis;
}

} // namespace

// The desktop's opener (folders, web pages and the text editor) is stood in for by a recording program
// named xdg-open first on PATH.
class TestPrikazy : public QObject {
    Q_OBJECT

private:
    // Declared first and so destroyed last, after the opener and the window whose files lie in it.
    // One folder serves all the tests; Spustit and init() clear the songs, settings and lyrics in
    // it.
    QTemporaryDir m_slozka;
    std::unique_ptr<TZaznamProgramu> m_editor;
    std::unique_ptr<THlavni> m_okno;

    QString Cesta(const QString& jmeno) const { return m_slozka.filePath(jmeno); }
    // The slash at the end lets file names be appended directly.
    QString Texty() const { return Cesta(QStringLiteral("texty/")); }

    // Starts over with new songs and settings but leaves the lyrics folder alone, which init() has
    // emptied. The path zdrojTXT may also be empty or name a folder that does not exist.
    void Spustit(const QString& zdrojTXT, const QStringList& skladby = {QStringLiteral("Kometa")}) {
        QDir(Cesta(QStringLiteral("program"))).removeRecursively();
        QDir(Cesta(QStringLiteral("mp3"))).removeRecursively();
        // Needed for an empty list of songs, when no file is written into the folder.
        QDir().mkpath(Cesta(QStringLiteral("mp3")));
        for (const QString& skladba : skladby)
            ZapsatSoubor(Cesta(QStringLiteral("mp3/")) + skladba + QStringLiteral(".mp3"), "x");
        // The settings have to be on disk before the window is made, since its constructor is
        // given their folder.
        ZapsatSoubor(Cesta(QStringLiteral("program/Kalvora.ini")),
                     "[Nastaveni]\r\nZdrojMP3=" + Cesta(QStringLiteral("mp3/")).toUtf8() +
                         "\r\nZdrojTXT=" + zdrojTXT.toUtf8() + "\r\n");
        m_okno = std::make_unique<THlavni>(Cesta(QStringLiteral("program/")));
        m_okno->show();
        // Shortcuts need the window to be the active one, also after boxes of an earlier test.
        QApplication::setActiveWindow(m_okno.get());
        QVERIFY(QTest::qWaitForWindowActive(m_okno.get()));
    }
    void Spustit(QAction* akce) { akce->trigger(); }
    // Looks in the current window, so the Spustit that opens it has to come first.
    QAction* Akce(const char* jmeno) { return Prvek<QAction>(m_okno.get(), jmeno); }

private Q_SLOTS:
    // The translations are needed because button texts are compared in Czech. PATH is changed just
    // once, as the folder stays the same while init() renews the program in it.
    void initTestCase() {
        NacistPreklady(*qApp);
        qputenv("PATH", QFile::encodeName(Cesta(QStringLiteral("bin"))) + ':' + qgetenv("PATH"));
    }
    void init() {
        // Made anew, as a test may have put a failing opener in its place.
        m_editor = std::make_unique<TZaznamProgramu>(Cesta(QStringLiteral("bin/xdg-open")),
                                                     Cesta(QStringLiteral("editor.txt")));
        // The opener records into the same file in each test; an earlier start left there would
        // spoil the checks that nothing was started.
        m_editor->Zapomenout();
        QDir(Texty()).removeRecursively();
        QDir().mkpath(Texty());
    }
    // Runs after a failed test too. An answer still waiting, for instance where no box was
    // expected, could otherwise act on a box of the next test. The window goes before the next
    // Spustit deletes its folders.
    void cleanup() {
        ZrusitCekajiciOdpovedi();
        m_okno.reset();
    }

    // The underline has one = for each visible character, not for each byte or code point:
    // Žluťoučký kůň takes 19 bytes and gets 13, and the decomposed title has 7 code points and
    // gets 5.
    void sablona_data() {
        QTest::addColumn<QString>("titul");
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("Kometa") << "Kometa" << QByteArray("Kometa\r\n======\r\n\r\n\r\n");
        QTest::newRow("20 characters")
            << "Dvacet znaku v nazvu"
            << QByteArray("Dvacet znaku v nazvu\r\n" + QByteArray(20, '=') + "\r\n\r\n\r\n");
        QTest::newRow("Czech letters")
            << "Žluťoučký kůň"
            << QByteArray("\xC5\xBDlu\xC5\xA5ou\xC4\x8Dk\xC3\xBD k\xC5\xAF\xC5\x88\r\n" +
                          QByteArray(13, '=') + "\r\n\r\n\r\n");
        // The same letters stored as base letter plus accent still count once each.
        QTest::newRow("decomposed accents") << QString::fromUtf8("Pi\xCC\x81sen\xCC\x8C")
                                            << QByteArray("Pi\xCC\x81sen\xCC\x8C\r\n=====\r\n\r\n\r\n");
    }
    void sablona() {
        QFETCH(QString, titul);
        QFETCH(QByteArray, data);
        QCOMPARE(SablonaTextu(titul), data);
    }

    void bezVyberuJenZprava() {
        // With no song in the folder there is nothing to select.
        Spustit(Texty(), {});
        TBox box;
        OdpovedetDialogu([&](QWidget* okno) {
            box = Popsat(okno);
            qobject_cast<QMessageBox*>(okno)->accept();
        });
        Spustit(Akce("Akce_EditaceTXT"));
        QCOMPARE(box.text, QStringLiteral("Není vybraná žádná položka!"));
        // The title is the application's name, which Qt takes from the executable unless another
        // is set.
        QCOMPARE(box.titul, QStringLiteral("tst_prikazy"));
        QCOMPARE(QDir(Texty()).entryList(QDir::Files), QStringList());
        // The opener would run as a process of its own, so a wrong start needs time to show in the
        // record.
        QTest::qWait(200);
        QVERIFY(!m_editor->Spusten());
    }

    // F4 with a lyrics file already there (its extension in capitals) opens it without a question.
    void existujiciTextBezOtazky() {
        Spustit(Texty());
        ZapsatSoubor(Texty() + QStringLiteral("Kometa.TXT"), "text");
        bool otazka = false;
        OdpovedetDialogu(
            [&](QWidget* okno) {
                otazka = true;
                qobject_cast<QDialog*>(okno)->reject();
            },
            500);
        QTest::keyClick(m_okno.get(), Qt::Key_F4);
        QTRY_VERIFY_WITH_TIMEOUT(m_editor->Spusten(), 10000);
        // The path has to keep the capitals of the file that was found; the record puts a line end
        // after the argument.
        QCOMPARE(m_editor->Argumenty(), Texty() + QStringLiteral("Kometa.TXT\n"));
        // Longer than the 500 given to OdpovedetDialogu, so a question that comes late still sets
        // otazka.
        QTest::qWait(600);
        QVERIFY(!otazka);
    }

    void otazka_data() {
        QTest::addColumn<bool>("ano");
        QTest::newRow("No") << false;
        QTest::newRow("Yes") << true;
    }
    void otazka() {
        QFETCH(bool, ano);
        // The accented name has to come through the question, the file name and the opener's
        // argument unchanged.
        Spustit(Texty(), {QStringLiteral("Žluťoučký kůň")});
        TBox box;
        OdpovedetDialogu([&](QWidget* okno) {
            box = Popsat(okno);
            auto* dotaz = qobject_cast<QMessageBox*>(okno);
            dotaz->button(ano ? QMessageBox::Yes : QMessageBox::No)->click();
        });
        Spustit(Akce("Akce_EditaceTXT"));
        QCOMPARE(box.titul, QStringLiteral("tst_prikazy"));
        QCOMPARE(box.text, QStringLiteral("Ke skladbě \"Žluťoučký kůň\" není přiřazen žádný textový soubor. "
                                          "Chcete soubor založit?"));
        QCOMPARE(box.tlacitka, (QStringList{QStringLiteral("Ano"), QStringLiteral("Ne")}));
        const QString soubor = Texty() + QStringLiteral("Žluťoučký kůň.txt");
        if (!ano) {
            // Hidden files are listed too, so a temporary file left behind would show.
            QCOMPARE(QDir(Texty()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                     QStringList());
            QTest::qWait(200);
            QVERIFY(!m_editor->Spusten());
            return;
        }
        // The file is there once trigger() has returned, while the opener is another process and
        // has to be waited for.
        QCOMPARE(PrecistSoubor(soubor), SablonaTextu(QStringLiteral("Žluťoučký kůň")));
        QTRY_VERIFY_WITH_TIMEOUT(m_editor->Spusten(), 10000);
        QCOMPARE(m_editor->Argumenty(), soubor + u'\n');
    }

    // A song without its lyrics file whose MP3 carries lyrics: the lyrics file is made of them, the MP3
    // stays as it is; No makes nothing.
    void otazkaZVlozenych_data() { otazka_data(); }
    void otazkaZVlozenych() {
        QFETCH(bool, ano);
        Spustit(Texty());
        const QString mp3 = Cesta(QStringLiteral("mp3/Kometa.mp3"));
        // QFile::copy does not overwrite, so the dummy song written by Spustit has to go first.
        QFile::remove(mp3);
        QVERIFY(QFile::copy(QStringLiteral(KALVORA_DATA "/vlozene/uslt-prosty-v24.mp3"), mp3));
        const QByteArray puvodni = PrecistSoubor(mp3);
        TBox box;
        OdpovedetDialogu([&](QWidget* okno) {
            box = Popsat(okno);
            qobject_cast<QMessageBox*>(okno)->button(ano ? QMessageBox::Yes : QMessageBox::No)->click();
        });
        Spustit(Akce("Akce_EditaceTXT"));
        QCOMPARE(box.text, QStringLiteral("Vytvořit textový soubor z textu uloženého ve skladbě?"));
        QCOMPARE(PrecistSoubor(mp3), puvodni);
        const QString soubor = Texty() + QStringLiteral("Kometa.txt");
        if (!ano) {
            QVERIFY(!QFileInfo::exists(soubor));
            QTest::qWait(200);
            QVERIFY(!m_editor->Spusten());
            return;
        }
        // The lyrics go in alone, without the title and underline of the template, and keep their
        // LF.
        QCOMPARE(PrecistSoubor(soubor), QByteArray("Let\xC3\xAD kometa\nnad krajinou"));
        QTRY_VERIFY_WITH_TIMEOUT(m_editor->Spusten(), 10000);
        QCOMPARE(m_editor->Argumenty(), soubor + u'\n');
    }

    // A lyrics folder that is not there: the error, no file, no editor.
    void nezapisovatelnaSlozka() {
        Spustit(Cesta(QStringLiteral("neni/")));
        QString chyba;
        // The error box comes only after Yes, so its answer is set up inside the first one.
        OdpovedetDialogu([&](QWidget* okno) {
            qobject_cast<QMessageBox*>(okno)->button(QMessageBox::Yes)->click();
            OdpovedetBoxu([&](QWidget* box) {
                chyba = Popsat(box).text;
                qobject_cast<QMessageBox*>(box)->accept();
            });
        });
        Spustit(Akce("Akce_EditaceTXT"));
        QTRY_VERIFY(!chyba.isEmpty());
        // Only the beginning is compared, which leaves the wording of the reason open.
        QVERIFY2(chyba.startsWith(QStringLiteral("Soubor ") + Cesta(QStringLiteral("neni/Kometa.txt")) +
                                  QStringLiteral(" nelze vytvořit")),
                 qPrintable(chyba));
        QVERIFY(!QFileInfo::exists(Cesta(QStringLiteral("neni"))));
        QTest::qWait(200);
        QVERIFY(!m_editor->Spusten());
    }

    // The column adresa is relative to the test's folder unless it starts with http; left empty,
    // it means that nothing may be opened and no message may come.
    void slozkyAStranka_data() {
        QTest::addColumn<QString>("akce");
        QTest::addColumn<bool>("prazdneSlozky");
        QTest::addColumn<QString>("adresa");
        QTest::newRow("MP3 folder") << "Akce_ZobrazitMP3" << false << "mp3/";
        QTest::newRow("lyrics folder") << "Akce_ZobrazitTXT" << false << "texty/";
        QTest::newRow("no MP3 folder set") << "Akce_ZobrazitMP3" << true << "";
        QTest::newRow("no lyrics folder set") << "Akce_ZobrazitTXT" << true << "";
        QTest::newRow("home page") << "Akce_DomovskaStranka" << false
                                   << "http://kalvora.example.org/free/kalvora.html";
    }
    void slozkyAStranka() {
        QFETCH(QString, akce);
        QFETCH(bool, prazdneSlozky);
        QFETCH(QString, adresa);
        Spustit(prazdneSlozky ? QString() : Texty());
        // Spustit writes ZdrojMP3 into the settings file in any case, so it is emptied in the
        // running window; ZdrojTXT is already empty through the file.
        if (prazdneSlozky)
            m_okno->INI().ZdrojMP3.clear();
        bool zprava = false;
        OdpovedetDialogu(
            [&](QWidget* okno) {
                zprava = true;
                qobject_cast<QDialog*>(okno)->reject();
            },
            300);
        Spustit(Akce(akce.toLatin1()));
        if (adresa.isEmpty()) {
            // Outlasts the 300 given to OdpovedetDialogu, so a late box would still be noticed.
            QTest::qWait(400);
            QVERIFY(!m_editor->Spusten());
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(m_editor->Spusten(), 10000);
            QCOMPARE(m_editor->Argumenty(),
                     (adresa.startsWith(QStringLiteral("http")) ? adresa : Cesta(adresa)) + u'\n');
        }
        QVERIFY(!zprava);
    }

    void domovskaStrankaF1() {
        Spustit(Texty());
        QTest::keyClick(m_okno.get(), Qt::Key_F1);
        QTRY_VERIFY_WITH_TIMEOUT(m_editor->Spusten(), 10000);
        QCOMPARE(m_editor->Argumenty(), QStringLiteral("http://kalvora.example.org/free/kalvora.html\n"));
    }

    // When the desktop cannot open the lyrics, a folder or the home page, a message says what and why.
    void otevreniSelze_data() {
        // An @ in the column co stands for the test's folder and is replaced when the message is
        // compared.
        QTest::addColumn<QString>("akce");
        QTest::addColumn<QString>("co");
        QTest::newRow("lyrics") << "Akce_EditaceTXT"
                                << "Soubor @texty/Kometa.txt";
        QTest::newRow("MP3 folder") << "Akce_ZobrazitMP3"
                                    << "Složku @mp3/";
        QTest::newRow("home page") << "Akce_DomovskaStranka"
                                   << "Adresu http://kalvora.example.org/free/kalvora.html";
    }
    void otevreniSelze() {
        QFETCH(QString, akce);
        QFETCH(QString, co);
        Spustit(Texty());
        ZapsatSoubor(Texty() + QStringLiteral("Kometa.txt"), "text");
        // Takes the place of the recording program and fails with code 3; init() puts a new
        // recorder there for the next test.
        ZapsatSoubor(Cesta(QStringLiteral("bin/xdg-open")), "#!/bin/sh\nexit 3\n");
        TZaviracBoxu boxy;
        Spustit(Akce(akce.toLatin1()));
        // The failure comes back from another process, so it is waited for. The macro may evaluate
        // its arguments repeatedly; replace() changes co itself, and later rounds find no @ left.
        // The whole list is compared, so a second message would fail the test.
        QTRY_COMPARE_WITH_TIMEOUT(
            boxy.texty,
            QStringList{co.replace(u'@', m_slozka.path() + u'/') +
                        QStringLiteral(" nelze otevřít: v systému chybí program, který by to otevřel.")},
            10000);
    }

    // A lyrics folder written by hand without its trailing delimiter: the template goes into it, and the
    // editor opens the file there; the setting stays as written.
    void slozkaTextuBezOddelovace() {
        // Without the slash, plainly joining folder and name would give textyKometa.txt beside the
        // folder instead of Kometa.txt in it.
        Spustit(Texty().chopped(1));
        OdpovedetDialogu(
            [](QWidget* okno) { qobject_cast<QMessageBox*>(okno)->button(QMessageBox::Yes)->click(); });
        Spustit(Akce("Akce_EditaceTXT"));
        const QString soubor = Texty() + QStringLiteral("Kometa.txt");
        QCOMPARE(PrecistSoubor(soubor), SablonaTextu(QStringLiteral("Kometa")));
        QTRY_VERIFY_WITH_TIMEOUT(m_editor->Spusten(), 10000);
        QCOMPARE(m_editor->Argumenty(), soubor + u'\n');
        QCOMPARE(m_okno->INI().ZdrojTXT, Texty().chopped(1));
    }

    void oProgramu() {
        Spustit(Texty());
        QString verze;
        OdpovedetDialogu([&](QWidget* okno) {
            // Read while the dialog is open; Escape then closes it and lets trigger() return.
            verze = Prvek<QLabel>(okno, "La_CisloVerze")->text();
            QTest::keyClick(okno, Qt::Key_Escape);
        });
        Spustit(Akce("Akce_OProgramu"));
        QCOMPARE(verze, QStringLiteral("1.0     2018-02-12"));
    }

    void konec() {
        Spustit(Texty());
        QVERIFY(m_okno->isVisible());
        // The click hides the window but does not destroy it: m_okno owns it until cleanup(), so
        // isVisible() can still be asked.
        QTest::mouseClick(Prvek<QPushButton>(m_okno.get(), "Tl_Konec"), Qt::LeftButton);
        QVERIFY(!m_okno->isVisible());
    }
};

// Widgets, shortcuts and message boxes need a full QApplication, so the variant with a GUI is used
// here.
QTEST_MAIN(TestPrikazy)
#include "tst_prikazy.moc"
