#include "okna/Posouvani.h"
#include "tests/Pomocnik.h"
#include "texty/Casovani.h"
#include "texty/CasovanyText.h"
#include "zobrazeni/BarvyTextu.h"
#include "zobrazeni/OblastTextu.h"
#include "zobrazeni/VelikostPodleObrazovky.h"
#include "zobrazeni/VyskyRadku.h"
#include "zobrazeni/Zalamovani.h"
#include "zobrazeni/ZobrazeniTextu.h"

#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QWheelEvent>

namespace {

// A song of 40 sung lines in stanzas of four: its first line 10 s in, then a line every 3 s; one line has
// word tags.
constexpr int Radku = 40;
constexpr qint64 Prvni = 10000;
constexpr qint64 Rozestup = 3000;
constexpr int RadekSeSlovy = 21;

struct TPisen {
    TCasovanyText Text;
    QList<int> Zpivane; // the sung lines' indices, in order
};

TPisen Pisen() {
    QByteArray text = "Kometa\n======\n\n";
    int radek = 3;
    TPisen pisen;
    for (int i = 0; i < Radku; ++i) {
        if (i > 0 && i % 4 == 0) {
            text += '\n';
            ++radek;
        }
        const qint64 cas = Prvni + i * Rozestup;
        text += ZnackaCasu(cas);
        if (radek == RadekSeSlovy)
            text += ZnackaSlova(cas) + "Letí " + ZnackaSlova(cas + 1000) + "kometa " +
                    ZnackaSlova(cas + 2000) + "nocí";
        else
            text += "Řádek " + QByteArray::number(i + 1) + " písně o kometě";
        text += '\n';
        pisen.Zpivane.append(radek++);
    }
    pisen.Text = RozebratCasovanySoubor(text);
    return pisen;
}

qint64 CasRadku(int i) {
    return Prvni + i * Rozestup;
}

// Pixels of a strip that differ from the background.
int Inkoust(const QImage& obraz, const QRect& oblast, QColor pozadi) {
    int pocet = 0;
    for (int y = std::max(0, oblast.top()); y <= std::min(obraz.height() - 1, oblast.bottom()); ++y)
        for (int x = std::max(0, oblast.left()); x <= std::min(obraz.width() - 1, oblast.right()); ++x)
            if (obraz.pixelColor(x, y) != pozadi)
                ++pocet;
    return pocet;
}

} // namespace

class TestZobrazeniTextu : public QObject {
    Q_OBJECT

private:
    qint64 m_p = 0;
    qint64 m_hodiny = 0;
    TPisen m_pisen = Pisen();
    std::unique_ptr<TZobrazeniTextu> m_zobrazeni;

    TZobrazeniTextu& Z() { return *m_zobrazeni; }

    void V(qint64 p, qint64 hodiny) {
        m_p = p;
        m_hodiny = hodiny;
        Z().Obnovit();
    }
    // Lets the clock run in frames until nothing moves; the position stays.
    void Dobehnout() {
        for (int i = 0; i < 100 && Z().Animuje(); ++i)
            V(m_p, Z().PristiProbuzeni());
        QVERIFY(!Z().Animuje());
    }
    // Whether a line stands about a third from the top: in the band the view keeps it in.
    bool VPasu(int radek) {
        const int nahore = Z().OblastRadku(radek).top();
        return nahore >= int(Z().height() * TZobrazeniTextu::HorniMez) - 1 &&
               nahore <= int(Z().height() * TZobrazeniTextu::DolniMez) + 1;
    }
    int RadkovaVyska() { return QFontMetrics(Z().font()).lineSpacing(); }

private Q_SLOTS:
    void init() {
        m_p = 0;
        m_hodiny = 1000;
        m_zobrazeni = std::make_unique<TZobrazeniTextu>([this] { return m_p; });
        Z().NastavitHodiny([this] { return m_hodiny; });
        QFont pismo(QStringLiteral("DejaVu Sans"));
        pismo.setPointSize(12);
        Z().setFont(pismo);
        Z().resize(500, 320);
        Z().NastavitText(m_pisen.Text);
        Z().show();
        QVERIFY(QTest::qWaitForWindowExposed(m_zobrazeni.get()));
    }
    void cleanup() { m_zobrazeni.reset(); }

    // It starts at the top; the current line then stands about a third from the top, the view easing
    // there without a jump, by a few lines at a time, as far as the lines go; at the end the last line
    // stands at the bottom, no further.
    void posunKTretine() {
        V(0, 1000);
        QCOMPARE(Z().Posun(), 0);
        QCOMPARE(Z().AktualniRadek(), -1);
        int posunu = 0;
        for (int i = 0; i < Radku; ++i) {
            const int radek = m_pisen.Zpivane[i];
            const int od = Z().Posun();
            V(CasRadku(i) + 500, m_hodiny + 3000);
            QCOMPARE(Z().AktualniRadek(), radek);
            int predtim = od;
            int nejvetsiKrok = std::abs(Z().Posun() - od);
            for (int s = 0; s < 100 && Z().Animuje(); ++s) {
                QCOMPARE(Z().PristiProbuzeni() - m_hodiny, TZobrazeniTextu::SnimekPosunu);
                V(m_p, Z().PristiProbuzeni());
                nejvetsiKrok = std::max(nejvetsiKrok, std::abs(Z().Posun() - predtim));
                predtim = Z().Posun();
            }
            QVERIFY(!Z().Animuje());
            posunu += Z().Posun() != od;
            const int nahore = Z().OblastRadku(radek).top();
            if (Z().Posun() > 0 && Z().Posun() < Z().NejvetsiPosun())
                QVERIFY2(VPasu(radek), qPrintable(QString::number(nahore)));
            else if (Z().Posun() == 0)
                QVERIFY(nahore <= Z().height() * TZobrazeniTextu::DolniMez + 1);
            else
                QVERIFY(nahore >= Z().height() * TZobrazeniTextu::HorniMez - 1);
            // Eased: several small steps, none of more than a quarter of the way and a pixel of rounding.
            QVERIFY((nejvetsiKrok - 1) * 4 <= std::abs(Z().Posun() - od));
        }
        QCOMPARE(Z().Posun(), Z().NejvetsiPosun());
        QVERIFY(Z().NejvetsiPosun() > 0);
        QVERIFY2(posunu > 0 && posunu * 2 < Radku, qPrintable(QString::number(posunu)));
        QVERIFY(Z().OblastRadku(m_pisen.Zpivane.last()).bottom() < Z().height());
    }

    // A scroll by the user wins until 4 s after the last one; then the current line comes back.
    void rucniPosun_data() {
        QTest::addColumn<int>("zpusob"); // a command, or -1 for the wheel
        QTest::newRow("page down") << int(TPosun::StrankaDolu);
        QTest::newRow("wheel") << -1;
    }
    void rucniPosun() {
        QFETCH(int, zpusob);
        V(CasRadku(12), 1000);
        Dobehnout();
        const int automaticky = Z().Posun();
        const qint64 posunuto = m_hodiny;
        if (zpusob >= 0) {
            Z().Posunout(TPosun(zpusob));
        } else {
            QWheelEvent kolecko(QPointF(50, 50), Z().mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -120),
                                Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(m_zobrazeni.get(), &kolecko);
        }
        QVERIFY(Z().RucniPosun());
        Dobehnout();
        const int rucne = Z().Posun();
        QVERIFY(rucne > automaticky);
        // The next line comes; the view stays where the user put it.
        V(CasRadku(13), posunuto + 1000);
        Dobehnout();
        QCOMPARE(Z().Posun(), rucne);
        QCOMPARE(Z().PristiProbuzeni() <= posunuto + TZobrazeniTextu::NavratAutomatiky, true);
        V(m_p, posunuto + TZobrazeniTextu::NavratAutomatiky - 1);
        QCOMPARE(Z().Posun(), rucne);
        V(m_p, posunuto + TZobrazeniTextu::NavratAutomatiky);
        QVERIFY(!Z().RucniPosun());
        Dobehnout();
        QVERIFY(VPasu(m_pisen.Zpivane[13]));
    }

    void prikazyPosunu_data() {
        QTest::addColumn<int>("prikaz");
        QTest::addColumn<int>("radku"); // how far, in lines; 99 for the end, -99 for the top
        QTest::addColumn<bool>("stranka");
        QTest::newRow("page down") << int(TPosun::StrankaDolu) << 1 << true;
        QTest::newRow("page up") << int(TPosun::StrankaNahoru) << -1 << true;
        QTest::newRow("line down") << int(TPosun::RadekDolu) << 1 << false;
        QTest::newRow("line up") << int(TPosun::RadekNahoru) << -1 << false;
        QTest::newRow("home") << int(TPosun::Zacatek) << -99 << false;
        QTest::newRow("end") << int(TPosun::Konec) << 99 << false;
    }
    void prikazyPosunu() {
        QFETCH(int, prikaz);
        QFETCH(int, radku);
        QFETCH(bool, stranka);
        V(CasRadku(17), 1000);
        Dobehnout();
        const int pred = Z().Posun();
        const int krok = stranka ? Z().height() - RadkovaVyska() : RadkovaVyska();
        QVERIFY(pred - krok >= 0 && pred + krok <= Z().NejvetsiPosun());
        Z().Posunout(TPosun(prikaz));
        Dobehnout();
        if (radku == 99)
            QCOMPARE(Z().Posun(), Z().NejvetsiPosun());
        else if (radku == -99)
            QCOMPARE(Z().Posun(), 0);
        else
            QCOMPARE(Z().Posun(), pred + radku * krok);
        // Two pages at once go twice as far, from where the first was going.
        if (stranka && radku > 0) {
            V(m_p, m_hodiny + 5000);
            Dobehnout();
            const int znovu = Z().Posun();
            Z().Posunout(TPosun(prikaz));
            V(m_p, m_hodiny + 50);
            Z().Posunout(TPosun(prikaz));
            Dobehnout();
            QCOMPARE(Z().Posun(), std::min(Z().NejvetsiPosun(), znovu + 2 * krok));
        }
    }

    // Three dots above a line 8 s after the song's start; one goes each second of its last three.
    void odpocet() {
        const QColor pozadi = Z().palette().color(QPalette::Base);
        const int radek = m_pisen.Zpivane.first();
        QList<int> inkoust;
        for (const qint64 p : {qint64(0), Prvni - 2000, Prvni - 1000, Prvni}) {
            V(p, m_hodiny + 1000);
            Dobehnout();
            const QImage obraz = Z().grab().toImage();
            const QRect radku = Z().OblastRadku(radek);
            inkoust.append(
                Inkoust(obraz, QRect(0, radku.top() - RadkovaVyska(), Z().width(), RadkovaVyska()), pozadi));
            QCOMPARE(Z().Odpocet().Radek, p < Prvni ? radek : -1);
        }
        QVERIFY2(inkoust[0] > inkoust[1] && inkoust[1] > inkoust[2] && inkoust[2] > 0 && inkoust[3] == 0,
                 qPrintable(QStringLiteral("%1 %2 %3 %4")
                                .arg(inkoust[0])
                                .arg(inkoust[1])
                                .arg(inkoust[2])
                                .arg(inkoust[3])));
    }

    // A larger or a smaller font lays the lines out again at once, with the current line where it was.
    void pismoDrziRadek_data() {
        QTest::addColumn<int>("velikost");
        QTest::newRow("larger") << 22;
        QTest::newRow("smaller") << 8;
    }
    void pismoDrziRadek() {
        QFETCH(int, velikost);
        const int radek = m_pisen.Zpivane[18];
        V(CasRadku(18), 1000);
        Dobehnout();
        const int nahore = Z().OblastRadku(radek).top();
        const int vyska = Z().OblastRadku(radek).height();
        QFont pismo = Z().font();
        pismo.setPointSize(velikost);
        Z().setFont(pismo);
        QVERIFY((Z().OblastRadku(radek).height() > vyska) == (velikost > 12));
        QCOMPARE(Z().OblastRadku(radek).top(), nahore);
        V(m_p, m_hodiny + 2000);
        Dobehnout();
        QVERIFY(std::abs(Z().OblastRadku(radek).top() - nahore) <= 1);
    }

    // Between moves nothing is drawn; a word that comes repaints that word of the current line, and
    // needs no frames.
    void kresliJenZmeny() {
        V(CasRadku(5) + 100, 1000);
        Dobehnout();
        QApplication::processEvents();
        TZaznamKresleni zaznam(m_zobrazeni.get());
        V(CasRadku(5) + 900, m_hodiny + 800);
        QVERIFY(!Z().Animuje());
        QApplication::processEvents();
        QVERIFY(zaznam.Kresleno.isEmpty());

        const int radek = RadekSeSlovy;
        const int i = int(m_pisen.Zpivane.indexOf(radek));
        V(CasRadku(i) + 200, m_hodiny + 1000);
        Dobehnout();
        QApplication::processEvents();
        zaznam.Kresleno = QRegion();
        V(CasRadku(i) + 999, m_hodiny + 799);
        QApplication::processEvents();
        QVERIFY(zaznam.Kresleno.isEmpty());
        V(CasRadku(i) + 1000, m_hodiny + 1);
        QVERIFY(!Z().Animuje());
        QApplication::processEvents();
        QVERIFY(!zaznam.Kresleno.isEmpty());
        QVERIFY(Z().OblastRadku(radek).contains(zaznam.Kresleno.boundingRect()));
        QVERIFY(zaznam.Kresleno.boundingRect().width() * 4 < Z().width());

        // A new line that needs no scroll repaints the line sung and the new one, though the lines
        // ahead of it are laid out meanwhile and turn out taller, wrapped (from the third line on: the
        // first one has a count-in).
        Z().resize(Z().width() / 3, Z().height());
        int zmen = 0;
        for (int j = 2; j < Radku; ++j) {
            V(CasRadku(j - 1) + 100, m_hodiny + 3000);
            Dobehnout();
            QApplication::processEvents();
            const int posun = Z().Posun();
            const QRect radky = Z().OblastRadku(m_pisen.Zpivane[j - 1]) | Z().OblastRadku(m_pisen.Zpivane[j]);
            zaznam.Kresleno = QRegion();
            V(CasRadku(j) + 1, m_hodiny + 3000);
            QApplication::processEvents();
            if (Z().Animuje() || Z().Posun() != posun)
                continue;
            ++zmen;
            QVERIFY(!zaznam.Kresleno.isEmpty());
            QVERIFY2(radky.contains(zaznam.Kresleno.boundingRect()),
                     qPrintable(QStringLiteral("line %1").arg(j)));
        }
        QVERIFY2(zmen >= Radku / 4, qPrintable(QString::number(zmen)));
    }

    // Each frame of a scroll draws anew what moves rather than moving the pixels it had: the lines' text,
    // which stands at the left, top to bottom, and not the empty right of a wide view; what the window
    // then holds is what a whole repaint draws.
    void snimekPosunuKresliCoSeHybe() {
        Z().resize(1200, 320);
        V(CasRadku(0) + 100, 1000);
        Dobehnout();
        QApplication::processEvents();
        TZaznamKresleni zaznam(m_zobrazeni.get());
        const QRect vlevo(0, 0, Z().width() / 8, Z().height());
        const QRect vpravo(Z().width() - Z().width() / 8, 0, Z().width() / 8, Z().height());
        int snimku = 0;
        for (int i = 1; i < Radku && snimku == 0; ++i) {
            V(CasRadku(i) + 100, m_hodiny + 3000);
            QApplication::processEvents();
            for (int s = 0; s < 100 && Z().Animuje(); ++s) {
                zaznam.Kresleno = QRegion();
                const int predtim = Z().Posun();
                V(m_p, Z().PristiProbuzeni());
                QApplication::processEvents();
                if (Z().Posun() == predtim)
                    continue;
                ++snimku;
                QVERIFY(QRegion(vlevo).subtracted(zaznam.Kresleno).isEmpty());
                QVERIFY(!QRegion(vpravo).subtracted(zaznam.Kresleno).isEmpty());
                const QImage okno = Z().screen()->grabWindow(Z().winId()).toImage();
                const QImage cele = Z().grab().toImage();
                QCOMPARE(okno.convertToFormat(QImage::Format_RGB32),
                         cele.convertToFormat(QImage::Format_RGB32));
            }
        }
        QVERIFY(snimku > 1);
    }

    // Words fill with the highlight as they are sung, each as a whole.
    void vyplnSlov() {
        const int radek = RadekSeSlovy;
        const int i = int(m_pisen.Zpivane.indexOf(radek));
        QList<int> vyplneno;
        for (const qint64 o : {qint64(0), qint64(999), qint64(1000), qint64(2000)}) {
            V(CasRadku(i) + o, m_hodiny + 1000);
            Dobehnout();
            const QImage obraz = Z().grab().toImage();
            int pocet = 0;
            const QRect oblast = Z().OblastRadku(radek);
            for (int y = oblast.top(); y <= oblast.bottom(); ++y)
                for (int x = 0; x < obraz.width(); ++x)
                    pocet += obraz.pixel(x, y) == Z().Barvy().Vyplneni.rgb();
            vyplneno.append(pocet);
        }
        QVERIFY2(0 < vyplneno[0] && vyplneno[0] == vyplneno[1] && vyplneno[1] < vyplneno[2] &&
                     vyplneno[2] < vyplneno[3],
                 qPrintable(QStringLiteral("%1 %2 %3 %4")
                                .arg(vyplneno[0])
                                .arg(vyplneno[1])
                                .arg(vyplneno[2])
                                .arg(vyplneno[3])));
    }

    // Asleep until the next change, a line or a word; frames only while a scroll eases; a slow look
    // while the song stands.
    void spanekDoZmeny() {
        V(CasRadku(3) + 100, 1000);
        Dobehnout();
        V(CasRadku(3) + 2300, m_hodiny + 2200);
        QVERIFY(!Z().Animuje());
        QCOMPARE(Z().PristiProbuzeni() - m_hodiny, Rozestup - 2300);
        V(CasRadku(3) + 1000, m_hodiny + 10);
        QCOMPARE(Z().PristiProbuzeni() - m_hodiny, TZobrazeniTextu::NejdelsiSpanek);

        const int i = int(m_pisen.Zpivane.indexOf(RadekSeSlovy));
        V(CasRadku(i) + 100, m_hodiny + 3000);
        Dobehnout();
        V(CasRadku(i) + 150, m_hodiny + 50);
        QVERIFY(!Z().Animuje());
        QCOMPARE(Z().PristiProbuzeni() - m_hodiny, 1000 - 150);
        V(CasRadku(i) + 995, m_hodiny + 845);
        QCOMPARE(Z().PristiProbuzeni() - m_hodiny, 5);
        V(m_p, m_hodiny + TZobrazeniTextu::StojiPo);
        QCOMPARE(Z().PristiProbuzeni() - m_hodiny, TZobrazeniTextu::SpanekPriPauze);
    }

    // Stamps and shifts come as the same lyrics with other times: the view stays and shows them at once.
    void zmenaCasu() {
        V(CasRadku(10) + 100, 1000);
        Dobehnout();
        const int posun = Z().Posun();
        TCasovanyText jinak = m_pisen.Text;
        jinak.Posun = -2000;
        Z().NastavitText(jinak);
        QCOMPARE(Z().Posun(), posun);
        QCOMPARE(Z().AktualniRadek(), m_pisen.Zpivane[9]);
        // A line that was untimed before its stamp is the same line.
        jinak.Radky[m_pisen.Zpivane[30]].Druh = TDruhRadku::Text;
        jinak.Radky[m_pisen.Zpivane[30]].Casy.clear();
        Z().NastavitText(jinak);
        QCOMPARE(Z().Posun(), posun);
        Z().NastavitText(RozebratCasovanySoubor("[00:01.00]jiná píseň"));
        QCOMPARE(Z().Posun(), 0);
    }

    // A stamp or a shift changed line by line shows what a view given the changed lyrics shows: the same
    // lines, the same states, the same places.
    void zmenaRadku_data() {
        QTest::addColumn<QList<qint64>>("klepnuti"); // a stamp at each, then a shift
        QTest::addColumn<int>("kroky");
        QTest::addColumn<bool>("zpet"); // the last stamp taken back
        QTest::newRow("stamps") << QList<qint64>{CasRadku(1) + 200, 15000, 16400} << 0 << false;
        QTest::newRow("a stamp taken back") << QList<qint64>{CasRadku(1) + 200, 15000} << 0 << true;
        QTest::newRow("a stamp and a shift") << QList<qint64>{CasRadku(2) + 10} << -7 << false;
        QTest::newRow("the first line earlier, without its count-in") << QList<qint64>{} << 30 << false;
    }
    void zmenaRadku() {
        QFETCH(QList<qint64>, klepnuti);
        QFETCH(int, kroky);
        QFETCH(bool, zpet);
        V(klepnuti.value(0, 0), 1000);
        TCasovani casovani(m_pisen.Text);
        for (const qint64 p : klepnuti) {
            m_p = p;
            const int radek = casovani.Oznacit(p);
            QVERIFY(radek >= 0);
            Z().ZmenitRadek(radek, casovani.Text().Radky[radek]);
        }
        if (zpet) {
            const int radek = casovani.Vratit();
            Z().ZmenitRadek(radek, casovani.Text().Radky[radek]);
        }
        if (kroky != 0) {
            casovani.Posunout(kroky);
            Z().ZmenitPosun(casovani.Text().Posun);
        }
        TZobrazeniTextu znovu([this] { return m_p; });
        znovu.NastavitHodiny([this] { return m_hodiny; });
        znovu.setFont(Z().font());
        znovu.resize(Z().size());
        znovu.NastavitText(casovani.Text());
        znovu.show();
        QVERIFY(QTest::qWaitForWindowExposed(&znovu));
        Z().Obnovit();
        znovu.Obnovit();
        // Both at the top, where the changed lines are.
        Z().Posunout(TPosun::Zacatek);
        znovu.Posunout(TPosun::Zacatek);
        for (int i = 0; i < 100 && (Z().Animuje() || znovu.Animuje()); ++i) {
            m_hodiny = std::max(Z().PristiProbuzeni(), znovu.PristiProbuzeni());
            Z().Obnovit();
            znovu.Obnovit();
        }
        QCOMPARE(Z().Posun(), 0);
        QCOMPARE(znovu.Posun(), 0);
        QCOMPARE(Z().AktualniRadek(), znovu.AktualniRadek());
        QCOMPARE(Z().Odpocet(), znovu.Odpocet());
        for (int r = 0; r < m_pisen.Text.Radky.size(); r += 7)
            QCOMPARE(Z().OblastRadku(r), znovu.OblastRadku(r));
        QCOMPARE(Z().grab().toImage(), znovu.grab().toImage());
    }

    // Lines are laid out as they come near the view: until then a line counts as one line high, however
    // long it is. A line above the view that turns out taller moves nothing in the view: a page back
    // moves every line in view by a page.
    void rozvrzeniPoCastech() {
        QByteArray text;
        const QByteArray dlouhy = QByteArray("Letí, letí kometa nad krajinou ").repeated(8);
        for (int i = 0; i < 200; ++i)
            text += ZnackaCasu(1000 + i * 1000) + (i % 10 == 5 ? dlouhy : "Řádek " + QByteArray::number(i)) +
                    '\n';
        const TCasovanyText casovany = RozebratCasovanySoubor(text);
        Z().NastavitText(casovany);
        V(500, 1000);
        const int radkova = RadkovaVyska();
        QVERIFY(Z().OblastRadku(5).height() > 2 * radkova);
        QCOMPARE(Z().OblastRadku(105).height(), radkova);
        // The end of the song.
        V(1000 + 199 * 1000, 2000);
        Dobehnout();
        QVERIFY(Z().OblastRadku(195).height() > 2 * radkova);
        // Back by pages, by hand: the long lines come in from the top.
        int vysokych = 0;
        for (int stranka = 0; stranka < 40 && Z().Posun() > 0; ++stranka) {
            int vzor = -1;
            for (int r = 0; r < 200 && vzor < 0; ++r)
                if (Z().OblastRadku(r).top() >= 0 && Z().OblastRadku(r).bottom() < Z().height())
                    vzor = r;
            QVERIFY(vzor >= 0);
            const int predtim = Z().OblastRadku(vzor).top();
            Z().Posunout(TPosun::StrankaNahoru);
            Dobehnout();
            // A page, or less at the top: never more, whatever grew above.
            const int o = Z().OblastRadku(vzor).top() - predtim;
            QVERIFY2(o > 0 && o <= Z().height(), qPrintable(QString::number(o)));
            if (Z().Posun() > 0)
                QVERIFY2(o >= Z().height() - 2 * radkova, qPrintable(QString::number(o)));
            vysokych += Z().OblastRadku(vzor).height() > 2 * radkova;
        }
        QCOMPARE(Z().Posun(), 0);
        QVERIFY(vysokych > 0);
    }

    // The heights of the view's lines, stacked: where each starts, and which stands at a height.
    void vyskyRadku_data() {
        QTest::addColumn<QList<int>>("vysky");
        QTest::newRow("none") << QList<int>{};
        QTest::newRow("one") << QList<int>{7};
        QTest::newRow("uneven") << QList<int>{3, 1, 4, 1, 5, 9, 2, 6};
        QTest::newRow("many equal") << QList<int>(1000, 20);
    }
    void vyskyRadku() {
        QFETCH(QList<int>, vysky);
        TVyskyRadku radky;
        radky.Nastavit(std::vector<int>(vysky.begin(), vysky.end()));
        auto overit = [&] {
            long long nad = 0;
            for (size_t i = 0; i <= size_t(vysky.size()); ++i) {
                QCOMPARE(radky.Nad(i), nad);
                if (i < size_t(vysky.size())) {
                    QCOMPARE(radky.Vyska(i), vysky[qsizetype(i)]);
                    QCOMPARE(radky.RadekNa(nad), i);
                    QCOMPARE(radky.RadekNa(nad + vysky[qsizetype(i)] - 1), i);
                    nad += vysky[qsizetype(i)];
                }
            }
            QCOMPARE(radky.Celkem(), nad);
            QCOMPARE(radky.RadekNa(-5), size_t(0));
            QCOMPARE(radky.RadekNa(nad), size_t(vysky.size()));
        };
        overit();
        for (qsizetype i = 0; i < vysky.size(); i += 3) {
            vysky[i] = int(i % 5) + 2;
            radky.Zmenit(size_t(i), vysky[i]);
        }
        overit();
    }

    // A line wider than the view wraps whole: its rows hold every character once and in order, each
    // row fits its width, and the rows after the first are indented. A row holds three words here, so
    // nine words take three rows; a word wider than the view is broken over rows, never cut.
    void zalamovani_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("radek");
        const QString slova = QStringLiteral("Večer kometa září");
        QTest::newRow("three times the width") << QStringList(3, slova).join(u' ') << 3;
        QTest::newRow("a word longer than the width")
            << QStringLiteral("Ž") + QString(60, u'a') + QStringLiteral(" ano") << -1;
        QTest::newRow("a short line") << QStringLiteral("Večer") << 1;
    }
    void zalamovani() {
        QFETCH(QString, text);
        QFETCH(int, radek);
        QFont pismo(QStringLiteral("DejaVu Sans"));
        pismo.setPointSize(14);
        const QFontMetricsF metriky(pismo);
        const int odsazeni = OdsazeniPokracovani(QFontMetrics(pismo));
        QVERIFY(odsazeni > 0);
        const qreal sirka = metriky.horizontalAdvance(QStringLiteral("Večer kometa září ")) + odsazeni + 1;
        QTextLayout rozvrzeni(text, pismo);
        const qreal vyska = ZalomitRadek(rozvrzeni, sirka, odsazeni);
        if (radek > 0)
            QCOMPARE(rozvrzeni.lineCount(), radek);
        else
            QVERIFY(rozvrzeni.lineCount() >= 3);
        int dalsiZnak = 0;
        qreal y = 0;
        for (int i = 0; i < rozvrzeni.lineCount(); ++i) {
            const QTextLine r = rozvrzeni.lineAt(i);
            QCOMPARE(r.textStart(), dalsiZnak);
            QVERIFY(r.textLength() > 0);
            dalsiZnak = r.textStart() + r.textLength();
            QCOMPARE(r.x(), i == 0 ? 0.0 : qreal(odsazeni));
            QVERIFY2(r.x() + r.naturalTextWidth() <= sirka + 0.5, qPrintable(QString::number(i)));
            QCOMPARE(r.y(), y);
            y += r.height();
        }
        QCOMPARE(dalsiZnak, int(text.size()));
        QCOMPARE(vyska, y);
        QCOMPARE(PocetRadek(text, pismo, nullptr, sirka), rozvrzeni.lineCount());
    }

    // In the timed view a 200-character line takes as many rows, and the line after it stands below
    // them all; the current line's rows are drawn in view.
    void zalomenyRadek() {
        QString dlouhy;
        while (dlouhy.size() < 200)
            dlouhy += QStringLiteral("most u mlýna ");
        TCasovanyText text =
            RozebratCasovanySoubor("[00:01.00]" + dlouhy.toUtf8() + "\n[00:05.00]Další řádek\n");
        Z().NastavitText(text);
        V(1500, m_hodiny + 1000);
        Dobehnout();
        QVERIFY(Z().OblastRadku(0).height() >= 3 * RadkovaVyska());
        QCOMPARE(Z().OblastRadku(1).top(), Z().OblastRadku(0).bottom() + 1);
        const QImage obraz = m_zobrazeni->grab().toImage();
        const QRect radek = Z().OblastRadku(0);
        const QRect posledniRada = radek.adjusted(0, radek.height() - RadkovaVyska(), 0, 0);
        QVERIFY(Inkoust(obraz, posledniRada, Z().Barvy().Pas) > 0);
    }

    // The size that fits a screen: the longest line inside the width and eight lines inside the height,
    // the largest such size: one point more breaks what the row says decides.
    void podleObrazovky_data() {
        QTest::addColumn<QSize>("plocha");
        QTest::addColumn<QStringList>("radky");
        QTest::addColumn<bool>("rozhodujeSirka");
        const QStringList pisen = QStringList(20, QStringLiteral("Večer se snáší na náš dům,"));
        const QStringList sDlouhym =
            pisen + QStringList{QStringLiteral("Svítí, svítí, hvězdná noc, nad střechami, nad řekou")};
        QTest::newRow("1600x900, 20 lines: the height decides") << QSize(1580, 820) << pisen << false;
        QTest::newRow("1024x768, 20 lines: the width decides") << QSize(1004, 690) << pisen << true;
        QTest::newRow("1024x768, a long line decides") << QSize(1004, 690) << sDlouhym << true;
        QTest::newRow("a wide screen: the height decides") << QSize(3000, 400) << pisen << false;
        QTest::newRow("a tall narrow screen") << QSize(800, 2000) << pisen << true;
    }
    void podleObrazovky() {
        QFETCH(QSize, plocha);
        QFETCH(QStringList, radky);
        QFETCH(bool, rozhodujeSirka);
        QFont pismo(QStringLiteral("DejaVu Sans"));
        pismo.setPointSize(14);
        const int velikost = VelikostPodleObrazovky(radky, pismo, plocha);
        QVERIFY(velikost > 14 && velikost < NejvetsiVelikost);
        QVERIFY(VejdeSe(radky, pismo, velikost, plocha));
        QVERIFY(!VejdeSe(radky, pismo, velikost + 1, plocha));
        QFont vetsi = pismo;
        vetsi.setPointSize(velikost + 1);
        QFont tucne = vetsi;
        tucne.setBold(true);
        int nejsirsi = 0;
        for (const QString& radek : radky)
            nejsirsi = std::max(nejsirsi, QFontMetrics(tucne).horizontalAdvance(radek));
        const bool sirkaPretece = nejsirsi > plocha.width();
        const bool vyskaPretece = RadkuNaObrazovce * QFontMetrics(vetsi).lineSpacing() > plocha.height();
        QCOMPARE(sirkaPretece, rozhodujeSirka);
        QCOMPARE(vyskaPretece, !rozhodujeSirka);
    }

    // The size the player fits to its screen, in the timed view with its margins (which grow with the
    // size): the longest line stays one row, as long as the shortest.
    void podleObrazovkyVCasovanem_data() {
        QTest::addColumn<QSize>("plocha");
        QTest::newRow("1024x768") << QSize(1024, 680);
        QTest::newRow("1600x900") << QSize(1600, 810);
        QTest::newRow("600x400") << QSize(600, 330);
    }
    void podleObrazovkyVCasovanem() {
        QFETCH(QSize, plocha);
        QStackedWidget stoh;
        QPlainTextEdit memo;
        TOblastTextu oblast(stoh, memo, [] { return qint64(0); });
        const TCasovanyText text = RozebratCasovanySoubor(
            "[00:01.00]Hvězdná noc\n[00:02.00]Večer se snáší na náš dům, nad lesem\n[00:03.00]ticho");
        TVzhledTextu vzhled{QFont(QStringLiteral("DejaVu Sans Mono")), Qt::black, Qt::white};
        vzhled.Pismo.setPointSize(8);
        oblast.NastavitVzhled(vzhled);
        oblast.NastavitText(QString(), &text);
        stoh.resize(plocha);
        stoh.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stoh));
        QVERIFY(oblast.Casovany());
        const int velikost = oblast.VelikostPodleObrazovky();
        QVERIFY(velikost > 8);
        vzhled.Pismo.setPointSize(velikost);
        oblast.NastavitVzhled(vzhled);
        QCoreApplication::processEvents();
        TZobrazeniTextu* pohled = oblast.Zobrazeni();
        QCOMPARE(pohled->OblastRadku(1).height(), pohled->OblastRadku(0).height());
        // Two points more wrap it: the size is the largest, up to how the font's widths round.
        vzhled.Pismo.setPointSize(velikost + 2);
        oblast.NastavitVzhled(vzhled);
        QCoreApplication::processEvents();
        QVERIFY(pohled->OblastRadku(1).height() > pohled->OblastRadku(0).height());
    }

    void barvy_data() {
        QTest::addColumn<QColor>("text");
        QTest::addColumn<QColor>("pozadi");
        QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white);
        QTest::newRow("white on black") << QColor(Qt::white) << QColor(Qt::black);
        QTest::newRow("yellow on dark blue") << QColor(255, 230, 0) << QColor(0, 0, 60);
        QTest::newRow("purple on white") << QColor(128, 0, 128) << QColor(Qt::white);
        QTest::newRow("white on purple") << QColor(Qt::white) << QColor(90, 0, 90);
        QTest::newRow("light grey on dark grey") << QColor(200, 200, 200) << QColor(40, 40, 40);
    }
    void barvy() {
        QFETCH(QColor, text);
        QFETCH(QColor, pozadi);
        const TBarvyTextu barvy = BarvyTextu(text, pozadi);
        QCOMPARE(barvy.Aktualni, text);
        QVERIFY(Kontrast(barvy.Aktualni, pozadi) > Kontrast(barvy.Nadchazejici, pozadi));
        QVERIFY(Kontrast(barvy.Nadchazejici, pozadi) > Kontrast(barvy.Zazpivany, pozadi));
        QVERIFY(Kontrast(barvy.Zazpivany, pozadi) >= 2);
        QVERIFY2(Kontrast(barvy.Vyplneni, pozadi) >= 4.5, qPrintable(barvy.Vyplneni.name()));
        // The band behind the current line shows on the background, and the line reads on it.
        QVERIFY2(Kontrast(barvy.Pas, pozadi) >= 1.15, qPrintable(barvy.Pas.name()));
        QVERIFY2(Kontrast(barvy.Aktualni, barvy.Pas) >= 4.5, qPrintable(barvy.Pas.name()));
        QVERIFY2(Kontrast(barvy.Vyplneni, barvy.Pas) >= 3, qPrintable(barvy.Pas.name()));
        // Another colour than the text: another hue, or another lightness.
        const int odstin = std::abs(barvy.Vyplneni.hslHue() - text.hslHue()) % 360;
        QVERIFY(text.hslSaturation() < 60 || std::min(odstin, 360 - odstin) >= 60);
    }

    // The plain text box turns its pages the same way.
    void posunTextu_data() {
        QTest::addColumn<int>("prikaz");
        QTest::addColumn<QString>("ocekavani");
        QTest::newRow("page down") << int(TPosun::StrankaDolu) << "the last line in view comes first";
        QTest::newRow("page up") << int(TPosun::StrankaNahoru) << "the first line in view comes last";
        QTest::newRow("line down") << int(TPosun::RadekDolu) << "one line";
        QTest::newRow("line up") << int(TPosun::RadekNahoru) << "one line back";
        QTest::newRow("home") << int(TPosun::Zacatek) << "the first line";
        QTest::newRow("end") << int(TPosun::Konec) << "the last line in view";
    }
    void posunTextu() {
        QFETCH(int, prikaz);
        QPlainTextEdit text;
        text.setLineWrapMode(QPlainTextEdit::NoWrap);
        text.setReadOnly(true);
        QStringList radky;
        for (int i = 0; i < 100; ++i)
            radky.append(QStringLiteral("Řádek %1").arg(i));
        text.setPlainText(radky.join(u'\n'));
        text.resize(300, 200);
        text.show();
        QVERIFY(QTest::qWaitForWindowExposed(&text));
        auto prvni = [&] {
            return text.cursorForPosition(QPoint(4, 4)).blockNumber();
        };
        // The last line wholly in view.
        auto posledni = [&] {
            int radek = prvni();
            while (radek + 1 < text.blockCount()) {
                QTextCursor kurzor(text.document()->findBlockByNumber(radek + 1));
                if (text.cursorRect(kurzor).bottom() >= text.viewport()->height())
                    break;
                ++radek;
            }
            return radek;
        };
        text.verticalScrollBar()->setValue(40);
        const int prvniPred = prvni();
        const int posledniPred = posledni();
        const int kurzor = text.textCursor().position();
        PosunoutText(text, TPosun(prikaz));
        switch (TPosun(prikaz)) {
        case TPosun::StrankaDolu:
            QCOMPARE(prvni(), posledniPred);
            break;
        case TPosun::StrankaNahoru:
            QCOMPARE(posledni(), prvniPred);
            break;
        case TPosun::RadekDolu:
            QCOMPARE(prvni(), prvniPred + 1);
            break;
        case TPosun::RadekNahoru:
            QCOMPARE(prvni(), prvniPred - 1);
            break;
        case TPosun::Zacatek:
            QCOMPARE(prvni(), 0);
            break;
        case TPosun::Konec:
            QCOMPARE(posledni(), 99);
            break;
        }
        QCOMPARE(text.textCursor().position(), kurzor);
    }

    void klavesy_data() {
        QTest::addColumn<int>("klavesa");
        QTest::addColumn<int>("posun");
        QTest::newRow("Page Down") << int(Qt::Key_PageDown) << int(TPosun::StrankaDolu);
        QTest::newRow("Page Up") << int(Qt::Key_PageUp) << int(TPosun::StrankaNahoru);
        QTest::newRow("Right") << int(Qt::Key_Right) << int(TPosun::StrankaDolu);
        QTest::newRow("Left") << int(Qt::Key_Left) << int(TPosun::StrankaNahoru);
        QTest::newRow("Down") << int(Qt::Key_Down) << int(TPosun::RadekDolu);
        QTest::newRow("Up") << int(Qt::Key_Up) << int(TPosun::RadekNahoru);
        QTest::newRow("Home") << int(Qt::Key_Home) << int(TPosun::Zacatek);
        QTest::newRow("End") << int(Qt::Key_End) << int(TPosun::Konec);
        QTest::newRow("Space is not one") << int(Qt::Key_Space) << -1;
        QTest::newRow("nor Shift+Right") << (Qt::SHIFT | Qt::Key_Right).toCombined() << -1;
    }
    void klavesy() {
        QFETCH(int, klavesa);
        QFETCH(int, posun);
        int nalezeny = -1;
        for (const TKlavesaPosunu& k : KlavesyPosunu())
            if (k.Klavesa == QKeySequence(klavesa))
                nalezeny = int(k.Posun);
        QCOMPARE(nalezeny, posun);
    }
};

QTEST_MAIN(TestZobrazeniTextu)
#include "tst_zobrazenitextu.moc"
