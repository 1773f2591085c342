#include "common/Aplikace.h"
#include "common/Sestaveni.h"
#include "okna/OProgramu.h"
#include "okna/Odkaz.h"
#include "tests/Pomocnik.h"
#include "tests/ZaznamProgramu.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The captions must have this colour, while the values keep the window's own text colour; popisky
// tells the two apart.
const QColor BarvaPopisku(3, 63, 113);

QString Drzitel() {
    return QString::fromUtf8(Sestaveni::Drzitel);
}

QString Web() {
    return QString::fromUtf8(Sestaveni::WebovyHost);
}

// The years of the copyright row: what stands between "© " and the holder.
QString RokyCopyrightu(const QWidget& okno) {
    // The label is found by its object name. When it is missing, or its text has another shape,
    // the result is empty, so the callers' endsWith checks fail with a message instead of a null
    // pointer being followed.
    const auto* drzitel = okno.findChild<QLabel*>(QStringLiteral("La_Drzitel"));
    if (!drzitel)
        return {};
    QString text = drzitel->text();
    if (!text.startsWith(QStringLiteral("© ")) || !text.endsWith(u' ' + Drzitel()))
        return {};
    // Cuts off the two characters of "© ", the holder and the space before it. With a holder of 3
    // characters and the years "2010–2030", the text has 15 characters, and 15 - 2 - 3 - 1 = 9 of
    // them are the years.
    return text.mid(2, text.size() - 2 - Drzitel().size() - 1);
}

} // namespace

class TestOProgramu : public QObject {
    Q_OBJECT

private:
    // The desktop's opener: a recording program named xdg-open first on PATH.
    QTemporaryDir m_slozka;
    // Members are destroyed in reverse order, so the window and the recorder go before the
    // temporary folder that holds the recorder's files.
    std::unique_ptr<TZaznamProgramu> m_prohlizec;
    std::unique_ptr<TOProgramu> m_okno;

private Q_SLOTS:
    void initTestCase() {
        m_prohlizec = std::make_unique<TZaznamProgramu>(m_slozka.filePath(QStringLiteral("bin/xdg-open")),
                                                        m_slozka.filePath(QStringLiteral("adresa.txt")));
        // The folder goes before the old PATH, not in its place: the recorder wins the search for
        // xdg-open and the other programs can still be found.
        qputenv("PATH", QFile::encodeName(m_slozka.filePath(QStringLiteral("bin"))) + ':' + qgetenv("PATH"));
    }
    void init() {
        // odkaz first checks that nothing has been started, so a record from an earlier test must
        // not remain.
        m_prohlizec->Zapomenout();
        // The fixed version and dates make the expected texts independent of the day on which the
        // tests run.
        m_okno = std::make_unique<TOProgramu>(QStringLiteral("1.0"), QStringLiteral("2018-02-12"),
                                              QDate(2030, 5, 1));
        m_okno->show();
        // The mouse moves and clicks in odkaz need a window that is really on the screen, and
        // show() alone does not wait for that.
        QVERIFY(QTest::qWaitForWindowExposed(m_okno.get()));
    }
    void cleanup() {
        // QtTest calls cleanup after a failed check too, so an answer that zavreni prepared but
        // did not use does not reach into the next test.
        ZrusitCekajiciOdpovedi();
        m_okno.reset();
    }

    // Each row gives a label's object name, its text, its position in the window and whether it is
    // a caption. Captions start at x 80 and values at x 216, and the rows lie 24 pixels apart,
    // from y 16 to 112.
    void popisky_data() {
        QTest::addColumn<QString>("jmeno");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QPoint>("poloha");
        QTest::addColumn<bool>("popisek");
        QTest::newRow("version caption") << "La_VerzeProgramu"
                                         << "Verze programu:" << QPoint(80, 16) << true;
        QTest::newRow("version") << "La_CisloVerze"
                                 << "1.0     2018-02-12" << QPoint(216, 16) << false;
        QTest::newRow("author caption") << "La_AutorProgramu"
                                        << "Autor programu:" << QPoint(80, 40) << true;
        QTest::newRow("author") << "La_Autor" << QString::fromUtf8(Sestaveni::Autor) << QPoint(216, 40)
                                << false;
        QTest::newRow("support caption") << "La_HotLine"
                                         << "HotLine:" << QPoint(80, 64) << true;
        QTest::newRow("support") << "La_Telefon" << QString::fromUtf8(Sestaveni::HotLine) << QPoint(216, 64)
                                 << false;
        QTest::newRow("copyright caption") << "La_Copyright"
                                           << "Copyright:" << QPoint(80, 88) << true;
        // The last year comes from the date 2030-05-01 given in init; an en dash, not a hyphen,
        // joins it to the first year.
        QTest::newRow("copyright") << "La_Drzitel"
                                   << "© " + QString::fromUtf8(Sestaveni::PrvniRok) + "–2030 " + Drzitel()
                                   << QPoint(216, 88) << false;
        QTest::newRow("home page caption") << "La_DomovskaStranka"
                                           << "Domovská stránka:" << QPoint(80, 112) << true;
        QTest::newRow("home page") << "La_URL" << Web() << QPoint(216, 112) << false;
    }
    void popisky() {
        QFETCH(QString, jmeno);
        QFETCH(QString, text);
        QFETCH(QPoint, poloha);
        QFETCH(bool, popisek);
        const auto* label = m_okno->findChild<QLabel*>(jmeno);
        QVERIFY(label);
        QCOMPARE(label->text(), text);
        QCOMPARE(label->pos(), poloha);
        // The caption flag is also the expected boldness: captions are bold, values are not.
        // Family and size must be those of the window.
        QCOMPARE(label->font().bold(), popisek);
        QCOMPARE(label->font().family(), m_okno->font().family());
        QCOMPARE(label->font().pointSizeF(), m_okno->font().pointSizeF());
        // The link is left out of the colour check for values because it has a colour of its own,
        // which odkaz checks.
        if (popisek)
            QCOMPARE(label->palette().color(QPalette::WindowText), BarvaPopisku);
        else if (jmeno != QLatin1String("La_URL"))
            QCOMPARE(label->palette().color(QPalette::WindowText),
                     m_okno->palette().color(QPalette::WindowText));
        // Nothing cut off: the whole text fits the label, a caption ends before the values start and
        // every label ends inside the window.
        QVERIFY(label->width() >= label->sizeHint().width());
        QVERIFY(label->height() >= label->sizeHint().height());
        // 216 is where the values start. QRect::right() is left + width - 1, so a caption at x 80
        // may be at most 136 pixels wide: 80 + 136 - 1 = 215.
        if (popisek)
            QVERIFY(label->geometry().right() < 216);
        QVERIFY(m_okno->rect().contains(label->geometry()));
    }

    void okno() {
        QCOMPARE(m_okno->windowTitle(), QStringLiteral("O programu ") + TitulAplikace());
        QCOMPARE(m_okno->size(), QSize(486, 166));
        // Equal minimum and maximum sizes mean that the user cannot resize the window.
        QCOMPARE(m_okno->minimumSize(), m_okno->maximumSize());
        QVERIFY(m_okno->autoFillBackground());
        QCOMPARE(m_okno->palette().color(QPalette::Window), QColor(Qt::white));
        const auto* ok = m_okno->findChild<QPushButton*>(QStringLiteral("Tl_Ok"));
        QVERIFY(ok);
        QCOMPARE(ok->text(), QStringLiteral("Ok"));
        QCOMPARE(ok->geometry(), QRect(376, 140, 75, 25));
    }

    void odkaz() {
        auto* odkaz = m_okno->findChild<TOdkaz*>(QStringLiteral("La_URL"));
        QVERIFY(odkaz);
        QCOMPARE(odkaz->palette().color(QPalette::WindowText), QColor(128, 0, 0));
        QCOMPARE(odkaz->cursor().shape(), Qt::PointingHandCursor);
        QVERIFY(odkaz->font().underline());

        // Underlining goes away while the mouse is over the link and comes back when it leaves.
        // The QTRY checks keep the event loop running until the change arrives.
        QTest::mouseMove(odkaz);
        QTRY_VERIFY(!odkaz->font().underline());
        QTest::mouseMove(m_okno.get(), QPoint(10, 10));
        QTRY_VERIFY(odkaz->font().underline());
        QCOMPARE(odkaz->palette().color(QPalette::WindowText), QColor(128, 0, 0));
        QCOMPARE(odkaz->font().bold(), false);

        // Moving over the link must not open anything; only the click below may.
        QVERIFY(!m_prohlizec->Spusten());
        QTest::mouseClick(odkaz, Qt::LeftButton);
        // The recorder is a separate process, so its record appears some time after the click.
        QTRY_VERIFY_WITH_TIMEOUT(m_prohlizec->Spusten(), 10000);
        QCOMPARE(m_prohlizec->Argumenty(), QStringLiteral("http://") + Web() + u'\n');
    }

    void rokCopyrightu_data() {
        QTest::addColumn<QDate>("dnes");
        QTest::addColumn<QString>("posledniRok");
        // The last year never falls below 2017, even when the given date is earlier: 2016-12-31
        // still gives 2017.
        QTest::newRow("before 2017 shows 2017") << QDate(2016, 12, 31) << "2017";
        QTest::newRow("2030 shows 2030") << QDate(2030, 1, 1) << "2030";
    }
    void rokCopyrightu() {
        QFETCH(QDate, dnes);
        QFETCH(QString, posledniRok);
        // This window is not shown; its texts are ready as soon as it is constructed.
        const TOProgramu okno(QString(), QStringLiteral("2018-02-12"), dnes);
        const QString roky = RokyCopyrightu(okno);
        QVERIFY2(roky.endsWith(posledniRok), qPrintable(roky));
        QVERIFY(roky.startsWith(QString::fromUtf8(Sestaveni::PrvniRok)));
    }

    // The licence is told on the copyright row, in Czech, by its name and its SPDX identifier.
    void licence() {
        const TOProgramu okno(QString(), QStringLiteral("2018-02-12"), QDate(2026, 1, 1));
        const auto* drzitel = okno.findChild<QLabel*>(QStringLiteral("La_Drzitel"));
        QVERIFY(drzitel);
        QVERIFY2(
            drzitel->toolTip().contains(QStringLiteral("GNU GPL verze 2 nebo novější (GPL-2.0-or-later)")),
            qPrintable(drzitel->toolTip()));
    }

    void aktualniRok() { QCOMPARE(AktualniRok(), QDate::currentDate().year()); }

    // The real road: OProgramu shows the box modally as a window of its own and frees it once closed.
    void zavreni_data() {
        QTest::addColumn<bool>("klavesou");
        QTest::newRow("Esc") << true;
        QTest::newRow("Ok") << false;
    }
    void zavreni() {
        QFETCH(bool, klavesou);
        // The window from init goes away first, so the box that OProgramu opens is the only one.
        m_okno.reset();
        // QPointer turns null when its widget is destroyed, which is how the last check proves
        // that the box was freed.
        QPointer<QWidget> otevrene;
        QString verze;
        QString roky;
        bool modalni = false;
        bool bezRodice = false;
        bool uprostred = false;
        bool zavreno = false;
        // The answer is prepared before the call because OProgramu does not return until the box
        // is closed. The lambda only stores what it sees: a failed QVERIFY inside it would leave
        // just the lambda and could leave the box open.
        OdpovedetDialogu([&](QWidget* dialog) {
            otevrene = dialog;
            if (const auto* cislo = dialog->findChild<QLabel*>(QStringLiteral("La_CisloVerze")))
                verze = cislo->text();
            roky = RokyCopyrightu(*dialog);
            modalni = dialog->windowModality() == Qt::ApplicationModal;
            bezRodice = dialog->parentWidget() == nullptr;
            const QPoint posun = dialog->geometry().center() - dialog->screen()->availableGeometry().center();
            // The centre of a rectangle is rounded to whole pixels, so a difference of one pixel
            // still counts as centred.
            uprostred = posun.manhattanLength() <= 1;
            if (klavesou)
                QTest::keyClick(dialog, Qt::Key_Escape);
            else if (auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("Tl_Ok")))
                QTest::mouseClick(ok, Qt::LeftButton);
            zavreno = !dialog->isVisible();
            // If the key or the click did not close the box, it is closed here so that OProgramu
            // can return; zavreno stays false and the test still fails.
            if (!zavreno)
                dialog->close();
        });
        OProgramu(QStringLiteral("1.0"), QStringLiteral("2018-02-12"), QDate(2016, 6, 1));
        QCOMPARE(verze, QStringLiteral("1.0     2018-02-12"));
        QVERIFY2(roky.endsWith(QStringLiteral("2017")), qPrintable(roky));
        QVERIFY(modalni);
        QVERIFY(bezRodice);
        QVERIFY(uprostred);
        QVERIFY(zavreno);
        QVERIFY(otevrene.isNull());
    }
};

QTEST_MAIN(TestOProgramu)
#include "tst_oprogramu.moc"
