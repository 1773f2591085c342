#include "common/Aplikace.h"
#include "forms/Prehravac_f.h"
#include "forms/UlozeniCasovani.h"
#include "tests/NepratelskeTexty.h"
#include "tests/OknoPrehravace.h"
#include "texty/CasovanyText.h"
#include "zobrazeni/ZobrazeniTextu.h"

#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QWindow>

#include <optional>
#include <unistd.h>

namespace {

// A song of 40 sung lines in stanzas of four, the first 10 s in, then one every 3 s, but the 21st 8 s
// after the 20th; an empty timed line ends the last one.
constexpr int Radku = 40;

qint64 CasRadku(int i) {
    return 10000 + 3000 * i + (i >= 20 ? 5000 : 0);
}

struct TPisen {
    QByteArray Soubor;
    QList<int> Radky; // the file line of each sung line
    int Konec = -1;   // the empty timed line
};

TPisen Pisen() {
    TPisen pisen;
    pisen.Soubor = "Kometa\n======\n\n";
    int radek = 3;
    for (int i = 0; i < Radku; ++i) {
        if (i > 0 && i % 4 == 0) {
            pisen.Soubor += '\n';
            ++radek;
        }
        pisen.Soubor += ZnackaCasu(CasRadku(i)) + "Řádek " + QByteArray::number(i + 1) + " písně o kometě\n";
        pisen.Radky.append(radek++);
    }
    pisen.Soubor += ZnackaCasu(CasRadku(Radku - 1) + 3000) + '\n';
    pisen.Konec = radek;
    return pisen;
}

// An untimed song of 60 lines.
QByteArray DlouhyText() {
    QByteArray text = "Kometa\r\n======\r\n\r\n";
    for (int i = 1; i <= 60; ++i)
        text += "Řádek " + QByteArray::number(i) + "\r\n";
    return text;
}

// Three stanzas as a singer writes them, in UTF-8 with LF, and the same in Windows-1250 with CR LF.
const QByteArray Utf8Lf("Kometa\n======\n\nLet\xC3\xAD kometa\nnad krajinou\n\nHv\xC4\x9B"
                        "zdy z\xC3\xA1\xC5\x99\xC3\xAD\na\xC5\xBE do r\xC3\xA1na\n\nTma\nje tmou\n");
const QByteArray Cp1250CrLf("Kometa\r\n======\r\n\r\nLet\xED kometa\r\nnad krajinou\r\n\r\nHv\xEC"
                            "zdy z\xE1\xF8\xED\r\na\x9E do r\xE1na\r\n\r\nTma\r\nje tmou\r\n");
// A timed song: a chorus line sung twice, a line with word tags.
const QByteArray Casovana("Kometa\n======\n\n[00:05.00]Let\xC3\xAD kometa\n[00:08.00]nad krajinou\n\n"
                          "[00:12.00][00:40.00]Refr\xC3\xA9n\n[00:15.00]<00:15.00>a\xC5\xBE <00:15.50>do "
                          "r\xC3\xA1na\n\n[00:20.00]Tma\n");

const QString Otazka = QStringLiteral("Uložit časování textu skladby „Kometa“?");

// While it lives, answers every question with odpoved and closes every other message box, the way a
// user clicks them away, and remembers their texts in order.
class TOdpovedi {
public:
    explicit TOdpovedi(QMessageBox::StandardButton odpoved) : m_casovac(std::make_unique<QTimer>()) {
        m_casovac->setInterval(5);
        QObject::connect(m_casovac.get(), &QTimer::timeout, m_casovac.get(), [this, odpoved] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            texty.append(box->text());
            if (box->objectName() == QLatin1String("Dotaz"))
                box->button(odpoved)->click();
            else
                box->accept();
        });
        m_casovac->start();
    }

    QStringList texty;

private:
    std::unique_ptr<QTimer> m_casovac;
};

// While it lives, the process acts as the user nobody, for whom a read-only file is read-only; root
// may write every file. Not root: nothing changes.
class TJakoNikdo {
public:
    TJakoNikdo() : m_root(::geteuid() == 0) {
        if (m_root && (::setegid(65534) != 0 || ::seteuid(65534) != 0))
            qFatal("cannot act as nobody");
    }
    ~TJakoNikdo() {
        if (m_root && (::seteuid(0) != 0 || ::setegid(0) != 0))
            qFatal("cannot act as root again");
    }

private:
    bool m_root;
};

} // namespace

// The lyrics in the player: timed lyrics follow the song, the page keys and the tapping keys act from
// Stop, and a tapping session is saved or thrown away when the window closes.
class TestPrehravacTexty : public QObject {
    Q_OBJECT

private:
    TOknoPrehravace m;
    const TPisen m_pisen = Pisen();
    qint64 m_animace = 0; // the view's clock, ms

    static TZobrazeniTextu* Z(QDialog* prehravac) {
        return Prvek<TZobrazeniTextu>(prehravac, "ZobrazeniTextu");
    }
    static QPlainTextEdit* Memo(QDialog* prehravac) { return Prvek<QPlainTextEdit>(prehravac, "Memo1"); }
    static QWidget* Stop(QDialog* prehravac) { return Prvek<QWidget>(prehravac, "Tl_Stop"); }

    // Writes the song Kometa with these lyrics (none for an empty text) and opens the main window. The
    // lyrics font is large, as on a stage, so that the lyrics fill several screens.
    void Pripravit(const QByteArray& text, const QByteArray& nastaveni = {}) {
        ZapsatSoubor(m.Mp3() + QStringLiteral("Kometa.mp3"), DlouhaSkladba());
        if (!text.isEmpty())
            ZapsatSoubor(m.Texty() + QStringLiteral("Kometa.txt"), text);
        m.Spustit(nastaveni + "[Pismo]\r\nVelikost=28\r\n");
    }
    // Once the player has started: the view's animations run on a clock of the test, and the focus is
    // where the window put it.
    void Zacit(QDialog* prehravac) {
        TOknoPrehravace::PockatNaStart(prehravac, QStringLiteral("Kometa"));
        Z(prehravac)->NastavitHodiny([this] { return m_animace; });
        QApplication::setActiveWindow(prehravac);
        QTRY_COMPARE(QApplication::focusWidget(), Stop(prehravac));
    }
    // Moves the song on to ms, the view's clock with it, and shows where the song is.
    void Na(QDialog* prehravac, qint64 ms) {
        const qint64 o = ms - Zarizeni(prehravac)->Pozice();
        m.Hodiny.Posunout(o);
        m_animace += std::max<qint64>(o, 0);
        Z(prehravac)->Obnovit();
    }
    // Lets the view's clock run in frames until the view stands; the song stays where it is.
    void Dobehnout(QDialog* prehravac) {
        TZobrazeniTextu* z = Z(prehravac);
        for (int i = 0; i < 100 && z->Animuje(); ++i) {
            m_animace = z->PristiProbuzeni();
            z->Obnovit();
        }
        QVERIFY(!z->Animuje());
    }
    void NaAStat(QDialog* prehravac, qint64 ms) {
        Na(prehravac, ms);
        Dobehnout(prehravac);
    }
    // A key pressed where the focus is, on Stop; it stays there.
    static void Klavesa(QDialog* prehravac, int klavesa) {
        QCOMPARE(QApplication::focusWidget(), Stop(prehravac));
        QTest::keyClick(Stop(prehravac), Qt::Key(klavesa));
        QCOMPARE(QApplication::focusWidget(), Stop(prehravac));
    }
    // Whether a line stands about a third from the top: in the band the view keeps it in.
    static bool VPasu(TZobrazeniTextu* z, int radek) {
        const int nahore = z->OblastRadku(radek).top();
        return nahore >= int(z->height() * TZobrazeniTextu::HorniMez) - 1 &&
               nahore <= int(z->height() * TZobrazeniTextu::DolniMez) + 1;
    }
    // The lyrics file's folder holds the lyrics file alone: no temporary file is left behind.
    void JenSoubor() {
        QCOMPARE(QDir(m.Texty()).entryList(QDir::Files | QDir::Hidden), QStringList{"Kometa.txt"});
    }

private Q_SLOTS:
    void initTestCase() { NacistPreklady(*qApp); }
    void init() { m.Vycistit(); }
    void cleanup() {
        ZrusitCekajiciOdpovedi();
        m.Okno.reset();
    }

    // A timed file is shown in the timed view instead of the text box, following the song: before the
    // first line, on a line, between lines, on the next, after the last line's end.
    void aktualniRadek() {
        Pripravit(m_pisen.Soubor);
        const QList<std::pair<qint64, int>> prubeh{
            {0, -1},
            {CasRadku(0) - 1, -1},
            {CasRadku(0), m_pisen.Radky[0]},
            {CasRadku(0) + 1500, m_pisen.Radky[0]},
            {CasRadku(1) - 1, m_pisen.Radky[0]},
            {CasRadku(1), m_pisen.Radky[1]},
            {CasRadku(20) - 10, m_pisen.Radky[19]},
            {CasRadku(20) + 10, m_pisen.Radky[20]},
            {CasRadku(Radku - 1) + 2999, m_pisen.Radky.last()},
            {CasRadku(Radku - 1) + 3000, -1},
            {200000, -1},
        };
        QVERIFY(m.Prehrat([&](QDialog* prehravac) {
            Zacit(prehravac);
            QVERIFY(Z(prehravac)->isVisible());
            QVERIFY(!Memo(prehravac)->isVisible());
            QCOMPARE(Z(prehravac)->font(), Memo(prehravac)->font());
            QCOMPARE(Z(prehravac)->palette().color(QPalette::Text),
                     Memo(prehravac)->palette().color(QPalette::Text));
            QList<int> radky;
            for (const auto& [ms, radek] : prubeh) {
                Na(prehravac, ms);
                radky.append(Z(prehravac)->AktualniRadek());
            }
            QList<int> ocekavane;
            for (const auto& krok : prubeh)
                ocekavane.append(krok.second);
            QCOMPARE(radky, ocekavane);
            QTest::keyClick(prehravac, Qt::Key_Escape);
        }));
    }

    // At another tempo (Ctrl+Left, Ctrl+Right in the player) the timed lyrics follow the song's own time:
    // at 80 % the line stamped at 0:10 is current 12.5 s after the start, and not a frame before.
    void aktualniRadekPriTempu_data() {
        QTest::addColumn<int>("klavesa");
        QTest::addColumn<int>("tempo");
        QTest::newRow("80 %") << int(Qt::Key_Left) << 80;
        QTest::newRow("120 %") << int(Qt::Key_Right) << 120;
    }
    void aktualniRadekPriTempu() {
        QFETCH(int, klavesa);
        QFETCH(int, tempo);
        Pripravit(m_pisen.Soubor);
        QVERIFY(m.Prehrat([&](QDialog* prehravac) {
            Zacit(prehravac);
            for (int i = 0; i < 4; ++i)
                QTest::keyClick(Stop(prehravac), Qt::Key(klavesa), Qt::ControlModifier);
            QCOMPARE(QApplication::focusWidget(), Stop(prehravac));
            // Real time of the evening at which the song reaches ms.
            const auto vecer = [tempo](qint64 ms) {
                return (ms * 100 + tempo - 1) / tempo;
            };
            const QList<std::pair<qint64, int>> prubeh{
                {vecer(CasRadku(0)) - 20, -1},
                {vecer(CasRadku(0)) + 1, m_pisen.Radky[0]},
                {vecer(CasRadku(1)) - 20, m_pisen.Radky[0]},
                {vecer(CasRadku(1)) + 1, m_pisen.Radky[1]},
                {vecer(CasRadku(20)) + 1, m_pisen.Radky[20]},
            };
            qint64 ubehlo = 0;
            QList<int> radky;
            for (const auto& [ms, radek] : prubeh) {
                m.Hodiny.Posunout(ms - ubehlo);
                m_animace += ms - ubehlo;
                ubehlo = ms;
                Z(prehravac)->Obnovit();
                radky.append(Z(prehravac)->AktualniRadek());
            }
            QList<int> ocekavane;
            for (const auto& krok : prubeh)
                ocekavane.append(krok.second);
            QCOMPARE(radky, ocekavane);
            // The song's time is what the position says, slower or faster than the evening's.
            QVERIFY(qAbs(Zarizeni(prehravac)->Pozice() - ubehlo * tempo / 100) <= 2);
            QTest::keyClick(prehravac, Qt::Key_Escape);
        }));
    }

    // The view starts at the top and keeps the current line about a third from the top, as far as the
    // lines go.
    void posunKTretine() {
        Pripravit(m_pisen.Soubor);
        QVERIFY(m.Prehrat([&](QDialog* prehravac) {
            Zacit(prehravac);
            TZobrazeniTextu* z = Z(prehravac);
            NaAStat(prehravac, CasRadku(0));
            QCOMPARE(z->Posun(), 0);
            int posunuto = 0;
            for (int i = 1; i < Radku; ++i) {
                NaAStat(prehravac, CasRadku(i) + 100);
                if (z->Posun() > 0 && z->Posun() < z->NejvetsiPosun()) {
                    ++posunuto;
                    QVERIFY2(VPasu(z, m_pisen.Radky[i]), qPrintable(QString::number(i)));
                }
            }
            QVERIFY(posunuto > 0);
            QVERIFY(z->NejvetsiPosun() > 0);
            QCOMPARE(z->Posun(), z->NejvetsiPosun());
            QTest::keyClick(prehravac, Qt::Key_Escape);
        }));
    }

    // A page turned by the user wins over the automatic scroll until 4 s after it.
    void rucniPosunPocka() {
        Pripravit(m_pisen.Soubor);
        QVERIFY(m.Prehrat([&](QDialog* prehravac) {
            Zacit(prehravac);
            TZobrazeniTextu* z = Z(prehravac);
            NaAStat(prehravac, CasRadku(12));
            const int automaticky = z->Posun();
            Klavesa(prehravac, Qt::Key_PageDown);
            QVERIFY(z->RucniPosun());
            NaAStat(prehravac, CasRadku(12) + 1000);
            const int rucne = z->Posun();
            QVERIFY(rucne > automaticky);
            NaAStat(prehravac, CasRadku(13) + 500);
            QCOMPARE(z->Posun(), rucne);
            QVERIFY(z->RucniPosun());
            NaAStat(prehravac, CasRadku(12) + TZobrazeniTextu::NavratAutomatiky + 100);
            QVERIFY(!z->RucniPosun());
            QVERIFY(VPasu(z, m_pisen.Radky[13]));
            QTest::keyClick(prehravac, Qt::Key_Escape);
        }));
    }

    // Three dots above a line that comes 8 s after the line before it; one goes each second of the last
    // three.
    void odpocet() {
        Pripravit(m_pisen.Soubor);
        QVERIFY(m.Prehrat([&](QDialog* prehravac) {
            Zacit(prehravac);
            const int radek = m_pisen.Radky[20];
            QList<TPrubehTextu::TOdpocet> odpocty;
            for (const qint64 ms : {CasRadku(19) + 1000, CasRadku(20) - 2500, CasRadku(20) - 1500,
                                    CasRadku(20) - 500, CasRadku(20)}) {
                Na(prehravac, ms);
                odpocty.append(Z(prehravac)->Odpocet());
            }
            QCOMPARE(odpocty, (QList<TPrubehTextu::TOdpocet>{
                                  {radek, 3}, {radek, 3}, {radek, 2}, {radek, 1}, {-1, 0}}));
            QTest::keyClick(prehravac, Qt::Key_Escape);
        }));
    }

    // The font steps reach the timed view, which keeps the current line where it stood.
    void pismoDrziRadek_data() {
        QTest::addColumn<QString>("tlacitko");
        QTest::addColumn<int>("velikost");
        QTest::newRow("Písmo +") << "Tl_PismoZvetsit" << 36;
        QTest::newRow("Písmo -") << "Tl_PismoZmensit" << 24;
    }
    void pismoDrziRadek() {
        QFETCH(QString, tlacitko);
        QFETCH(int, velikost);
        Pripravit(m_pisen.Soubor);
        QVERIFY(m.Prehrat([&](QDialog* prehravac) {
            Zacit(prehravac);
            TZobrazeniTextu* z = Z(prehravac);
            const int radek = m_pisen.Radky[18];
            NaAStat(prehravac, CasRadku(18) + 100);
            const QRect pred = z->OblastRadku(radek);
            QTest::mouseClick(Prvek<QPushButton>(prehravac, tlacitko.toLatin1()), Qt::LeftButton);
            QCOMPARE(z->font().pointSize(), velikost);
            QCOMPARE(Memo(prehravac)->font().pointSize(), velikost);
            QCOMPARE(z->OblastRadku(radek).height() > pred.height(), velikost > 28);
            QCOMPARE(z->OblastRadku(radek).top(), pred.top());
            QCOMPARE(z->AktualniRadek(), radek);
            QTest::keyClick(prehravac, Qt::Key_Escape);
        }));
    }

    // Every page key scrolls whichever view shows the lyrics, timed or not, with the focus staying on
    // Stop, so that Space still stops and closes.
    void klavesyPosunu_data() {
        QTest::addColumn<int>("klavesa");
        QTest::addColumn<bool>("casovany");
        QTest::addColumn<int>("smer"); // 2 a page down, 1 a line down, -1 and -2 up, 9 the end, -9 the top
        const struct {
            const char* nazev;
            Qt::Key klavesa;
            int smer;
        } klavesy[] = {
            {"Page Down", Qt::Key_PageDown, 2}, {"Page Up", Qt::Key_PageUp, -2}, {"Right", Qt::Key_Right, 2},
            {"Left", Qt::Key_Left, -2},         {"Down", Qt::Key_Down, 1},       {"Up", Qt::Key_Up, -1},
            {"Home", Qt::Key_Home, -9},         {"End", Qt::Key_End, 9},
        };
        for (const bool casovany : {true, false})
            for (const auto& k : klavesy)
                QTest::addRow("%s, %s", k.nazev, casovany ? "timed" : "untimed")
                    << int(k.klavesa) << casovany << k.smer;
    }
    void klavesyPosunu() {
        QFETCH(int, klavesa);
        QFETCH(bool, casovany);
        QFETCH(int, smer);
        Pripravit(casovany ? m_pisen.Soubor : DlouhyText());
        QVERIFY(m.Prehrat([&](QDialog* prehravac) {
            Zacit(prehravac);
            TZobrazeniTextu* z = Z(prehravac);
            QScrollBar* lista = Memo(prehravac)->verticalScrollBar();
            QCOMPARE(z->isVisible(), casovany);
            QCOMPARE(Memo(prehravac)->isVisible(), !casovany);
            // A line from the top, or from the bottom for the keys that go up: room for a whole page
            // whatever the font's height.
            if (casovany) {
                NaAStat(prehravac, CasRadku(20));
                z->Posunout(smer > 0 ? TPosun::Zacatek : TPosun::Konec);
                z->Posunout(smer > 0 ? TPosun::RadekDolu : TPosun::RadekNahoru);
                Dobehnout(prehravac);
            } else {
                lista->setValue(lista->maximum() / 2);
            }
            const int pred = casovany ? z->Posun() : lista->value();
            const int nejvic = casovany ? z->NejvetsiPosun() : lista->maximum();
            QVERIFY(pred > 0 && pred < nejvic);
            Klavesa(prehravac, klavesa);
            if (casovany)
                NaAStat(prehravac, CasRadku(20) + 500);
            const int po = casovany ? z->Posun() : lista->value();
            const int radek = casovany ? QFontMetrics(z->font()).lineSpacing() : 1;
            const int stranka = casovany ? z->height() - radek
                                         : Memo(prehravac)->viewport()->height() /
                                                   Memo(prehravac)->fontMetrics().lineSpacing() -
                                               1;
            switch (smer) {
            case 9:
                QCOMPARE(po, nejvic);
                break;
            case -9:
                QCOMPARE(po, 0);
                break;
            default:
                QCOMPARE(po - pred, (std::abs(smer) == 2 ? stranka : radek) * (smer > 0 ? 1 : -1));
            }
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
            QVERIFY(!prehravac->isVisible());
        }));
    }

    // Tapping along: T and Insert stamp the next line, Backspace takes a stamp back, "." and "," shift;
    // the view shows each at once and the focus stays on Stop. Closing asks, and Ano writes the file with
    // every other byte as it was.
    void klepani_data() {
        QTest::addColumn<QByteArray>("soubor");
        QTest::addColumn<QList<qint64>>("casy");
        QTest::addColumn<QList<int>>("klavesy");
        QTest::addColumn<int>("aktualni");
        QTest::addColumn<QByteArray>("ocekavano");
        const QList<qint64> sest{5000, 8250, 12000, 15500, 19000, 23456};
        const QList<int> t(6, Qt::Key_T);
        QTest::newRow("UTF-8, LF") << Utf8Lf << sest << t << 10
                                   << QByteArray(
                                          "Kometa\n======\n\n[00:05.00]Let\xC3\xAD kometa\n[00:08.25]nad "
                                          "krajinou\n\n[00:12.00]Hv\xC4\x9Bzdy z\xC3\xA1\xC5\x99\xC3\xAD\n["
                                          "00:15.50]a\xC5\xBE do r\xC3\xA1na\n\n[00:19.00]Tma\n[00:23.45]je "
                                          "tmou\n");
        QTest::newRow("Windows-1250, CR LF")
            << Cp1250CrLf << sest << t << 10
            << QByteArray(
                   "Kometa\r\n======\r\n\r\n[00:05.00]Let\xED kometa\r\n[00:08.25]nad krajinou\r\n\r\n["
                   "00:12.00]Hv\xEC"
                   "zdy z\xE1\xF8\xED\r\n[00:15.50]a\x9E do r\xE1na\r\n\r\n[00:19.00]Tma\r\n[00:23.45]je "
                   "tmou\r\n");
        QTest::newRow("undo, Insert")
            << Utf8Lf << QList<qint64>{5000, 8000, 9000, 9500, 12000}
            << QList<int>{Qt::Key_T, Qt::Key_T, Qt::Key_Backspace, Qt::Key_Insert, Qt::Key_T} << 6
            << QByteArray(
                   "Kometa\n======\n\n[00:05.00]Let\xC3\xAD kometa\n[00:09.50]nad krajinou\n\n[00:12.00]"
                   "Hv\xC4\x9Bzdy z\xC3\xA1\xC5\x99\xC3\xAD\na\xC5\xBE do r\xC3\xA1na\n\nTma\nje tmou\n");
        QTest::newRow("re-tapping a timed song")
            << Casovana << QList<qint64>{9000, 11000} << QList<int>{Qt::Key_T, Qt::Key_T} << 7
            << QByteArray(
                   "Kometa\n======\n\n[00:05.00]Let\xC3\xAD kometa\n[00:08.00]nad krajinou\n\n[00:09.00]"
                   "Refr\xC3\xA9n\n[00:11.00]<00:11.00>a\xC5\xBE <00:11.50>do r\xC3\xA1na\n\n[00:20.00]"
                   "Tma\n");
        QTest::newRow("later by 0,3 s")
            << Casovana << QList<qint64>{8100, 8100, 8100} << QList<int>(3, Qt::Key_Period) << 3
            << QByteArray("Kometa\n======\n[offset:-300]\n\n[00:05.00]Let\xC3\xAD kometa\n[00:08.00]nad "
                          "krajinou\n\n[00:12.00][00:40.00]Refr\xC3\xA9n\n[00:15.00]<00:15.00>a\xC5\xBE "
                          "<00:15.50>do r\xC3\xA1na\n\n[00:20.00]Tma\n");
    }
    void klepani() {
        QFETCH(QByteArray, soubor);
        QFETCH(QList<qint64>, casy);
        QFETCH(QList<int>, klavesy);
        QFETCH(int, aktualni);
        QFETCH(QByteArray, ocekavano);
        Pripravit(soubor);
        TOdpovedi odpovedi(QMessageBox::Yes);
        QVERIFY(m.Prehrat([&](QDialog* prehravac) {
            Zacit(prehravac);
            for (qsizetype i = 0; i < casy.size(); ++i) {
                Na(prehravac, casy[i]);
                Klavesa(prehravac, klavesy[i]);
                QVERIFY(Z(prehravac)->isVisible());
                QVERIFY(!Memo(prehravac)->isVisible());
            }
            QCOMPARE(Z(prehravac)->AktualniRadek(), aktualni);
            QTest::keyClick(prehravac, Qt::Key_Escape);
            QVERIFY(!prehravac->isVisible());
        }));
        QCOMPARE(odpovedi.texty, QStringList{Otazka});
        QCOMPARE(PrecistSoubor(m.Texty() + QStringLiteral("Kometa.txt")), ocekavano);
        JenSoubor();
    }

    // The shift shows for 2 s and applies at once; back at 0 there is nothing to save, nor to ask.
    void posunZpetNaNulu() {
        Pripravit(Casovana);
        TOdpovedi odpovedi(QMessageBox::Yes);
        QVERIFY(m.Prehrat([&](QDialog* prehravac) {
            Zacit(prehravac);
            auto* stitek = Prvek<QLabel>(prehravac, "La_PosunCasovani");
            auto* casovac = Prvek<QTimer>(prehravac, "CasovacPosunu");
            QVERIFY(!stitek->isVisible());
            Na(prehravac, 8100);
            QCOMPARE(Z(prehravac)->AktualniRadek(), 4);
            const struct {
                Qt::Key klavesa;
                const char* text;
                int aktualni;
            } kroky[] = {
                {Qt::Key_Period, "Posun časování: +0,1 s", 4}, {Qt::Key_Period, "Posun časování: +0,2 s", 3},
                {Qt::Key_Comma, "Posun časování: +0,1 s", 4},  {Qt::Key_Comma, "Posun časování: 0,0 s", 4},
                {Qt::Key_Comma, "Posun časování: −0,1 s", 4},  {Qt::Key_Period, "Posun časování: 0,0 s", 4},
            };
            for (const auto& krok : kroky) {
                Klavesa(prehravac, krok.klavesa);
                QVERIFY(stitek->isVisible());
                QCOMPARE(stitek->text(), QString::fromUtf8(krok.text));
                QCOMPARE(Z(prehravac)->AktualniRadek(), krok.aktualni);
                QVERIFY(casovac->isActive());
                QCOMPARE(casovac->interval(), 2000);
            }
            QVERIFY(QMetaObject::invokeMethod(casovac, "timeout"));
            QVERIFY(!stitek->isVisible());
            QTest::keyClick(prehravac, Qt::Key_Escape);
        }));
        QTest::qWait(50);
        QCOMPARE(odpovedi.texty, QStringList());
        QCOMPARE(PrecistSoubor(m.Texty() + QStringLiteral("Kometa.txt")), Casovana);
    }

    // A tap once every line is stamped says so over the lyrics for 2 s, and changes nothing.
    void vsechnyOznacene() {
        Pripravit(Utf8Lf);
        TOdpovedi odpovedi(QMessageBox::No);
        QVERIFY(m.Prehrat([&](QDialog* prehravac) {
            Zacit(prehravac);
            auto* stitek = Prvek<QLabel>(prehravac, "La_PosunCasovani");
            for (const qint64 ms : {5000, 8250, 12000, 15500, 19000, 23456}) {
                Na(prehravac, ms);
                Klavesa(prehravac, Qt::Key_T);
            }
            QVERIFY(!stitek->isVisible());
            const QList<qint64> pred = Z(prehravac)->Text().Radky.value(10).Casy;
            Na(prehravac, 25000);
            Klavesa(prehravac, Qt::Key_T);
            QVERIFY(stitek->isVisible());
            QCOMPARE(stitek->text(), QStringLiteral("Všechny řádky jsou označené"));
            auto* casovac = Prvek<QTimer>(prehravac, "CasovacPosunu");
            QVERIFY(casovac->isActive());
            QCOMPARE(casovac->interval(), 2000);
            QCOMPARE(Z(prehravac)->AktualniRadek(), 10);
            QVERIFY(QMetaObject::invokeMethod(casovac, "timeout"));
            QVERIFY(!stitek->isVisible());
            QCOMPARE(Z(prehravac)->Text().Radky.value(10).Casy, pred);
            QTest::keyClick(prehravac, Qt::Key_Escape);
        }));
        QCOMPARE(odpovedi.texty, QStringList{Otazka});
    }

    // Ne throws the stamps away: the file stays byte for byte.
    void neNechaSoubor() {
        Pripravit(Cp1250CrLf);
        TOdpovedi odpovedi(QMessageBox::No);
        QVERIFY(m.Prehrat([&](QDialog* prehravac) {
            Zacit(prehravac);
            Na(prehravac, 3000);
            Klavesa(prehravac, Qt::Key_T);
            QTest::keyClick(prehravac, Qt::Key_Escape);
        }));
        QCOMPARE(odpovedi.texty, QStringList{Otazka});
        QCOMPARE(PrecistSoubor(m.Texty() + QStringLiteral("Kometa.txt")), Cp1250CrLf);
        JenSoubor();
    }

    // A file that cannot be written, or that was edited while the song played: a message with the path
    // and the reason, and the file as it was.
    void nelzeUlozit_data() {
        QTest::addColumn<QString>("pripad");
        QTest::addColumn<QString>("zprava"); // %1 the lyrics file
        const QString nelze =
            QStringLiteral("Časování textu nelze uložit do souboru %1: %2. Soubor zůstal beze změny.");
        QTest::newRow("read-only file in a read-only folder")
            << "read-only" << nelze.arg("%1", "chybí oprávnění k zápisu");
        QTest::newRow("the folder is gone") << "gone" << nelze.arg("%1", "složka neexistuje");
        QTest::newRow("edited while the song played") << "edited"
                                                      << "Soubor %1 se během přehrávání změnil. Časování "
                                                         "textu se neuložilo, aby se jeho změny neztratily.";
    }
    void nelzeUlozit() {
        QFETCH(QString, pripad);
        QFETCH(QString, zprava);
        Pripravit(Utf8Lf);
        const QString soubor = m.Texty() + QStringLiteral("Kometa.txt");
        const QString presunuty = m.Slozka.filePath(QStringLiteral("jinde/Kometa.txt"));
        const QByteArray upraveny = Utf8Lf + "Nová sloka\n";
        const auto cist = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
        const auto projit = cist | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
        if (pripad == QLatin1String("read-only")) {
            QVERIFY(QFile::setPermissions(m.Slozka.path(), projit | QFile::WriteOwner));
            QVERIFY(QFile::setPermissions(soubor, cist));
            QVERIFY(QFile::setPermissions(m.Texty(), projit));
        }
        TOdpovedi odpovedi(QMessageBox::Yes);
        QVERIFY(m.Prehrat([&](QDialog* prehravac) {
            Zacit(prehravac);
            Na(prehravac, 3000);
            Klavesa(prehravac, Qt::Key_T);
            if (pripad == QLatin1String("gone"))
                QVERIFY(QDir().rename(m.Texty(), QFileInfo(presunuty).path()));
            else if (pripad == QLatin1String("edited"))
                ZapsatSoubor(soubor, upraveny);
            std::optional<TJakoNikdo> nikdo;
            if (pripad == QLatin1String("read-only"))
                nikdo.emplace();
            QTest::keyClick(prehravac, Qt::Key_Escape);
        }));
        QFile::setPermissions(m.Texty(), projit | QFile::WriteOwner);
        QCOMPARE(odpovedi.texty, (QStringList{Otazka, zprava.arg(soubor)}));
        if (pripad == QLatin1String("gone")) {
            QCOMPARE(PrecistSoubor(presunuty), Utf8Lf);
        } else {
            QCOMPARE(PrecistSoubor(soubor), pripad == QLatin1String("edited") ? upraveny : Utf8Lf);
            JenSoubor();
        }
    }

    // The file proposed for a timing saved elsewhere: the song's name in the documents folder, or in the
    // home folder when the documents folder is not there (a file dialog would open in any folder).
    void navrhUlozeniJinam_data() {
        QTest::addColumn<bool>("dokumenty");
        QTest::newRow("a documents folder") << true;
        QTest::newRow("no documents folder") << false;
    }
    void navrhUlozeniJinam() {
        QFETCH(bool, dokumenty);
        const QTemporaryDir nastaveni;
        const QString slozka = nastaveni.filePath(QStringLiteral("Dokumenty"));
        if (dokumenty)
            QVERIFY(QDir().mkpath(slozka));
        ZapsatSoubor(nastaveni.filePath(QStringLiteral("user-dirs.dirs")),
                     "XDG_DOCUMENTS_DIR=\"" + slozka.toUtf8() + "\"\n");
        const QByteArray puvodni = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", nastaveni.path().toUtf8());
        const QString navrh = NavrhUlozeniJinam(QStringLiteral("Šumava"));
        if (puvodni.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", puvodni);
        QCOMPARE(navrh, (dokumenty ? slozka : QDir::homePath()) + QStringLiteral("/Šumava.txt"));
    }

    // A timing that its file does not take can go to another file, chosen in a file dialog that proposes
    // the song's name in the documents folder, or to its own file once more; the question comes again
    // after each failure, until the timing is saved or the user says Ne. Steps, one per question:
    // "jinam:<file>" another file (none: the dialog cancelled), "znovu" another try, "vratit" the
    // folder back and another try, "ne".
    void ulozitJinam_data() {
        QTest::addColumn<QStringList>("kroky");
        QTest::addColumn<QString>("ulozeno"); // the file that has the timing: "texty" its own, "" none
        QTest::newRow("another file") << QStringList{"jinam:jiny/Kometa.txt"} << "jiny/Kometa.txt";
        QTest::newRow("a file that cannot be written, then another")
            << QStringList{"jinam:chybi/Kometa.txt", "jinam:jiny/Kometa.txt"} << "jiny/Kometa.txt";
        QTest::newRow("the dialog cancelled, then a file")
            << QStringList{"jinam:", "jinam:jiny/Kometa.txt"} << "jiny/Kometa.txt";
        QTest::newRow("another try, and one more once the folder is back")
            << QStringList{"znovu", "vratit"} << "texty";
        QTest::newRow("Ne") << QStringList{"jinam:", "znovu", "ne"} << "";
    }
    void ulozitJinam() {
        QFETCH(QStringList, kroky);
        QFETCH(QString, ulozeno);
        Pripravit(Utf8Lf);
        const QString soubor = m.Texty() + QStringLiteral("Kometa.txt");
        const QString jinde = m.Slozka.filePath(QStringLiteral("jinde/"));
        QVERIFY(QDir().mkpath(m.Slozka.filePath(QStringLiteral("jiny"))));
        QStringList navrhy;
        QString vybrany;
        m.VyberSouboru = [&](QWidget*, const QString& titulek, const QString& navrh) {
            navrhy.append(titulek + u':' + navrh);
            return vybrany;
        };
        m.Okno.reset();
        m.Spustit("[Pismo]\r\nVelikost=28\r\n");
        QStringList texty;
        qsizetype krok = 0;
        QTimer odpovedi;
        odpovedi.setInterval(5);
        connect(&odpovedi, &QTimer::timeout, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            texty.append(box->text());
            if (box->objectName() == QLatin1String("Dotaz")) {
                box->button(QMessageBox::Yes)->click();
                return;
            }
            if (box->objectName() != QLatin1String("ChybaUlozeni")) {
                box->reject(); // a box nobody expected: texty says so
                return;
            }
            const QString co = kroky.value(krok++, QStringLiteral("ne"));
            if (co == QLatin1String("vratit"))
                QVERIFY(QDir().rename(jinde.chopped(1), m.Texty().chopped(1)));
            if (co.startsWith(QLatin1String("jinam:")))
                vybrany = co.size() > 6 ? m.Slozka.filePath(co.mid(6)) : QString();
            Prvek<QPushButton>(box, co.startsWith(QLatin1String("jinam:")) ? "Tl_Jinam"
                                    : co == QLatin1String("ne")            ? "Tl_Ne"
                                                                           : "Tl_Znovu")
                ->click();
        });
        odpovedi.start();
        QVERIFY(m.Prehrat([&](QDialog* prehravac) {
            Zacit(prehravac);
            Na(prehravac, 3000);
            Klavesa(prehravac, Qt::Key_T);
            // The lyrics folder is gone when the player closes.
            QVERIFY(QDir().rename(m.Texty().chopped(1), jinde.chopped(1)));
            QTest::keyClick(prehravac, Qt::Key_Escape);
        }));
        odpovedi.stop();
        QCOMPARE(krok, kroky.size());
        QCOMPARE(texty.value(0), Otazka);
        QCOMPARE(texty.size(), 1 + kroky.size());
        QVERIFY2(
            texty.value(1).startsWith(QStringLiteral("Časování textu nelze uložit do souboru ") + soubor),
            qPrintable(texty.value(1)));
        const qsizetype jinam = kroky.filter(QStringLiteral("jinam:")).size();
        QCOMPARE(navrhy, QStringList(jinam, QStringLiteral("Uložit časování jinam:") +
                                                NavrhUlozeniJinam(QStringLiteral("Kometa"))));
        const QByteArray casovany =
            QByteArray(Utf8Lf).replace("Let\xC3\xAD kometa", "[00:03.00]Let\xC3\xAD kometa");
        QCOMPARE(PrecistSoubor(m.Slozka.filePath(QStringLiteral("jiny/Kometa.txt"))),
                 ulozeno == QLatin1String("jiny/Kometa.txt") ? casovany : QByteArray());
        QCOMPARE(
            PrecistSoubor(ulozeno == QLatin1String("texty") ? soubor : jinde + QStringLiteral("Kometa.txt")),
            ulozeno == QLatin1String("texty") ? casovany : Utf8Lf);
    }

    // Whichever way the window closes, the question comes once.
    void dotazJednou_data() {
        QTest::addColumn<QString>("zpusob");
        for (const char* zpusob : {"Stop button", "Esc", "Space on Stop", "Enter on Stop",
                                   "close box or Alt+F4", "end of the song"})
            QTest::newRow(zpusob) << zpusob;
    }
    void dotazJednou() {
        QFETCH(QString, zpusob);
        const bool konec = zpusob == QLatin1String("end of the song");
        Pripravit(Utf8Lf, konec ? "PoPrehraniZavritFRM=1\r\n" : "");
        TOdpovedi odpovedi(QMessageBox::No);
        QVERIFY(m.Prehrat([&](QDialog* prehravac) {
            Zacit(prehravac);
            Na(prehravac, 3000);
            Klavesa(prehravac, Qt::Key_T);
            if (zpusob == QLatin1String("Stop button"))
                QTest::mouseClick(Prvek<QPushButton>(prehravac, "Tl_Stop"), Qt::LeftButton);
            else if (zpusob == QLatin1String("Esc"))
                QTest::keyClick(prehravac, Qt::Key_Escape);
            else if (zpusob == QLatin1String("Space on Stop"))
                QTest::keyClick(Stop(prehravac), Qt::Key_Space);
            else if (zpusob == QLatin1String("Enter on Stop"))
                QTest::keyClick(Stop(prehravac), Qt::Key_Return);
            else if (zpusob == QLatin1String("close box or Alt+F4"))
                prehravac->windowHandle()->close();
            else
                m.Hodiny.Posunout(210000);
            QTRY_VERIFY(!prehravac->isVisible());
        }));
        QTest::qWait(100);
        QCOMPARE(odpovedi.texty, QStringList{Otazka});
    }

    // F5 after the end plays the song again from the start, and the lyrics are there at once.
    void f5OdZacatku() {
        Pripravit(Casovana, "PoPrehraniZavritFRM=0\r\n");
        QVERIFY(m.Prehrat([&](QDialog* prehravac) {
            Zacit(prehravac);
            Na(prehravac, 206000);
            // The chorus, sung again at 0:40, is the last line sung.
            QCOMPARE(Z(prehravac)->AktualniRadek(), 6);
            Klavesa(prehravac, Qt::Key_F5);
            QCOMPARE(Z(prehravac)->AktualniRadek(), -1);
            QTest::keyClick(prehravac, Qt::Key_Escape);
        }));
    }

    // Lyrics files that once froze the window: each is shown whole, a tap stamps a line and the file
    // stays as it was when the stamp is not saved. One larger than any song's lyrics is not read: the
    // player says so and plays the song.
    void nepratelskyText_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("casovany");
        QTest::addColumn<QString>("posledni"); // the text box's last line, or the note
        QTest::newRow("deep brackets") << HlubokeZavorky() << true << QString();
        QTest::newRow("100,000 untimed lines")
            << StoTisicRadku() << false << QStringLiteral("Radek 99999 la la la");
        QTest::newRow("100,000 timed lines") << StoTisicCasovanychRadku() << true << QString();
        QTest::newRow("50,000 tags on one line") << PadesatTisicZnacek() << true << QString();
        QTest::newRow("50 MB") << PadesatMegabajtu() << false
                               << QStringLiteral("Soubor s texty je příliš velký (50 MB).");
        QTest::newRow("one line of 10 MB")
            << RadekDesetMegabajtu() << false << QStringLiteral("Soubor s texty je příliš velký (10 MB).");
    }
    void nepratelskyText() {
        QFETCH(QByteArray, text);
        QFETCH(bool, casovany);
        QFETCH(QString, posledni);
        Pripravit(text);
        const bool velky = text.size() > NejvetsiTextPisne;
        TOdpovedi odpovedi(QMessageBox::No);
        QVERIFY(m.Prehrat([&](QDialog* prehravac) {
            Zacit(prehravac);
            QCOMPARE(Z(prehravac)->isVisible(), casovany);
            QCOMPARE(Memo(prehravac)->isVisible(), !casovany);
            if (velky)
                QVERIFY2(Memo(prehravac)->toPlainText().startsWith(posledni),
                         qPrintable(Memo(prehravac)->toPlainText()));
            else if (!casovany)
                QCOMPARE(Memo(prehravac)->document()->lastBlock().previous().text(), posledni);
            QCOMPARE(Rizeni(prehravac)->Stav(), TPrehravani::TStav::Hraje);
            Na(prehravac, 1500);
            Klavesa(prehravac, Qt::Key_T);
            QCOMPARE(Rizeni(prehravac)->ZmenenaCasovani().size(), velky ? 0 : 1);
            if (!velky) {
                QVERIFY(Z(prehravac)->isVisible());
                QVERIFY(Z(prehravac)->AktualniRadek() >= 0);
            }
            QTest::keyClick(prehravac, Qt::Key_Escape);
            QVERIFY(!prehravac->isVisible());
        }));
        QCOMPARE(odpovedi.texty, velky ? QStringList() : QStringList{Otazka});
        QCOMPARE(PrecistSoubor(m.Texty() + QStringLiteral("Kometa.txt")), text);
    }

    // Without a lyrics file there is nothing to time: the keys change nothing and nothing is asked.
    void bezTextuNicNecasuje() {
        Pripravit({});
        TOdpovedi odpovedi(QMessageBox::Yes);
        QVERIFY(m.Prehrat([&](QDialog* prehravac) {
            Zacit(prehravac);
            const QString poznamka = Memo(prehravac)->toPlainText();
            QVERIFY(poznamka.startsWith(QStringLiteral("Soubor s texty nebyl nalezen.")));
            m.Hodiny.Posunout(3000);
            for (const int klavesa :
                 {Qt::Key_T, Qt::Key_Insert, Qt::Key_Period, Qt::Key_Comma, Qt::Key_Backspace})
                Klavesa(prehravac, klavesa);
            QCOMPARE(Memo(prehravac)->toPlainText(), poznamka);
            QVERIFY(Memo(prehravac)->isVisible());
            QVERIFY(!Z(prehravac)->isVisible());
            QVERIFY(!Prvek<QLabel>(prehravac, "La_PosunCasovani")->isVisible());
            QTest::keyClick(Stop(prehravac), Qt::Key_Space);
        }));
        QTest::qWait(50);
        QCOMPARE(odpovedi.texty, QStringList());
        QVERIFY(!QFileInfo::exists(m.Texty() + QStringLiteral("Kometa.txt")));
    }
};

QTEST_MAIN(TestPrehravacTexty)
#include "tst_prehravac_texty.moc"
