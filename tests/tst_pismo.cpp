/*
 * Checks the font dialog, both on its own and through the main window's font command, down to the
 * bytes saved in the ini file. The tests find the controls by object name, change them, and
 * compare the resulting TPismo, the preview label or the file. Main windows are built on one
 * temporary folder, so a second window on the same folder stands for a restart of the program.
 * init removes the ini file before each test, so a font saved by one test does not reach the next.
 */
#include "common/Aplikace.h"
#include "forms/DialogPisma.h"
#include "forms/Hlavni_f.h"
#include "settings/IniSoubor.h"
#include "tests/Pomocnik.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Values that the dialog's lists do not offer, so a dialog that swapped them for the nearest list
// entry would be caught by a plain comparison.
TPismo NeobvyklePismo() {
    TPismo pismo;
    pismo.Jmeno = QStringLiteral("Courier New"); // not installed here
    pismo.Velikost = 17;
    pismo.Kurziva = true;
    pismo.Preskrtnute = true;
    pismo.Skript = 77;                  // no name in the list
    // The constant does not fit a positive qint32, so it is written as unsigned and cast; the
    // stored number is negative, -16777208.
    pismo.Barva = qint32(0xFF000008u);  // the system's window text colour
    pismo.Pozadi = qint32(0xFF000005u); // the system's window background
    return pismo;
}

// Clicks "Pozadí…" and answers the colour dialog: a valid barva is chosen, an invalid one cancels.
void VybratPozadi(QDialog* dialog, const QColor& barva) {
    bool otevren = false;
    // The answer must be prepared before the click, which does not return until the colour dialog
    // is closed. The second lambda picks the window to answer: the font dialog may be open at the
    // same time and must not be taken for the colour dialog.
    OdpovedetDialogu(
        [&](QWidget* okno) {
            otevren = true;
            auto* vyber = qobject_cast<QColorDialog*>(okno);
            if (barva.isValid()) {
                vyber->setCurrentColor(barva);
                vyber->accept();
            } else {
                vyber->setCurrentColor(Qt::green); // a change the user then throws away
                vyber->reject();
            }
        },
        [](QWidget* okno) { return okno->inherits("QColorDialog"); });
    QTest::mouseClick(Prvek<QPushButton>(dialog, "Tl_Pozadi"), Qt::LeftButton);
    // Fails the test when the button opened no colour dialog; without it, a cancelled choice would
    // look the same as a button that does nothing.
    QVERIFY(otevren);
}

void VybratPolozku(QComboBox* seznam, const QString& text) {
    const int index = seznam->findText(text);
    // findText gives -1 for a text that is not in the list, and setCurrentIndex(-1) would silently
    // clear the choice.
    QVERIFY2(index >= 0, qPrintable(text));
    seznam->setCurrentIndex(index);
}

} // namespace

class TestPismo : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_program;
    // The main windows below get the same folder with a trailing slash, and this is where they
    // keep their settings.
    QString Ini() const { return m_program.filePath(QStringLiteral("Kalvora.ini")); }

    // Runs the font command of a main window; jednani acts in the open font dialog.
    static void VDialogu(THlavni& okno, const std::function<void(QDialog*)>& jednani) {
        // The leading :: calls the helper declared outside the class; without it the name would
        // mean this method, which hides the helper.
        QVERIFY(::VDialogu(Prvek<QAction>(&okno, "Akce_NastaveniFontu"), "DialogPisma", jednani));
    }

private Q_SLOTS:
    void cleanup() { ZrusitCekajiciOdpovedi(); }
    // The tests look for Czech texts such as "Storno", so the translations are loaded before any
    // dialog is made.
    void initTestCase() { NacistPreklady(*qApp); }
    void init() {
        // odmitnuteUlozeni leaves the file read-only, so the write permission is given back before
        // the file is removed. When there is no file, both calls just return false.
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
        // A character set without a name gets an entry of its own with its number, and so it can
        // be given back unchanged.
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
        // The preview is compared right after the changes, without a wait, so it must follow each
        // control at once.
        QCOMPARE(ukazka->font().pointSize(), 30);
        QVERIFY(ukazka->font().bold());
        QVERIFY(ukazka->font().underline());
        QCOMPARE(ukazka->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    }

    // "Pozadí…" gives the background its colour, and the preview shows the text standing on it; a
    // cancelled choice keeps the code as it was given.
    void pozadi_data() {
        QTest::addColumn<QColor>("vybrana");
        QTest::addColumn<int>("kod");
        QTest::addColumn<QColor>("videt");
        // The colour that the system code 0xFF000005 stands for in the preview, which the
        // cancelled row expects to stay.
        const QColor okno = QApplication::palette().color(QPalette::Active, QPalette::Base);
        // A colour code holds blue in the highest of its three bytes and red in the lowest, so red
        // 0x10, green 0x20 and blue 0x40 give 0x402010.
        QTest::newRow("dark blue") << QColor(0x10, 0x20, 0x40) << 0x402010 << QColor(0x10, 0x20, 0x40);
        // Black has the code 0, which must count as a chosen colour and not as a missing one.
        QTest::newRow("black") << QColor(Qt::black) << 0 << QColor(Qt::black);
        // The invalid colour makes VybratPozadi cancel, after it has first set green in the colour
        // dialog.
        QTest::newRow("cancelled") << QColor() << int(0xFF000005u) << okno;
    }
    void pozadi() {
        QFETCH(QColor, vybrana);
        QFETCH(int, kod);
        QFETCH(QColor, videt);
        TPismo pismo = NeobvyklePismo();
        // Red and green at full and no blue: a colour that none of the tested backgrounds has, so
        // it can be looked for among the painted pixels.
        pismo.Barva = 0x00FFFF; // yellow
        TDialogPisma dialog(pismo, nullptr);
        dialog.show();
        VybratPozadi(&dialog, vybrana);
        // Only the background may differ from the font that was given; the comparison covers all
        // the other values too.
        pismo.Pozadi = kod;
        QCOMPARE(dialog.Pismo(), pismo);
        auto* ukazka = Prvek<QLabel>(&dialog, "La_Ukazka");
        QCOMPARE(ukazka->palette().color(QPalette::Base), videt);
        // What is painted: the background in a corner, the yellow text somewhere on it.
        const QImage obraz = ukazka->grab().toImage();
        QCOMPARE(obraz.pixelColor(2, 2), videt);
        bool text = false;
        // Smoothed edges of the letters mix both colours, so the search asks for one pure yellow
        // pixel and stops at the first.
        for (int y = 0; y < obraz.height() && !text; ++y)
            for (int x = 0; x < obraz.width() && !text; ++x)
                text = obraz.pixelColor(x, y) == QColor(255, 255, 0);
        QVERIFY(text);
    }

    // OK: the whole font goes to the label, the file gets the font in its order, and after a restart the
    // lyrics font is the saved one without underline.
    void okUlozi() {
        {
            // The inner block destroys the first window before the file is read and the second
            // window is built, as a real restart would.
            THlavni okno(m_program.path() + u'/');
            VDialogu(okno, [](QDialog* dialog) {
                VybratPolozku(Prvek<QComboBox>(dialog, "Cb_Jmeno"), QStringLiteral("DejaVu Serif"));
                Prvek<QSpinBox>(dialog, "Ed_Velikost")->setValue(20);
                Prvek<QCheckBox>(dialog, "ChBox_Tucne")->setChecked(true);
                Prvek<QCheckBox>(dialog, "ChBox_Podtrzene")->setChecked(true);
                VybratPolozku(Prvek<QComboBox>(dialog, "Cb_Barva"), QStringLiteral("Červená"));
                VybratPolozku(Prvek<QComboBox>(dialog, "Cb_Skript"), QStringLiteral("Středoevropské (238)"));
                VybratPozadi(dialog, QColor(0x20, 0x20, 0x30));
                QTest::mouseClick(Prvek<QPushButton>(dialog, "Tl_Ok"), Qt::LeftButton);
            });
            const TPismo pismo = okno.PismoTextu();
            QCOMPARE(pismo.Jmeno, QStringLiteral("DejaVu Serif"));
            QCOMPARE(pismo.Velikost, 20);
            QVERIFY(pismo.Tucne && pismo.Podtrzene && !pismo.Kurziva);
            QCOMPARE(pismo.Barva, 0x0000FF);
            QCOMPARE(pismo.Skript, 238);
            QCOMPARE(pismo.Pozadi, 0x302020);
            // The expected Vyska depends on 96 dots per inch: 20 points are 20 * 96 / 72 = 26.67
            // pixels, saved as -27. On another resolution the file below would differ.
            QCOMPARE(okno.logicalDpiY(), 96);
        }
        // The whole file is compared, with the order of its keys and its line ends. Colours are
        // decimal: red 0x0000FF is 255, and the background 0x302020 is 3153952.
        QCOMPARE(
            PrecistSoubor(Ini()),
            QByteArray("[Pismo]\r\nSkript=238\r\nBarva=255\r\nVyska=-27\r\n"
                       "Jmeno=DejaVu Serif\r\nVelikost=20\r\nTucne=1\r\nKurziva=0\r\nPozadi=3153952\r\n"));
        THlavni poRestartu(m_program.path() + u'/');
        const QFont font = Prvek<QLabel>(&poRestartu, "La_Pismo")->font();
        QCOMPARE(font.family(), QStringLiteral("DejaVu Serif"));
        QCOMPARE(font.pointSize(), 20);
        QVERIFY(font.bold());
        // The file has no key for underlining, so the underline chosen above is lost with the
        // first window.
        QVERIFY(!font.underline());
        QCOMPARE(Prvek<QLabel>(&poRestartu, "La_Pismo")->palette().color(QPalette::WindowText),
                 QColor(255, 0, 0));
        QCOMPARE(Prvek<QLabel>(&poRestartu, "La_Pismo")->palette().color(QPalette::Base),
                 QColor(0x20, 0x20, 0x30));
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
        // Storno must not even create the file, let alone change the font in use.
        QVERIFY(!QFile::exists(Ini()));
    }

    // A character set that the list does not name survives the dialog when the user leaves it alone.
    void skriptZeSouboruZustava() {
        // The file gives only two keys; the others come from the program's defaults and are
        // written when OK saves the font.
        ZapsatSoubor(Ini(), "[Pismo]\r\nSkript=77\r\nVelikost=12\r\n");
        THlavni okno(m_program.path() + u'/');
        VDialogu(okno, [](QDialog* dialog) {
            Prvek<QCheckBox>(dialog, "ChBox_Kurziva")->setChecked(true);
            QTest::mouseClick(Prvek<QPushButton>(dialog, "Tl_Ok"), Qt::LeftButton);
        });
        const TIniSoubor soubor(Ini());
        // The fallback values -1, 0 and false all differ from the expected ones, so a key missing
        // from the file fails the check. Vyska follows from 12 points: 12 * 96 / 72 = 16, saved as
        // -16.
        QCOMPARE(soubor.CistCislo(QStringLiteral("Pismo"), QStringLiteral("Skript"), -1), 77);
        QCOMPARE(soubor.CistCislo(QStringLiteral("Pismo"), QStringLiteral("Vyska"), 0), -16);
        QCOMPARE(soubor.CistLogickou(QStringLiteral("Pismo"), QStringLiteral("Kurziva"), false), true);
    }

    // The save fails: the error box, and the chosen font stays in effect for this run.
    void odmitnuteUlozeni() {
        ZapsatSoubor(Ini(), "[Pismo]\r\nVelikost=12\r\n");
        // The file can still be read, so the window starts with its 12 points, but the save after
        // OK must fail.
        QFile::setPermissions(Ini(), QFile::ReadOwner);
        THlavni okno(m_program.path() + u'/');
        QString chyba;
        VDialogu(okno, [&](QDialog* dialog) {
            Prvek<QSpinBox>(dialog, "Ed_Velikost")->setValue(26);
            // The answer to the error box is prepared inside the font dialog, before the click on
            // OK, because that click leads to the save and so to the box.
            OdpovedetBoxu([&](QWidget* box) {
                chyba = qobject_cast<QMessageBox*>(box)->text();
                qobject_cast<QMessageBox*>(box)->accept();
            });
            QTest::mouseClick(Prvek<QPushButton>(dialog, "Tl_Ok"), Qt::LeftButton);
        });
        QTRY_COMPARE(chyba, QStringLiteral("Unable to write to ") + QDir::toNativeSeparators(Ini()));
        QCOMPARE(okno.PismoTextu().Velikost, 26);
        // A failed save must leave the old content whole, not a shortened or half-written file.
        QCOMPARE(PrecistSoubor(Ini()), QByteArray("[Pismo]\r\nVelikost=12\r\n"));
    }
};

QTEST_MAIN(TestPismo)
#include "tst_pismo.moc"
