// How the windows look as a user sees them: every Czech letter drawn whole, and readable colours on a
// dark desktop theme. Runs at 96 dpi and again at a scale factor of 2 (QT_SCALE_FACTOR=2).

#include "common/Aplikace.h"
#include "forms/DialogPisma.h"
#include "forms/Hlavni_f.h"
#include "forms/Konfig_f.h"
#include "forms/Prehravac_f.h"
#include "okna/Aplikace.h"
#include "okna/KresleniCasu.h"
#include "okna/OProgramu.h"
#include "okna/StylListy.h"
#include "okna/Vzhled.h"
#include "tests/Pomocnik.h"
#include "tests/podpora/TestovaciVystup.h"

#include <QAbstractItemView>
#include <QHash>
#include <QLabel>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QProxyStyle>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>

namespace {

const QString SMarkami = QStringLiteral("ŠČŘŽŤĎŇ");
const QString BezMarek = QStringLiteral("SCRZTDN");

// The text in a region of an image: its background (the most frequent colour) and its ink (the pixels
// that differ from it by at least a third of the largest difference there).
struct TInkoust {
    int horniRadek = -1; // the first row with ink, in the image's pixels; -1 without ink
    int kontrast = 0;    // the largest difference in lightness from the background
    int svetlostPozadi = 0;
};

int Rozdil(QRgb a, QRgb b) {
    return std::max(
        {std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

TInkoust Inkoust(const QImage& obraz, QRect oblast) {
    oblast &= obraz.rect();
    QHash<QRgb, int> cetnost;
    for (int y = oblast.top(); y <= oblast.bottom(); ++y)
        for (int x = oblast.left(); x <= oblast.right(); ++x)
            ++cetnost[obraz.pixel(x, y)];
    QRgb pozadi = 0;
    int nejvic = -1;
    for (auto it = cetnost.cbegin(); it != cetnost.cend(); ++it)
        if (it.value() > nejvic) {
            nejvic = it.value();
            pozadi = it.key();
        }
    TInkoust inkoust;
    inkoust.svetlostPozadi = QColor(pozadi).lightness();
    int nejvetsi = 0;
    for (auto it = cetnost.cbegin(); it != cetnost.cend(); ++it) {
        nejvetsi = std::max(nejvetsi, Rozdil(it.key(), pozadi));
        inkoust.kontrast =
            std::max(inkoust.kontrast, std::abs(QColor(it.key()).lightness() - inkoust.svetlostPozadi));
    }
    for (int y = oblast.top(); y <= oblast.bottom() && inkoust.horniRadek < 0; ++y)
        for (int x = oblast.left(); x <= oblast.right(); ++x)
            if (nejvetsi > 0 && Rozdil(obraz.pixel(x, y), pozadi) * 3 >= nejvetsi) {
                inkoust.horniRadek = y;
                break;
            }
    return inkoust;
}

// How far, in device pixels, the marks of the capitals reach above the capitals themselves when the font
// is drawn with room enough: the part of the letters that a cut at the font's line would take away.
int ZnackyNadVersalkami(const QFont& pismo, qreal meritko) {
    const int vyska = QFontMetrics(pismo).height();
    const auto vrchol = [&](const QString& text) {
        QImage obraz(QSize(vyska * 12, vyska * 4) * meritko, QImage::Format_RGB32);
        obraz.setDevicePixelRatio(meritko);
        obraz.fill(Qt::white);
        QPainter malir(&obraz);
        malir.setFont(pismo);
        malir.setPen(Qt::black);
        malir.drawText(vyska, vyska * 2, text);
        malir.end();
        return Inkoust(obraz, obraz.rect()).horniRadek;
    };
    return vrchol(BezMarek) - vrchol(SMarkami);
}

// The same reach as a widget draws it: nastavit puts the text in, oblast (in the widget's coordinates)
// is where it is drawn.
int ZnackyVPrvku(QWidget* prvek, const std::function<void(const QString&)>& nastavit,
                 const std::function<QRect()>& oblast) {
    const auto vrchol = [&](const QString& text) {
        nastavit(text);
        QCoreApplication::processEvents();
        const QPixmap snimek = prvek->grab();
        const qreal meritko = snimek.devicePixelRatio();
        const QRect r = oblast();
        const QRect vPixelech(
            QPoint(qRound(r.left() * meritko), qRound(r.top() * meritko)),
            QPoint(qRound((r.right() + 1) * meritko) - 1, qRound((r.bottom() + 1) * meritko) - 1));
        return Inkoust(snimek.toImage(), vPixelech).horniRadek - vPixelech.top();
    };
    return vrchol(BezMarek) - vrchol(SMarkami);
}

QPalette TmavaPaleta() {
    QPalette paleta(QColor(0x35, 0x35, 0x35));
    for (const auto skupina : {QPalette::Active, QPalette::Inactive}) {
        paleta.setColor(skupina, QPalette::Base, QColor(0x2A, 0x2A, 0x2A));
        paleta.setColor(skupina, QPalette::Text, QColor(0xE0, 0xE0, 0xE0));
        paleta.setColor(skupina, QPalette::WindowText, QColor(0xE0, 0xE0, 0xE0));
        paleta.setColor(skupina, QPalette::ButtonText, QColor(0xE0, 0xE0, 0xE0));
    }
    return paleta;
}

QModelIndex Polozka(QAbstractItemView* seznam, const QString& text) {
    const QModelIndexList nalezene =
        seznam->model()->match(seznam->model()->index(0, 0), Qt::DisplayRole, text, 1, Qt::MatchExactly);
    return nalezene.value(0);
}

} // namespace

class TestVzhled : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_slozka;
    TTestovaciHodiny m_hodiny;
    QPalette m_puvodniPaleta;
    TINI m_ini;
    std::unique_ptr<TPrehravani> m_prehravani;

    // A main window over a folder with the two songs.
    std::unique_ptr<THlavni> Hlavni() {
        const QString mp3 = m_slozka.filePath(QStringLiteral("mp3/"));
        for (const QString& jmeno : {SMarkami, BezMarek})
            ZapsatSoubor(mp3 + jmeno + QStringLiteral(".mp3"), "x");
        ZapsatSoubor(m_slozka.filePath(QStringLiteral("program/Kalvora.ini")),
                     "[Nastaveni]\r\nZdrojMP3=" + mp3.toUtf8() + "\r\n");
        auto okno = std::make_unique<THlavni>(m_slozka.filePath(QStringLiteral("program/")));
        okno->show();
        if (!QTest::qWaitForWindowExposed(okno.get()))
            qWarning("main window not exposed");
        return okno;
    }

    // One of the program's windows, shown. (The player says in a box that it has no song.)
    std::unique_ptr<QWidget> Okno(const QString& jmeno) {
        TPismo pismoTextu;
        pismoTextu.Jmeno = QStringLiteral("Tahoma");
        std::unique_ptr<QWidget> okno;
        if (jmeno == QLatin1String("Hlavni"))
            return Hlavni();
        if (jmeno == QLatin1String("Prehravac")) {
            m_prehravani = std::make_unique<TPrehravani>(m_hodiny.Tovarna(), false);
            m_prehravani->NastavitSkladby({SkladbaZeSlozek(m_ini, QString())});
            okno = std::make_unique<TPrehravac>(*m_prehravani, pismoTextu, nullptr);
        } else if (jmeno == QLatin1String("Konfig"))
            okno = std::make_unique<TKonfig>(m_ini, m_slozka.filePath(QStringLiteral("Kalvora.ini")),
                                             TVyberSlozky(), nullptr);
        else if (jmeno == QLatin1String("DialogPisma"))
            okno = std::make_unique<TDialogPisma>(pismoTextu, nullptr);
        else if (jmeno == QLatin1String("OProgramu"))
            okno = std::make_unique<TOProgramu>(QStringLiteral("1.0"), QStringLiteral("2018-02-12"),
                                                QDate(2030, 1, 1));
        else
            okno = std::make_unique<QMessageBox>(QMessageBox::NoIcon, QStringLiteral("Kalvora"), SMarkami);
        okno->show();
        if (!QTest::qWaitForWindowExposed(okno.get()))
            qWarning("%s not exposed", qPrintable(jmeno));
        // The player's lyrics are read off its thread: a text set or grabbed before they come is
        // replaced when they do.
        if (m_prehravani && jmeno == QLatin1String("Prehravac")) {
            if (!QTest::qWaitFor([this] { return !m_prehravani->NacitaText(); }, 10000))
                qWarning("the player's lyrics were not read");
            QCoreApplication::processEvents();
        }
        return okno;
    }

    // The player's bar, 400 columns inside its frame, at hodnota of 0 … rozsah.
    static void PripravitListu(QProgressBar& lista, int rozsah, int hodnota, bool zprava) {
        lista.setTextVisible(false);
        lista.setRange(0, rozsah);
        lista.setValue(hodnota);
        lista.setLayoutDirection(zprava ? Qt::RightToLeft : Qt::LeftToRight);
        lista.setPalette(SvetlaPaleta());
        lista.resize(402, 16);
        NastavitStylListy(lista);
    }

private Q_SLOTS:
    void initTestCase() {
        // The fonts as the program loads them.
        NacistPismaOken();
        m_puvodniPaleta = QApplication::palette();
    }
    void cleanup() { QApplication::setPalette(m_puvodniPaleta); }

    // The song list and the label of the current song: the marks above the capitals are there, as high
    // as the font draws them, and none appear above plain capitals.
    void znackySeznamuAPopisku_data() {
        QTest::addColumn<bool>("vSeznamu");
        QTest::newRow("list") << true;
        QTest::newRow("song label") << false;
    }
    void znackySeznamuAPopisku() {
        QFETCH(bool, vSeznamu);
        const auto okno = Hlavni();
        auto* seznam = Prvek<QAbstractItemView>(okno.get(), "TreeView1");
        auto* popisek = Prvek<QLabel>(okno.get(), "La_VybranaPolozka");
        QModelIndex radek;
        const auto vybrat = [&](const QString& text) {
            radek = Polozka(seznam, text);
            seznam->setCurrentIndex(radek);
            QCOMPARE(popisek->text(), text);
        };
        QWidget* prvek = vSeznamu ? seznam->viewport() : popisek;
        const int vzor = ZnackyNadVersalkami(prvek->font(), prvek->devicePixelRatioF());
        QVERIFY2(vzor >= 2, qPrintable(QString::number(vzor)));
        const int nakresleno = ZnackyVPrvku(
            prvek, vybrat, [&] { return vSeznamu ? seznam->visualRect(radek) : popisek->rect(); });
        QVERIFY2(nakresleno >= vzor - 1, qPrintable(QStringLiteral("%1 of %2").arg(nakresleno).arg(vzor)));
        if (!vSeznamu)
            QVERIFY(popisek->height() >= popisek->sizeHint().height());
    }

    // The other windows' texts, set to the capitals.
    void znackyOstatnichOken_data() {
        QTest::addColumn<QString>("okno");
        QTest::addColumn<QString>("prvek");
        QTest::newRow("player: time") << "Prehravac"
                                      << "La_Cas";
        QTest::newRow("player: length") << "Prehravac"
                                        << "La_Delka";
        QTest::newRow("player: lyrics") << "Prehravac"
                                        << "Memo1";
        QTest::newRow("settings") << "Konfig"
                                  << "La_ZdrojMP3";
        QTest::newRow("About: caption") << "OProgramu"
                                        << "La_VerzeProgramu";
        QTest::newRow("About: value") << "OProgramu"
                                      << "La_Autor";
        QTest::newRow("message") << "Zprava"
                                 << "qt_msgbox_label";
    }
    void znackyOstatnichOken() {
        QFETCH(QString, okno);
        QFETCH(QString, prvek);
        // The message box of the last row stays open.
        const auto boxy = okno == QLatin1String("Prehravac") ? std::make_unique<TZaviracBoxu>() : nullptr;
        const auto w = Okno(okno);
        QWidget* cil = w->findChild<QWidget*>(prvek);
        QVERIFY(cil);
        std::function<void(const QString&)> nastavit;
        QWidget* kresba = cil;
        if (auto* memo = qobject_cast<QPlainTextEdit*>(cil)) {
            nastavit = [memo](const QString& text) {
                memo->setPlainText(text);
            };
            kresba = memo->viewport();
        } else {
            auto* popisek = qobject_cast<QLabel*>(cil);
            QVERIFY(popisek);
            nastavit = [popisek](const QString& text) {
                popisek->setText(text);
            };
        }
        const int vzor = ZnackyNadVersalkami(cil->font(), cil->devicePixelRatioF());
        QVERIFY(vzor >= 2);
        const int vPrvku = ZnackyVPrvku(kresba, nastavit, [kresba] { return kresba->rect(); });
        QVERIFY2(vPrvku >= vzor - 1, qPrintable(QStringLiteral("%1 of %2").arg(vPrvku).arg(vzor)));
    }

    // The font dialog's sample shows every glyph of its sentence whole at any size: nothing touches its
    // edges, and it holds as much ink as the sentence's words drawn one by one with room to spare.
    void ukazkaPismaCela_data() {
        QTest::addColumn<int>("velikost");
        QTest::addColumn<bool>("tucneKurziva");
        QTest::newRow("14 pt") << 14 << false;
        QTest::newRow("36 pt") << 36 << false;
        QTest::newRow("36 pt, bold italic") << 36 << true;
        QTest::newRow("72 pt") << 72 << false;
    }
    void ukazkaPismaCela() {
        QFETCH(int, velikost);
        QFETCH(bool, tucneKurziva);
        TPismo pismo;
        pismo.Jmeno = QStringLiteral("Tahoma");
        pismo.Velikost = velikost;
        pismo.Tucne = pismo.Kurziva = tucneKurziva;
        TDialogPisma dialog(pismo, nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* ukazka = Prvek<QLabel>(&dialog, "La_Ukazka");
        QTRY_VERIFY2(ukazka->height() >= ukazka->heightForWidth(ukazka->width()),
                     qPrintable(QStringLiteral("%1 of %2")
                                    .arg(ukazka->height())
                                    .arg(ukazka->heightForWidth(ukazka->width()))));
        // The dialog grows with the sample up to half the screen's height; only a larger one scrolls.
        auto* posuvnik = Prvek<QScrollArea>(&dialog, "Sa_Ukazka");
        if (ukazka->heightForWidth(posuvnik->width()) < dialog.screen()->availableGeometry().height() / 2)
            QVERIFY(!posuvnik->verticalScrollBar()->isVisible());
        const QImage obraz = ukazka->grab().toImage();
        const qreal meritko = obraz.devicePixelRatio();
        QCOMPARE(meritko, ukazka->devicePixelRatioF());

        const QRgb pozadi = QColor(Qt::white).rgb();
        const auto inkoust = [&](const QImage& snimek, int& hranice) {
            qint64 soucet = 0;
            hranice = 0;
            const int pas = qCeil(meritko); // one pixel of the window, along every edge
            for (int y = 0; y < snimek.height(); ++y)
                for (int x = 0; x < snimek.width(); ++x) {
                    const int rozdil = Rozdil(snimek.pixel(x, y), pozadi);
                    soucet += rozdil;
                    if (rozdil > 16 &&
                        (x < pas || y < pas || x >= snimek.width() - pas || y >= snimek.height() - pas))
                        ++hranice;
                }
            return soucet;
        };
        int naHranici = 0;
        const qint64 vUkazce = inkoust(obraz, naHranici);
        QCOMPARE(naHranici, 0);

        // The words one by one, each with its own room.
        const QFont font = ukazka->font();
        const QFontMetrics metriky(font);
        const QStringList slova = ukazka->text().split(u' ');
        qint64 vzor = 0;
        for (const QString& slovo : slova) {
            const QSize misto(metriky.horizontalAdvance(slovo) + 4 * metriky.height(), 4 * metriky.height());
            QImage kresba(misto * meritko, QImage::Format_RGB32);
            kresba.setDevicePixelRatio(meritko);
            kresba.fill(pozadi);
            QPainter malir(&kresba);
            malir.setFont(font);
            malir.setPen(Qt::black);
            malir.drawText(2 * metriky.height(), 2 * metriky.height(), slovo);
            malir.end();
            int hranice = 0;
            vzor += inkoust(kresba, hranice);
            QCOMPARE(hranice, 0);
        }
        QVERIFY2(std::abs(vUkazce - vzor) * 100 <= vzor * 3,
                 qPrintable(QStringLiteral("%1 of %2").arg(vUkazce).arg(vzor)));
    }

    // Under a dark desktop palette the windows keep their light look, and every text stands out from
    // what it is written on.
    void tmavaPlocha_data() {
        QTest::addColumn<QString>("okno");
        QTest::addColumn<QString>("prvek");
        QTest::newRow("lyrics") << "Prehravac"
                                << "Memo1";
        QTest::newRow("player: time") << "Prehravac"
                                      << "La_Cas";
        QTest::newRow("About: caption") << "OProgramu"
                                        << "La_VerzeProgramu";
        QTest::newRow("About: value") << "OProgramu"
                                      << "La_CisloVerze";
        QTest::newRow("About: link") << "OProgramu"
                                     << "La_URL";
        QTest::newRow("song label") << "Hlavni"
                                    << "La_VybranaPolozka";
        QTest::newRow("song list") << "Hlavni"
                                   << "TreeView1";
        QTest::newRow("settings") << "Konfig"
                                  << "La_ZdrojMP3";
    }
    void tmavaPlocha() {
        QFETCH(QString, okno);
        QFETCH(QString, prvek);
        QApplication::setPalette(TmavaPaleta());
        const TZaviracBoxu boxy;
        const auto w = Okno(okno);
        QWidget* cil = w->findChild<QWidget*>(prvek);
        QVERIFY(cil);
        if (auto* oblast = qobject_cast<QAbstractScrollArea*>(cil))
            cil = oblast->viewport();
        QCoreApplication::processEvents();
        const QImage snimek = cil->grab().toImage();
        const TInkoust inkoust = Inkoust(snimek, snimek.rect());
        QVERIFY2(inkoust.svetlostPozadi >= 192, qPrintable(QString::number(inkoust.svetlostPozadi)));
        QVERIFY2(inkoust.kontrast >= 128, qPrintable(QString::number(inkoust.kontrast)));
    }

    // The player's bar: its filled part in the highlight colour up to where the song stands, from the
    // left (from the right in a right-to-left layout), the rest in the base colour, inside a frame.
    void stylListy_data() {
        QTest::addColumn<int>("hodnota");
        QTest::addColumn<bool>("zprava");
        QTest::newRow("empty") << 0 << false;
        QTest::newRow("three tenths") << 300 << false;
        QTest::newRow("seven tenths") << 700 << false;
        QTest::newRow("full") << 1000 << false;
        QTest::newRow("three tenths, right to left") << 300 << true;
    }
    void stylListy() {
        QFETCH(int, hodnota);
        QFETCH(bool, zprava);
        QProgressBar lista;
        PripravitListu(lista, 1000, hodnota, zprava);
        const QImage snimek = lista.grab().toImage();
        const qreal dpr = snimek.devicePixelRatio();
        const QColor zvyrazneni = lista.palette().color(QPalette::Highlight);
        const QColor zaklad = lista.palette().color(QPalette::Base);
        const int y = int(8 * dpr);
        // Pixels in the middle of each tenth of the bar, away from the edge of the filled part.
        for (int desetina = 0; desetina < 10; ++desetina) {
            const int x = int((1 + 40 * desetina + 20) * dpr);
            const int odZacatku = zprava ? 9 - desetina : desetina;
            const bool vyplneno = (odZacatku + 0.5) * 100 < hodnota;
            const QColor cekano = vyplneno ? zvyrazneni : zaklad;
            QVERIFY2(snimek.pixelColor(x, y) == cekano,
                     qPrintable(QStringLiteral("tenth %1: %2, expected %3")
                                    .arg(desetina)
                                    .arg(snimek.pixelColor(x, y).name(), cekano.name())));
        }
        // The frame stays outside the filled part.
        QVERIFY(snimek.pixelColor(0, y) != zvyrazneni);
        QVERIFY(snimek.pixelColor(snimek.width() - 1, y) != zvyrazneni);
    }

    // A new value repaints the columns between the filled part's old and new end, nothing when the end
    // stays in its column, and never at once; the bar then shows what a whole repaint draws.
    void posunListy_data() {
        QTest::addColumn<int>("pred");
        QTest::addColumn<int>("po");
        QTest::addColumn<bool>("zprava");
        QTest::addColumn<int>("sloupcu"); // the filled part's end moves this many columns
        QTest::newRow("a step on") << 3000 << 3100 << false << 4;
        QTest::newRow("within a column") << 3000 << 3010 << false << 0;
        QTest::newRow("back") << 7000 << 3000 << false << 160;
        QTest::newRow("from empty") << 0 << 100 << false << 4;
        QTest::newRow("to the end") << 9900 << 10000 << false << 4;
        QTest::newRow("a step on, right to left") << 3000 << 3100 << true << 4;
    }
    void posunListy() {
        QFETCH(int, pred);
        QFETCH(int, po);
        QFETCH(bool, zprava);
        QFETCH(int, sloupcu);
        QProgressBar lista;
        PripravitListu(lista, 10000, pred, zprava);
        lista.show();
        QVERIFY(QTest::qWaitForWindowExposed(&lista));
        QApplication::processEvents();
        TZaznamKresleni zaznam(&lista);
        PosunoutListu(lista, po);
        QCOMPARE(lista.value(), po);
        QCOMPARE(zaznam.Kresleni, 0);
        QApplication::processEvents();
        if (sloupcu == 0) {
            QCOMPARE(zaznam.Kresleni, 0);
            return;
        }
        QCOMPARE(zaznam.Kresleni, 1);
        const QRect kresleno = zaznam.Kresleno.boundingRect();
        QVERIFY(kresleno.width() <= sloupcu + 3);
        QVERIFY(kresleno.width() >= sloupcu);
        const int konec = 1 + 400 * po / 10000;
        QVERIFY(kresleno.contains(zprava ? lista.width() - 1 - konec : konec - 1, 8));
        // What the window system holds, where it holds a pixel for each of the bar's.
        if (lista.devicePixelRatio() == 1)
            QCOMPARE(
                lista.screen()->grabWindow(lista.winId()).toImage().convertToFormat(QImage::Format_RGB32),
                lista.grab().toImage().convertToFormat(QImage::Format_RGB32));
    }

    // The time drawn from its glyphs looks as the label draws it, in the player's fonts and alignments;
    // any other text is left to the label. The label under test has a style that draws no text, so that
    // what it shows is the glyphs' drawing alone.
    void kresleniCasu_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("velikost");
        QTest::addColumn<bool>("vpravo");
        QTest::addColumn<bool>("zGlyfu");
        QTest::newRow("the start") << QStringLiteral("0:00:00") << 16 << false << true;
        QTest::newRow("mid-song") << QStringLiteral("0:03:47") << 16 << false << true;
        QTest::newRow("right-aligned") << QStringLiteral("1:28:19") << 16 << true << true;
        QTest::newRow("the strip's size") << QStringLiteral("0:12:58") << 40 << false << true;
        QTest::newRow("a note") << QStringLiteral("Zvukový server není k dispozici – čekám na něj…") << 16
                                << false << false;
    }
    void kresleniCasu() {
        QFETCH(QString, text);
        QFETCH(int, velikost);
        QFETCH(bool, vpravo);
        QFETCH(bool, zGlyfu);
        struct TBezTextu : QProxyStyle {
            void drawItemText(QPainter*, const QRect&, int, const QPalette&, bool, const QString&,
                              QPalette::ColorRole) const override {}
        };
        QLabel vlastni;
        QLabel rychly;
        auto* bezTextu = new TBezTextu;
        bezTextu->setParent(&rychly);
        rychly.setStyle(bezTextu);
        for (QLabel* popisek : {&vlastni, &rychly}) {
            popisek->setFont(Tahoma(velikost, true));
            ObarvitFialove(popisek);
            popisek->setAutoFillBackground(true);
            popisek->setAlignment(vpravo ? Qt::AlignRight | Qt::AlignVCenter
                                         : Qt::AlignLeft | Qt::AlignVCenter);
            popisek->setText(text);
            popisek->resize(popisek->fontMetrics().horizontalAdvance(QStringLiteral("0:00:00")) + 30,
                            popisek->fontMetrics().height() + 6);
        }
        TKresleniCasu::Nastavit(rychly);
        const QImage obraz = rychly.grab().toImage();
        // On a screen of more pixels than points the label draws the time too.
        if (zGlyfu && rychly.devicePixelRatio() == 1) {
            QCOMPARE(obraz, vlastni.grab().toImage());
            return;
        }
        QImage prazdny(obraz.size(), obraz.format());
        prazdny.setDevicePixelRatio(obraz.devicePixelRatio());
        prazdny.fill(obraz.pixelColor(0, 0));
        QCOMPARE(obraz, prazdny);
    }
};

QTEST_MAIN(TestVzhled)
#include "tst_vzhled.moc"
