#include "common/Aplikace.h"
#include "forms/DialogPisma.h"
#include "forms/Hlavni_f.h"
#include "settings/IniSoubor.h"
#include "tests/Pomocnik.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

namespace {

TPismo NeobvyklePismo() {
    TPismo pismo;
    pismo.Jmeno = QStringLiteral("Courier New"); // not installed here
    pismo.Velikost = 17;
    pismo.Kurziva = true;
    pismo.Preskrtnute = true;
    pismo.Skript = 77;                 // no name in the list
    pismo.Barva = qint32(0xFF000008u); // the system's window text colour
    return pismo;
}

void VybratPolozku(QComboBox* seznam, const QString& text) {
    const int index = seznam->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    seznam->setCurrentIndex(index);
}

} // namespace

class TestPismo : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_program;
    QString Ini() const { return m_program.filePath(QStringLiteral("Kalvora.ini")); }

    // Runs the font command of a main window; jednani acts in the open font dialog.
    static void VDialogu(THlavni& okno, const std::function<void(QDialog*)>& jednani) {
        QVERIFY(::VDialogu(Prvek<QAction>(&okno, "Akce_NastaveniFontu"), "DialogPisma", jednani));
    }

private Q_SLOTS:
    void cleanup() { ZrusitCekajiciOdpovedi(); }
    void initTestCase() { NacistPreklady(*qApp); }
    void init() {
        QFile::setPermissions(Ini(), QFile::ReadOwner | QFile::WriteOwner);
        QFile::remove(Ini());
    }

    // What the user leaves alone comes back as it was given, also values the lists do not name.
    void predvolbaBezZmeny() {
        const TPismo pismo = NeobvyklePismo();
        TDialogPisma dialog(pismo, nullptr);
        QCOMPARE(dialog.Pismo(), pismo);
        QCOMPARE(Prvek<QComboBox>(&dialog, "Cb_Jmeno")->currentText(), QStringLiteral("Courier New"));
        QCOMPARE(Prvek<QSpinBox>(&dialog, "Ed_Velikost")->value(), 17);
        QVERIFY(Prvek<QCheckBox>(&dialog, "ChBox_Kurziva")->isChecked());
        QVERIFY(Prvek<QCheckBox>(&dialog, "ChBox_Preskrtnute")->isChecked());
        QVERIFY(!Prvek<QCheckBox>(&dialog, "ChBox_Tucne")->isChecked());
        QCOMPARE(Prvek<QComboBox>(&dialog, "Cb_Skript")->currentText(), QStringLiteral("Jiné (77)"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Písmo"));
        QCOMPARE(Prvek<QPushButton>(&dialog, "Tl_Storno")->text(), QStringLiteral("Storno"));
    }

    void ukazkaSleduje() {
        TDialogPisma dialog(TPismo{}, nullptr);
        auto* ukazka = Prvek<QLabel>(&dialog, "La_Ukazka");
        QVERIFY(ukazka->text().contains(QStringLiteral("žluťoučký")));
        Prvek<QSpinBox>(&dialog, "Ed_Velikost")->setValue(30);
        Prvek<QCheckBox>(&dialog, "ChBox_Tucne")->setChecked(true);
        Prvek<QCheckBox>(&dialog, "ChBox_Podtrzene")->setChecked(true);
        VybratPolozku(Prvek<QComboBox>(&dialog, "Cb_Barva"), QStringLiteral("Modrá"));
        QCOMPARE(ukazka->font().pointSize(), 30);
        QVERIFY(ukazka->font().bold());
        QVERIFY(ukazka->font().underline());
        QCOMPARE(ukazka->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    }

    // OK: the whole font goes to the label, the file gets the font in its order, and after a restart the
    // lyrics font is the saved one without underline.
    void okUlozi() {
        {
            THlavni okno(m_program.path() + u'/');
            VDialogu(okno, [](QDialog* dialog) {
                VybratPolozku(Prvek<QComboBox>(dialog, "Cb_Jmeno"), QStringLiteral("DejaVu Serif"));
                Prvek<QSpinBox>(dialog, "Ed_Velikost")->setValue(20);
                Prvek<QCheckBox>(dialog, "ChBox_Tucne")->setChecked(true);
                Prvek<QCheckBox>(dialog, "ChBox_Podtrzene")->setChecked(true);
                VybratPolozku(Prvek<QComboBox>(dialog, "Cb_Barva"), QStringLiteral("Červená"));
                VybratPolozku(Prvek<QComboBox>(dialog, "Cb_Skript"), QStringLiteral("Středoevropské (238)"));
                QTest::mouseClick(Prvek<QPushButton>(dialog, "Tl_Ok"), Qt::LeftButton);
            });
            const TPismo pismo = okno.PismoTextu();
            QCOMPARE(pismo.Jmeno, QStringLiteral("DejaVu Serif"));
            QCOMPARE(pismo.Velikost, 20);
            QVERIFY(pismo.Tucne && pismo.Podtrzene && !pismo.Kurziva);
            QCOMPARE(pismo.Barva, 0x0000FF);
            QCOMPARE(pismo.Skript, 238);
            QCOMPARE(okno.logicalDpiY(), 96);
        }
        QCOMPARE(PrecistSoubor(Ini()),
                 QByteArray("[Pismo]\r\nSkript=238\r\nBarva=255\r\nVyska=-27\r\n"
                            "Jmeno=DejaVu Serif\r\nVelikost=20\r\nTucne=1\r\nKurziva=0\r\n"));
        THlavni poRestartu(m_program.path() + u'/');
        const QFont font = Prvek<QLabel>(&poRestartu, "La_Pismo")->font();
        QCOMPARE(font.family(), QStringLiteral("DejaVu Serif"));
        QCOMPARE(font.pointSize(), 20);
        QVERIFY(font.bold());
        QVERIFY(!font.underline());
        QCOMPARE(Prvek<QLabel>(&poRestartu, "La_Pismo")->palette().color(QPalette::WindowText),
                 QColor(255, 0, 0));
    }

    void stornoNicNemeni() {
        THlavni okno(m_program.path() + u'/');
        const TPismo pred = okno.PismoTextu();
        VDialogu(okno, [](QDialog* dialog) {
            Prvek<QSpinBox>(dialog, "Ed_Velikost")->setValue(40);
            Prvek<QCheckBox>(dialog, "ChBox_Tucne")->setChecked(true);
            QTest::mouseClick(Prvek<QPushButton>(dialog, "Tl_Storno"), Qt::LeftButton);
        });
        QCOMPARE(okno.PismoTextu(), pred);
        QVERIFY(!QFile::exists(Ini()));
    }

    // A character set that the list does not name survives the dialog when the user leaves it alone.
    void skriptZeSouboruZustava() {
        ZapsatSoubor(Ini(), "[Pismo]\r\nSkript=77\r\nVelikost=12\r\n");
        THlavni okno(m_program.path() + u'/');
        VDialogu(okno, [](QDialog* dialog) {
            Prvek<QCheckBox>(dialog, "ChBox_Kurziva")->setChecked(true);
            QTest::mouseClick(Prvek<QPushButton>(dialog, "Tl_Ok"), Qt::LeftButton);
        });
        const TIniSoubor soubor(Ini());
        QCOMPARE(soubor.CistCislo(QStringLiteral("Pismo"), QStringLiteral("Skript"), -1), 77);
        QCOMPARE(soubor.CistCislo(QStringLiteral("Pismo"), QStringLiteral("Vyska"), 0), -16);
        QCOMPARE(soubor.CistLogickou(QStringLiteral("Pismo"), QStringLiteral("Kurziva"), false), true);
    }

    // The save fails: the error box, and the chosen font stays in effect for this run.
    void odmitnuteUlozeni() {
        ZapsatSoubor(Ini(), "[Pismo]\r\nVelikost=12\r\n");
        QFile::setPermissions(Ini(), QFile::ReadOwner);
        THlavni okno(m_program.path() + u'/');
        QString chyba;
        VDialogu(okno, [&](QDialog* dialog) {
            Prvek<QSpinBox>(dialog, "Ed_Velikost")->setValue(26);
            OdpovedetBoxu([&](QWidget* box) {
                chyba = qobject_cast<QMessageBox*>(box)->text();
                qobject_cast<QMessageBox*>(box)->accept();
            });
            QTest::mouseClick(Prvek<QPushButton>(dialog, "Tl_Ok"), Qt::LeftButton);
        });
        QTRY_COMPARE(chyba, QStringLiteral("Unable to write to ") + QDir::toNativeSeparators(Ini()));
        QCOMPARE(okno.PismoTextu().Velikost, 26);
        QCOMPARE(PrecistSoubor(Ini()), QByteArray("[Pismo]\r\nVelikost=12\r\n"));
    }
};

QTEST_MAIN(TestPismo)
#include "tst_pismo.moc"
