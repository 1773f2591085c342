#include "okna/PismoTextu.h"
#include "settings/Nastaveni.h"
#include "sloupce/DvaSloupce.h"
#include "sloupce/Sloupce.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

namespace {

// Stanzas of the given numbers of lines, "radek" each (50 px wide at 10 px a character), a blank line
// between two stanzas.
QStringList Sloky(std::initializer_list<int> pocty) {
    QStringList radky;
    for (const int pocet : pocty) {
        if (!radky.isEmpty())
            radky.append(QString());
        for (int i = 0; i < pocet; ++i)
            radky.append(QStringLiteral("radek"));
    }
    return radky;
}

const TSirkaRadku DesetNaZnak = [](const QString& radek) {
    return 10 * int(radek.size());
};

// The text pixels of a band of the image: where the first and the last one lie across it, or -1.
std::pair<int, int> TextVPasu(const QImage& obraz, QRect pas, const QColor& barva) {
    int prvni = -1;
    int posledni = -1;
    for (int x = pas.left(); x <= pas.right(); ++x)
        for (int y = pas.top(); y <= pas.bottom(); ++y)
            if (obraz.pixelColor(x, y) == barva) {
                if (prvni < 0)
                    prvni = x;
                posledni = x;
                break;
            }
    return {prvni, posledni};
}

TPismo Jeviste(int velikost) {
    TPismo pismo;
    pismo.Jmeno = QStringLiteral("DejaVu Sans");
    pismo.Velikost = velikost;
    pismo.Tucne = true;
    pismo.Barva = 0xFFFFFF;
    pismo.Pozadi = 0x000000;
    return pismo;
}

} // namespace

Q_DECLARE_METATYPE(TRozdeleniSloupcu)

class TestSloupce : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void rozdeleni_data() {
        QTest::addColumn<QStringList>("radky");
        QTest::addColumn<QSize>("pohled");
        QTest::addColumn<bool>("dva");
        QTest::addColumn<int>("konecPrvniho");
        QTest::addColumn<int>("zacatekDruheho");
        QTest::addColumn<bool>("uprostred");
        // Lines are 10 px high; "radek" is 50 px wide.
        QTest::newRow("fits the view") << Sloky({4, 4}) << QSize(100, 90) << false << 9 << 9 << false;
        QTest::newRow("a line taller than the view")
            << Sloky({4, 4}) << QSize(100, 89) << true << 4 << 5 << false;
        QTest::newRow("a pixel short of twice the line")
            << Sloky({4, 4}) << QSize(99, 50) << false << 9 << 9 << false;
        QTest::newRow("the longest line decides")
            << Sloky({4}) + QStringList{QString(), QStringLiteral("dlouhy radek")} + Sloky({4})
            << QSize(230, 50) << false << 10 << 10 << false;
        QTest::newRow("twice the longest line")
            << Sloky({4}) + QStringList{QString(), QStringLiteral("dlouhy radek")} + Sloky({4})
            << QSize(240, 50) << true << 4 << 5 << false;
        QTest::newRow("equal halves: the longer first column")
            << Sloky({4, 4, 4}) << QSize(100, 50) << true << 9 << 10 << false;
        QTest::newRow("the stanza nearest the middle")
            << Sloky({2, 6, 3, 5}) << QSize(100, 50) << true << 9 << 10 << false;
        QTest::newRow("blank lines together are one boundary")
            << Sloky({4}) + QStringList{QString(), QString()} + Sloky({4}) << QSize(100, 50) << true << 4 << 6
            << false;
        QTest::newRow("a line of spaces is blank")
            << Sloky({4}) + QStringList{QStringLiteral("  \t ")} + Sloky({4}) << QSize(100, 50) << true << 4
            << 5 << false;
        QTest::newRow("blank lines at the end are not taller")
            << Sloky({4, 4}) + QStringList{QString(), QString()} << QSize(100, 90) << false << 11 << 11
            << false;
        QTest::newRow("no blank line: the middle") << Sloky({9}) << QSize(100, 50) << true << 5 << 5 << true;
        QTest::newRow("leading blank lines are no boundary")
            << QStringList{QString(), QString()} + Sloky({6}) << QSize(100, 50) << true << 4 << 4 << true;
        // The template's title, a blank line after it, then one long stanza.
        const QStringList sTitulem =
            QStringList{QStringLiteral("Kometa"), QStringLiteral("======"), QString()} + Sloky({12});
        QTest::newRow("a boundary too far from the middle")
            << sTitulem << QSize(120, 50) << true << 8 << 8 << true;
        QTest::newRow("a boundary far from the middle, all in sight")
            << sTitulem << QSize(120, 120) << true << 2 << 3 << false;
        QTest::newRow("one line") << QStringList{QStringLiteral("radek")} << QSize(100, 5) << false << 1 << 1
                                  << false;
        QTest::newRow("nothing") << QStringList{QString()} << QSize(100, 5) << false << 1 << 1 << false;
    }
    void rozdeleni() {
        QFETCH(QStringList, radky);
        QFETCH(QSize, pohled);
        QFETCH(bool, dva);
        QFETCH(int, konecPrvniho);
        QFETCH(int, zacatekDruheho);
        QFETCH(bool, uprostred);
        QCOMPARE(RozdelitNaSloupce(radky, 10, DesetNaZnak, pohled),
                 (TRozdeleniSloupcu{dva, konecPrvniho, zacatekDruheho, uprostred}));
    }

    // With a real font: its line height and the widths of its lines, tabs expanded.
    void rozdeleniPodlePisma() {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(30);
        const QFontMetrics metriky(font);
        const QStringList radky = {QStringLiteral("Žluťoučký\tkůň"), QStringLiteral("úpěl"), QString(),
                                   QStringLiteral("ďábelské"), QStringLiteral("ódy")};
        const int nejdelsi = metriky.size(Qt::TextExpandTabs, radky[0]).width();
        QVERIFY(nejdelsi > metriky.horizontalAdvance(QStringLiteral("Žluťoučký kůň")));
        const int vyska = 5 * metriky.lineSpacing() - 1;
        QCOMPARE(RozdelitNaSloupce(radky, metriky, QSize(2 * nejdelsi, vyska)),
                 (TRozdeleniSloupcu{true, 2, 3, false}));
        QCOMPARE(RozdelitNaSloupce(radky, metriky, QSize(2 * nejdelsi - 1, vyska)).Dva, false);
        QCOMPARE(RozdelitNaSloupce(radky, metriky, QSize(2 * nejdelsi, vyska + 1)).Dva, false);
    }

    // What the view shows of a split: whole when the taller column fits, split at the middle when the
    // text fits two columns whole, else pages. Lines are 10 px high.
    void naStranky_data() {
        QTest::addColumn<QStringList>("radky");
        QTest::addColumn<int>("vyska");
        QTest::addColumn<TRozdeleniSloupcu>("ocekavani");
        QTest::newRow("a stanza split that fits")
            << Sloky({4, 4}) << 50 << TRozdeleniSloupcu{true, 4, 5, false, false};
        QTest::newRow("a stanza split taller than the view: the middle")
            << Sloky({9, 5}) << 80 << TRozdeleniSloupcu{true, 8, 8, true, false};
        QTest::newRow("twice the view whole")
            << Sloky({15}) << 80 << TRozdeleniSloupcu{true, 8, 8, true, false};
        QTest::newRow("blank lines at the end do not count")
            << Sloky({16}) + QStringList{QString(), QString()} << 80
            << TRozdeleniSloupcu{true, 8, 8, true, false};
        QTest::newRow("longer than two columns: pages")
            << Sloky({9, 9}) << 80 << TRozdeleniSloupcu{true, 0, 0, false, true};
        QTest::newRow("one column stays one")
            << Sloky({2}) << 80 << TRozdeleniSloupcu{false, 2, 2, false, false};
    }
    void naStranky() {
        QFETCH(QStringList, radky);
        QFETCH(int, vyska);
        QFETCH(TRozdeleniSloupcu, ocekavani);
        const QSize pohled(100, vyska);
        QCOMPARE(NaStranky(RozdelitNaSloupce(radky, 10, DesetNaZnak, pohled), radky, vyska / 10), ocekavani);
    }

    // The pages of a long text, turned from the top: each shows its lines (1-based) in the left column,
    // then the right; every line comes on some page, in order, and a page turn puts the last line read
    // at the top of the next page.
    void stranky_data() {
        QTest::addColumn<int>("pocet");
        QTest::addColumn<int>("naSloupec");
        QTest::addColumn<QStringList>("stranky");
        QTest::newRow("60 lines, 14 a column")
            << 60 << 14
            << QStringList{QStringLiteral("1-14|15-28"), QStringLiteral("28-41|42-55"),
                           QStringLiteral("55-60|")};
        QTest::newRow("80 lines, 14 a column")
            << 80 << 14
            << QStringList{QStringLiteral("1-14|15-28"), QStringLiteral("28-41|42-55"),
                           QStringLiteral("55-68|69-80")};
        QTest::newRow("20 lines, 8 a column")
            << 20 << 8 << QStringList{QStringLiteral("1-8|9-16"), QStringLiteral("16-20|")};
        QTest::newRow("exactly two columns") << 28 << 14 << QStringList{QStringLiteral("1-14|15-28")};
        QTest::newRow("one line a column")
            << 3 << 1 << QStringList{QStringLiteral("1-1|2-2"), QStringLiteral("2-2|3-3")};
    }
    void stranky() {
        QFETCH(int, pocet);
        QFETCH(int, naSloupec);
        QFETCH(QStringList, stranky);
        const auto popis = [](int od, int po) {
            return od < po ? QStringLiteral("%1-%2").arg(od + 1).arg(po) : QString();
        };
        QStringList videne;
        QList<int> radky;
        int predchoziPosledni = -1;
        for (int zacatek = 0; zacatek <= PosledniStranka(pocet, naSloupec);
             zacatek += KrokStranky(naSloupec)) {
            const TStrankaSloupcu s = StrankaSloupcu(pocet, naSloupec, zacatek);
            videne.append(popis(s.Od, s.Konec) + u'|' + popis(s.Konec, s.Po));
            if (predchoziPosledni >= 0)
                QCOMPARE(s.Od, predchoziPosledni);
            predchoziPosledni = s.Po - 1;
            for (int i = s.Od; i < s.Po; ++i)
                if (radky.isEmpty() || i > radky.last())
                    radky.append(i);
        }
        QCOMPARE(videne, stranky);
        QCOMPARE(radky.size(), pocet);
        QCOMPARE(radky.last(), pocet - 1);
        QCOMPARE(radky.first(), 0);
    }

    // An 80-line song in pages: Page Down shows the next pair of columns, drawn with its own lines, and
    // Page Up the one before.
    void strankyVPohledu() {
        TDvaSloupce pohled;
        NastavitPismo(&pohled, Jeviste(14));
        QStringList radky;
        for (int i = 1; i <= 80; ++i)
            radky.append(QStringLiteral("Řádek %1").arg(i));
        pohled.NastavitText(radky.join(u'\n'));
        const int radek = QFontMetrics(pohled.font()).lineSpacing();
        pohled.resize(600, 2 * TDvaSloupce::Okraj + 14 * radek + radek / 2);
        pohled.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pohled));
        QVERIFY(pohled.Rozdeleni().Stranky);
        QCOMPARE(pohled.Stranka(), (TStrankaSloupcu{0, 14, 28}));
        const QImage prvni = pohled.viewport()->grab().toImage();
        pohled.Posunout(TPosun::StrankaDolu);
        QCOMPARE(pohled.Stranka(), (TStrankaSloupcu{27, 41, 55}));
        QVERIFY(pohled.viewport()->grab().toImage() != prvni);
        pohled.Posunout(TPosun::Konec);
        QCOMPARE(pohled.Stranka(), (TStrankaSloupcu{54, 68, 80}));
        pohled.Posunout(TPosun::StrankaNahoru);
        pohled.Posunout(TPosun::StrankaNahoru);
        QCOMPARE(pohled.Stranka(), (TStrankaSloupcu{0, 14, 28}));
        QCOMPARE(pohled.viewport()->grab().toImage(), prvni);
    }

    // The view draws the first stanza (long lines) on the left and the second (short lines) on the
    // right, in the lyrics font and colours; too narrow, it shows one column as a memo does.
    void kresleni_data() {
        QTest::addColumn<double>("sirkaVRadcich");
        QTest::addColumn<bool>("dva");
        QTest::newRow("wide: two columns") << 3.0 << true;
        QTest::newRow("narrow: one column") << 1.5 << false;
    }
    void kresleni() {
        QFETCH(double, sirkaVRadcich);
        QFETCH(bool, dva);
        TDvaSloupce pohled;
        NastavitPismo(&pohled, Jeviste(20));
        const QString dlouhy = QStringLiteral("Letí, letí kometa");
        pohled.NastavitText(QStringList{dlouhy, dlouhy, dlouhy, QString(), QStringLiteral("Ž"),
                                        QStringLiteral("Ž"), QStringLiteral("Ž")}
                                .join(u'\n'));
        const QFontMetrics metriky(pohled.font());
        const int sirka = metriky.horizontalAdvance(dlouhy);
        const int radek = metriky.lineSpacing();
        pohled.resize(int(sirkaVRadcich * sirka), 2 * TDvaSloupce::Okraj + 4 * radek);
        pohled.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pohled));
        QCOMPARE(pohled.Rozdeleni().Dva, dva);
        QCOMPARE(pohled.Text().count(u'\n'), 6);
        // Decided before a view is shown, the same as the view shown at that size.
        QCOMPARE(TDvaSloupce::RozdeleniPro(pohled.Text().split(u'\n'), pohled.font(), pohled.size()),
                 pohled.Rozdeleni());

        const QImage obraz = pohled.viewport()->grab().toImage();
        const QColor bila(255, 255, 255);
        QCOMPARE(obraz.pixelColor(1, 1), QColor(0, 0, 0));
        const int stred = obraz.width() / 2;
        const QRect prvniRadek(0, TDvaSloupce::Okraj, obraz.width(), radek);
        const auto [vlevoOd, vlevoDo] =
            TextVPasu(obraz, prvniRadek.adjusted(0, 0, stred - obraz.width(), 0), bila);
        const auto [vpravoOd, vpravoDo] = TextVPasu(obraz, prvniRadek.adjusted(stred, 0, 0, 0), bila);
        QVERIFY2(vlevoOd >= TDvaSloupce::Okraj && vlevoOd < TDvaSloupce::Okraj + radek / 2,
                 qPrintable(QString::number(vlevoOd)));
        if (dva) {
            // Left: the long line, whole; right: one short letter, at the second column's start.
            QVERIFY2(vlevoDo > sirka * 3 / 4 && vlevoDo < stred, qPrintable(QString::number(vlevoDo)));
            QVERIFY(vpravoOd > stred && vpravoDo - vpravoOd < radek);
        } else {
            // The long line itself runs on past the middle, for more than a letter.
            QVERIFY(vpravoOd >= stred && vpravoOd < stred + radek);
            QVERIFY(vpravoDo - vpravoOd > radek);
        }
    }

    // A bigger font makes the lines too wide for two columns: the view lays itself out again at once.
    void zmenaPisma() {
        TDvaSloupce pohled;
        NastavitPismo(&pohled, Jeviste(20));
        const QString dlouhy = QStringLiteral("Letí, letí kometa");
        pohled.NastavitText(QStringList(12, dlouhy).join(u'\n'));
        pohled.resize(3 * QFontMetrics(pohled.font()).horizontalAdvance(dlouhy), 200);
        pohled.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pohled));
        QVERIFY(pohled.Rozdeleni().Dva);
        NastavitPismo(&pohled, Jeviste(40));
        QVERIFY(!pohled.Rozdeleni().Dva);
        NastavitPismo(&pohled, Jeviste(20));
        QVERIFY(pohled.Rozdeleni().Dva);
    }

    // The page commands, on 40 lines in pages of two columns with 5 lines in sight: a page turn is 9
    // lines, the last page starts at line 36.
    void posun_data() {
        QTest::addColumn<QList<TPosun>>("prikazy");
        QTest::addColumn<int>("prvni");
        const TPosun dolu = TPosun::StrankaDolu;
        const TPosun nahoru = TPosun::StrankaNahoru;
        const TPosun radekDolu = TPosun::RadekDolu;
        const TPosun radekNahoru = TPosun::RadekNahoru;
        const TPosun zacatek = TPosun::Zacatek;
        const TPosun konec = TPosun::Konec;
        QTest::newRow("page down") << QList<TPosun>{dolu} << 9;
        QTest::newRow("page down to the end") << QList<TPosun>{dolu, dolu, dolu, dolu, dolu} << 36;
        QTest::newRow("page down, page up") << QList<TPosun>{dolu, dolu, nahoru} << 9;
        QTest::newRow("page up at the top") << QList<TPosun>{nahoru} << 0;
        QTest::newRow("two lines down") << QList<TPosun>{radekDolu, radekDolu} << 2;
        QTest::newRow("page down, line up") << QList<TPosun>{dolu, radekNahoru} << 8;
        QTest::newRow("line up at the top") << QList<TPosun>{radekNahoru} << 0;
        QTest::newRow("end") << QList<TPosun>{konec} << 36;
        QTest::newRow("end, line down") << QList<TPosun>{konec, radekDolu} << 36;
        QTest::newRow("end, page up") << QList<TPosun>{konec, nahoru} << 27;
        QTest::newRow("home") << QList<TPosun>{dolu, radekDolu, zacatek} << 0;
    }
    void posun() {
        QFETCH(QList<TPosun>, prikazy);
        QFETCH(int, prvni);
        TDvaSloupce pohled;
        NastavitPismo(&pohled, Jeviste(14));
        QStringList radky;
        for (int i = 1; i <= 40; ++i)
            radky.append(QStringLiteral("Řádek %1").arg(i));
        pohled.NastavitText(radky.join(u'\n'));
        const int radek = QFontMetrics(pohled.font()).lineSpacing();
        pohled.resize(600, 2 * TDvaSloupce::Okraj + 5 * radek + radek / 2);
        pohled.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pohled));
        QCOMPARE(pohled.Rozdeleni(), (TRozdeleniSloupcu{true, 0, 0, false, true}));
        QCOMPARE(pohled.ViditelneRadky(), 5);
        const QImage pred = pohled.viewport()->grab().toImage();

        for (const TPosun prikaz : prikazy)
            pohled.Posunout(prikaz);
        QCOMPARE(pohled.PrvniRadek(), prvni);
        // What is drawn follows: the same picture at the top, another one anywhere else.
        const QImage po = pohled.viewport()->grab().toImage();
        QCOMPARE(po == pred, prvni == 0);
    }

    // The wheel scrolls too, with no bar to be seen: a notch down is the desktop's lines a notch.
    void kolecko() {
        TDvaSloupce pohled;
        pohled.NastavitText(QStringList(60, QStringLiteral("radek")).join(u'\n'));
        pohled.resize(300, 100);
        pohled.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pohled));
        QVERIFY(!pohled.verticalScrollBar()->isVisible());
        const QPoint stred = pohled.viewport()->rect().center();
        QWheelEvent kolecko(stred, pohled.viewport()->mapToGlobal(stred), QPoint(), QPoint(0, -120),
                            Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(pohled.viewport(), &kolecko);
        QCOMPARE(pohled.PrvniRadek(), QApplication::wheelScrollLines());
    }
};

QTEST_MAIN(TestSloupce)
#include "tst_sloupce.moc"
