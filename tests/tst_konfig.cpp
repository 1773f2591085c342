#include "common/Aplikace.h"
#include "forms/Hlavni_f.h"
#include "forms/Konfig_f.h"
#include "settings/IniSoubor.h"
#include "tests/Pomocnik.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

namespace {

// Answers the folder picker in the user's place and remembers how it was asked.
struct TVyberTestu {
    QStringList odpovedi;      // in order; an empty one is Cancel
    QList<QStringList> dotazy; // {caption, start folder}
    TVyberSlozky Funkce() {
        return [this](QWidget*, const QString& titulek, const QString& pocatek) {
            dotazy.append({titulek, pocatek});
            return odpovedi.isEmpty() ? QString() : odpovedi.takeFirst();
        };
    }
};

QStringList Polozky(THlavni& okno) {
    const auto* strom = okno.findChild<QTreeView*>(QStringLiteral("TreeView1"));
    QStringList jmena;
    for (int i = 0; i < strom->model()->rowCount(); ++i)
        jmena.append(strom->model()->index(i, 0).data().toString());
    return jmena;
}

void Klik(QWidget* dialog, const char* tlacitko) {
    QTest::mouseClick(Prvek<QAbstractButton>(dialog, tlacitko), Qt::LeftButton);
}

} // namespace

class TestKonfig : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_program;
    QTemporaryDir m_data;
    TVyberTestu m_vyber;
    std::unique_ptr<THlavni> m_okno;

    QString Ini() const { return m_program.filePath(QStringLiteral("Kalvora.ini")); }
    QString Slozka(const QString& jmeno) const { return m_data.filePath(jmeno) + u'/'; }
    void VytvoritSlozku(const QString& jmeno, const QStringList& skladby) {
        QVERIFY(QDir().mkpath(Slozka(jmeno)));
        for (const QString& skladba : skladby)
            ZapsatSoubor(Slozka(jmeno) + skladba + QStringLiteral(".mp3"), "x");
    }
    void Spustit(const QByteArray& nastaveni) {
        if (!nastaveni.isEmpty())
            ZapsatSoubor(Ini(), nastaveni);
        m_okno =
            std::make_unique<THlavni>(m_program.path() + u'/', TZavislosti{.VyberSlozky = m_vyber.Funkce()});
        m_okno->show();
    }
    // Runs the Settings command; jednani acts in the open dialog and must close it. It acts once the dialog
    // is the active window, as a person sees it: only then is the keyboard focus in it the application's,
    // which a loaded machine may take a moment to make so.
    void VDialogu(const std::function<void(QDialog*)>& jednani) {
        QVERIFY(::VDialogu(Prvek<QAction>(m_okno.get(), "Akce_Nastaveni"), "Konfig", [&](QDialog* dialog) {
            QVERIFY(QTest::qWaitForWindowActive(dialog));
            jednani(dialog);
        }));
    }

private Q_SLOTS:
    void initTestCase() { NacistPreklady(*qApp); }
    void init() {
        m_vyber = {};
        QFile::setPermissions(Ini(), QFile::ReadOwner | QFile::WriteOwner);
        QFile::remove(Ini());
        QDir(m_data.path()).removeRecursively();
        QDir().mkpath(m_data.path());
    }
    void cleanup() {
        ZrusitCekajiciOdpovedi();
        m_okno.reset();
    }

    void rozlozeni() {
        Spustit({});
        VDialogu([](QDialog* dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Nastavení"));
            QCOMPARE(dialog->size(), QSize(645, 227));
            QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
            QCOMPARE(dialog->font().pixelSize(), 11);
            QCOMPARE(Prvek<QLabel>(dialog, "La_ZdrojMP3")->text(), QStringLiteral("Adresář s MP3 soubory"));
            QCOMPARE(Prvek<QLabel>(dialog, "La_ZdrojTXT")->text(), QStringLiteral("Adresář s TXT soubory"));
            QCOMPARE(Prvek<QCheckBox>(dialog, "ChBox_PoPrehraniZavritFRM")->text(),
                     QStringLiteral("Po přehrávání skladby zavřít formulář"));
            QCOMPARE(Prvek<QCheckBox>(dialog, "ChBox_NaCelouObrazovku")->text(),
                     QStringLiteral("Přehrávač otevřít na celou obrazovku"));
            QCOMPARE(Prvek<QLineEdit>(dialog, "Ed_ZdrojMP3")->geometry(), QRect(16, 32, 561, 21));
            QCOMPARE(Prvek<QPushButton>(dialog, "Tl_ZdrojTXT")->geometry(), QRect(584, 88, 41, 21));
            QCOMPARE(Prvek<QPushButton>(dialog, "Tl_Ok")->geometry(), QRect(296, 184, 75, 25));
            QCOMPARE(Prvek<QCheckBox>(dialog, "ChBox_VyrovnatHlasitost")->geometry(),
                     QRect(320, 162, 305, 17));
            // The option of other formats, under the MP3 folder whose list it widens, fits whole.
            const auto* jine = Prvek<QCheckBox>(dialog, "ChBox_JineFormaty");
            QCOMPARE(jine->text(), QStringLiteral("Zobrazovat i jiné formáty (WAV, FLAC, OGG, Opus, M4A)"));
            QVERIFY2(jine->sizeHint().width() <= jine->width(),
                     qPrintable(QString::number(jine->sizeHint().width())));
            for (const QWidget* jiny : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (jiny != jine && jiny->isVisible())
                    QVERIFY2(!jiny->geometry().intersects(jine->geometry()), qPrintable(jiny->objectName()));
            QCOMPARE(Prvek<QPushButton>(dialog, "Tl_Storno")->text(), QStringLiteral("Storno"));
            QVERIFY(Prvek<QLineEdit>(dialog, "Ed_ZdrojMP3")->isReadOnly());
            QVERIFY(Prvek<QLineEdit>(dialog, "Ed_ZdrojTXT")->isReadOnly());
            QVERIFY(Prvek<QPushButton>(dialog, "Tl_Ok")->isDefault());
            // Tab order round the dialog, from the first edit box. Focus is the active window's: on a busy
            // machine the dialog may be shown before it is active.
            QApplication::setActiveWindow(dialog);
            QVERIFY(QTest::qWaitForWindowActive(dialog));
            Prvek<QWidget>(dialog, "Ed_ZdrojMP3")->setFocus();
            for (const char* dalsi :
                 {"Tl_ZdrojMP3", "Ed_ZdrojTXT", "Tl_ZdrojTXT", "Tl_Storno", "ChBox_PoPrehraniZavritFRM",
                  "ChBox_NaCelouObrazovku", "Cb_ZvukovyVystup", "ChBox_VyrovnatHlasitost",
                  "ChBox_JineFormaty", "Ed_ZdrojMP3"}) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QCOMPARE(QApplication::focusWidget()->objectName(), QString::fromLatin1(dalsi));
            }
            dialog->reject();
        });
    }

    // Even loudness is on in a file without the key; turned off it is written, and the dialog shows it.
    void vyrovnaniHlasitosti() {
        Spustit({});
        VDialogu([](QDialog* dialog) {
            QCheckBox* vyrovnat = Prvek<QCheckBox>(dialog, "ChBox_VyrovnatHlasitost");
            QCOMPARE(vyrovnat->text(), QStringLiteral("Vyrovnat hlasitost skladeb"));
            QVERIFY(vyrovnat->isChecked());
            QVERIFY(vyrovnat->width() >= vyrovnat->sizeHint().width());
            Klik(dialog, "ChBox_VyrovnatHlasitost");
            QVERIFY(Prvek<QPushButton>(dialog, "Tl_Ok")->isEnabled());
            Klik(dialog, "Tl_Ok");
        });
        QVERIFY(!NacistVyrovnani(TIniSoubor(Ini())));
        QVERIFY(PrecistSoubor(Ini()).contains("VyrovnatHlasitost=0"));
        VDialogu([](QDialog* dialog) {
            QVERIFY(!Prvek<QCheckBox>(dialog, "ChBox_VyrovnatHlasitost")->isChecked());
            Klik(dialog, "ChBox_VyrovnatHlasitost");
            Klik(dialog, "Tl_Ok");
        });
        QVERIFY(NacistVyrovnani(TIniSoubor(Ini())));
    }

    void enterNicEscZavre() {
        Spustit({});
        VDialogu([](QDialog* dialog) {
            QVERIFY(!Prvek<QPushButton>(dialog, "Tl_Ok")->isEnabled());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QVERIFY(dialog->isVisible());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            QVERIFY(!dialog->isVisible());
        });
        QVERIFY(!QFile::exists(Ini()));
    }

    // The saved option ticks the box, and OK still opens disabled; two clicks enable it and OK saves the
    // same values again.
    void zaskrtnutiDvakratUlozi() {
        VytvoritSlozku(QStringLiteral("mp3"), {QStringLiteral("a")});
        Spustit("[Nastaveni]\r\nZdrojMP3=" + Slozka(QStringLiteral("mp3")).toUtf8() +
                "\r\nPoPrehraniZavritFRM=1\r\nZdrojTXT=/texty/\r\n");
        VDialogu([&](QDialog* dialog) {
            QCOMPARE(Prvek<QLineEdit>(dialog, "Ed_ZdrojMP3")->text(), Slozka(QStringLiteral("mp3")));
            QCOMPARE(Prvek<QLineEdit>(dialog, "Ed_ZdrojTXT")->text(), QStringLiteral("/texty/"));
            QVERIFY(Prvek<QCheckBox>(dialog, "ChBox_PoPrehraniZavritFRM")->isChecked());
            QVERIFY(!Prvek<QPushButton>(dialog, "Tl_Ok")->isEnabled());
            Klik(dialog, "ChBox_PoPrehraniZavritFRM");
            Klik(dialog, "ChBox_PoPrehraniZavritFRM");
            QVERIFY(Prvek<QPushButton>(dialog, "Tl_Ok")->isEnabled());
            QFile::remove(Ini());
            Klik(dialog, "Tl_Ok");
            QVERIFY(!dialog->isVisible());
        });
        QCOMPARE(PrecistSoubor(Ini()), "[Nastaveni]\r\nZdrojMP3=" + Slozka(QStringLiteral("mp3")).toUtf8() +
                                           "\r\nZdrojTXT=/texty/\r\nPoPrehraniZavritFRM=1\r\n");
    }

    void vyberSlozky_data() {
        QTest::addColumn<QString>("tlacitko");
        QTest::addColumn<QString>("odpoved"); // folder under the data folder
        QTest::addColumn<bool>("smazatPredOk");
        QTest::addColumn<QStringList>("seznam"); // the list after OK
        const QStringList stary{QStringLiteral("stara")};
        QTest::newRow("same MP3 folder: saved, list not rebuilt") << "Tl_ZdrojMP3"
                                                                  << "mp3" << false << stary;
        QTest::newRow("other MP3 folder: list rebuilt")
            << "Tl_ZdrojMP3"
            << "jina" << false << QStringList{QStringLiteral("nova")};
        QTest::newRow("lyrics folder: list alone") << "Tl_ZdrojTXT"
                                                   << "jina" << false << stary;
        QTest::newRow("MP3 folder removed before OK: saved, old list") << "Tl_ZdrojMP3"
                                                                       << "jina" << true << stary;
    }
    void vyberSlozky() {
        QFETCH(QString, tlacitko);
        QFETCH(QString, odpoved);
        QFETCH(bool, smazatPredOk);
        QFETCH(QStringList, seznam);
        VytvoritSlozku(QStringLiteral("mp3"), {QStringLiteral("stara")});
        VytvoritSlozku(QStringLiteral("jina"), {QStringLiteral("nova")});
        Spustit("[Nastaveni]\r\nZdrojMP3=" + Slozka(QStringLiteral("mp3")).toUtf8() + "\r\n");
        // A song added after start shows only if the list is rebuilt.
        ZapsatSoubor(Slozka(QStringLiteral("mp3")) + QStringLiteral("pozdejsi.mp3"), "x");

        m_vyber.odpovedi = {m_data.filePath(odpoved)};
        VDialogu([&](QDialog* dialog) {
            Klik(dialog, tlacitko.toLatin1());
            if (smazatPredOk)
                QVERIFY(QDir(Slozka(odpoved)).removeRecursively());
            Klik(dialog, "Tl_Ok");
        });
        const bool mp3 = tlacitko == QStringLiteral("Tl_ZdrojMP3");
        QCOMPARE(m_okno->INI().ZdrojMP3, Slozka(mp3 ? odpoved : QStringLiteral("mp3")));
        QCOMPARE(m_okno->INI().ZdrojTXT, mp3 ? QString() : Slozka(odpoved));
        QCOMPARE(TIniSoubor(Ini()).CistRetezec(QStringLiteral("Nastaveni"), QStringLiteral("ZdrojMP3"), {}),
                 m_okno->INI().ZdrojMP3);
        QCOMPARE(Polozky(*m_okno), seznam);
        QCOMPARE(m_okno->findChild<QLabel*>(QStringLiteral("La_VybranaPolozka"))->text(), seznam.front());
    }

    void cerstvySystemTriKlice() {
        VytvoritSlozku(QStringLiteral("Hudba"), {});
        Spustit({});
        m_vyber.odpovedi = {m_data.filePath(QStringLiteral("Hudba"))};
        VDialogu([&](QDialog* dialog) {
            Klik(dialog, "Tl_ZdrojMP3");
            QCOMPARE(Prvek<QLineEdit>(dialog, "Ed_ZdrojMP3")->text(), Slozka(QStringLiteral("Hudba")));
            Klik(dialog, "Tl_Ok");
        });
        QCOMPARE(PrecistSoubor(Ini()), "[Nastaveni]\r\nZdrojMP3=" + Slozka(QStringLiteral("Hudba")).toUtf8() +
                                           "\r\nZdrojTXT=\r\nPoPrehraniZavritFRM=0\r\n");
    }

    // Each picker starts at the saved folder of its own kind while it exists, also on a second pick.
    void pocatekVyberu() {
        VytvoritSlozku(QStringLiteral("mp3"), {});
        VytvoritSlozku(QStringLiteral("txt"), {});
        VytvoritSlozku(QStringLiteral("jina"), {});
        Spustit("[Nastaveni]\r\nZdrojMP3=" + Slozka(QStringLiteral("mp3")).toUtf8() +
                "\r\nZdrojTXT=" + m_data.filePath(QStringLiteral("neni")).toUtf8() + "/\r\n");
        m_vyber.odpovedi = {m_data.filePath(QStringLiteral("jina")), QString(), QString()};
        VDialogu([&](QDialog* dialog) {
            Klik(dialog, "Tl_ZdrojMP3");
            Klik(dialog, "Tl_ZdrojMP3");
            Klik(dialog, "Tl_ZdrojTXT");
            // Cancel changed nothing.
            QCOMPARE(Prvek<QLineEdit>(dialog, "Ed_ZdrojMP3")->text(), Slozka(QStringLiteral("jina")));
            dialog->reject();
        });
        const QString titulek = QStringLiteral("Výběr existujícího adresáře ...");
        QCOMPARE(m_vyber.dotazy, (QList<QStringList>{{titulek, Slozka(QStringLiteral("mp3"))},
                                                     {titulek, Slozka(QStringLiteral("mp3"))},
                                                     {titulek, QString()}}));
        QCOMPARE(m_okno->INI().ZdrojMP3, Slozka(QStringLiteral("mp3")));
    }

    void zrusenyVyberNepovoliOk() {
        Spustit({});
        m_vyber.odpovedi = {QString()};
        VDialogu([&](QDialog* dialog) {
            Klik(dialog, "Tl_ZdrojMP3");
            QVERIFY(!Prvek<QPushButton>(dialog, "Tl_Ok")->isEnabled());
            QCOMPARE(Prvek<QLineEdit>(dialog, "Ed_ZdrojMP3")->text(), QString());
            dialog->reject();
        });
    }

    // A settings file that cannot be written: the error, the dialog stays open, Storno closes it; the
    // record keeps the new folder and the list follows it.
    void souborJenProCteni() {
        VytvoritSlozku(QStringLiteral("mp3"), {QStringLiteral("stara")});
        VytvoritSlozku(QStringLiteral("jina"), {QStringLiteral("nova")});
        const QByteArray puvodni =
            "[Nastaveni]\r\nZdrojMP3=" + Slozka(QStringLiteral("mp3")).toUtf8() + "\r\n";
        Spustit(puvodni);
        QFile::setPermissions(Ini(), QFile::ReadOwner);
        m_vyber.odpovedi = {m_data.filePath(QStringLiteral("jina"))};
        QString chyba;
        VDialogu([&](QDialog* dialog) {
            Klik(dialog, "Tl_ZdrojMP3");
            OdpovedetBoxu([&](QWidget* box) {
                chyba = qobject_cast<QMessageBox*>(box)->text();
                qobject_cast<QMessageBox*>(box)->accept();
            });
            Klik(dialog, "Tl_Ok");
            QVERIFY(dialog->isVisible());
            Klik(dialog, "Tl_Storno");
            QVERIFY(!dialog->isVisible());
        });
        QCOMPARE(chyba, QStringLiteral("Unable to write to ") + QDir::toNativeSeparators(Ini()));
        QCOMPARE(PrecistSoubor(Ini()), puvodni);
        QCOMPARE(m_okno->INI().ZdrojMP3, Slozka(QStringLiteral("jina")));
        QCOMPARE(Polozky(*m_okno), QStringList{QStringLiteral("nova")});
    }
};

QTEST_MAIN(TestKonfig)
#include "tst_konfig.moc"
