#include "common/Aplikace.h"
#include "okna/Dialogy.h"
#include "tests/Pomocnik.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPointer>
#include <QTest>

namespace {

// What a person sees in the box that opened, and the box's owner.
struct TVidenyBox {
    QString titulek;
    QString text;
    QMessageBox::Icon ikona = QMessageBox::NoIcon;
    QStringList tlacitka;
    QPointer<QWidget> rodic;
    bool otevren = false;
};

// Records the open box, then answers it: a button by its text, or "Esc". Closes it in any case, so that
// a box that cannot be answered fails the test instead of blocking it.
void Odpovedet(TVidenyBox& videno, const QString& odpoved) {
    OdpovedetDialogu([&videno, odpoved](QWidget* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        if (!box) {
            dialog->close();
            return;
        }
        videno.otevren = true;
        videno.titulek = box->windowTitle();
        videno.text = box->text();
        videno.ikona = box->icon();
        videno.rodic = box->parentWidget();
        for (QAbstractButton* tlacitko : box->buttons())
            videno.tlacitka << tlacitko->text().remove(u'&');
        if (odpoved == QLatin1String("Esc")) {
            QTest::keyClick(box, Qt::Key_Escape);
        } else {
            for (QAbstractButton* tlacitko : box->buttons())
                if (tlacitko->text().remove(u'&') == odpoved)
                    tlacitko->click();
        }
        if (box->isVisible())
            box->done(-1);
    });
}

} // namespace

class TestDialogy : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QWidget> m_okno;

private Q_SLOTS:
    void cleanup() { ZrusitCekajiciOdpovedi(); }
    void initTestCase() {
        NacistPreklady(*qApp);
        QVERIFY(!TitulAplikace().isEmpty());
        // The boxes belong over the window the user works in.
        m_okno = std::make_unique<QWidget>();
        m_okno->show();
    }
    void cleanupTestCase() { m_okno.reset(); }
    // A closed box leaves no window active here, where no window manager hands the focus back.
    void init() {
        m_okno->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_okno.get()));
    }

    void dotaz_data() {
        QTest::addColumn<QString>("titulek");
        QTest::addColumn<QString>("odpoved");
        QTest::addColumn<QString>("ocekavanyTitulek");
        QTest::addColumn<int>("ocekavano");
        QTest::newRow("empty caption, Yes") << ""
                                            << "Ano" << TitulAplikace() << 6;
        QTest::newRow("own caption, No") << "Upravit text"
                                         << "Ne"
                                         << "Upravit text" << 7;
        QTest::newRow("Esc is No") << "Upravit text"
                                   << "Esc"
                                   << "Upravit text" << 7;
    }
    void dotaz() {
        QFETCH(QString, titulek);
        QFETCH(QString, odpoved);
        QFETCH(QString, ocekavanyTitulek);
        QFETCH(int, ocekavano);
        TVidenyBox videno;
        Odpovedet(videno, odpoved);
        const QString otazka = QStringLiteral("Soubor s textem písně neexistuje. Vytvořit ho?");
        QCOMPARE(Dotaz(titulek, otazka), ocekavano);
        QVERIFY(videno.otevren);
        QCOMPARE(videno.titulek, ocekavanyTitulek);
        QCOMPARE(videno.text, otazka);
        QCOMPARE(videno.ikona, QMessageBox::Question);
        QCOMPARE(videno.tlacitka, QStringList({QStringLiteral("Ano"), QStringLiteral("Ne")}));
        QCOMPARE(videno.rodic.data(), m_okno.get());
    }

    void zprava() {
        TVidenyBox videno;
        Odpovedet(videno, QStringLiteral("OK"));
        const QString text = QStringLiteral("Není vybrána žádná píseň.");
        Zprava(text);
        QVERIFY(videno.otevren);
        QCOMPARE(videno.titulek, TitulAplikace());
        QCOMPARE(videno.text, text);
        QCOMPARE(videno.ikona, QMessageBox::NoIcon);
        QCOMPARE(videno.tlacitka, QStringList{QStringLiteral("OK")});
    }
};

QTEST_MAIN(TestDialogy)
#include "tst_dialogy.moc"
