// What the timed-lyrics view costs through a whole song, against painting the plain lyrics box of an
// untimed song in the same run: a 4-minute song of 80 lines with word tags, at 36 points, in a view of a
// maximized player on a 1920x1080 screen. The song's time and the animation clock are simulated: the
// view is woken exactly when it asks to be, and every frame it asks for is painted (offscreen). Prints
// the wake-ups, the paints and the painted area per second of the song, the CPU time they take, and
// that time in full repaints of the plain lyrics box.
// Run: QT_QPA_PLATFORM=offscreen build/bench/bench_texty

#include "common/Text.h"
#include "okna/PismoTextu.h"
#include "settings/Nastaveni.h"
#include "texty/CasovanyText.h"
#include "zobrazeni/ZobrazeniTextu.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPlainTextEdit>

#include <cstdio>
#include <ctime>

namespace {

double CpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

constexpr int Radku = 80;
constexpr int Slov = 6;
constexpr qint64 Uvod = 12000;
constexpr qint64 Rozestup = 2850;
constexpr qint64 Delka = 240000;

// Stanzas of four lines, a blank line between them, a word tag for every word.
QByteArray Pisen(bool casovana) {
    static const char* const slova[Slov] = {"Zpívej", "se", "mnou", "až", "do", "rána"};
    QByteArray text = "Hvězdná noc\r\n===========\r\n\r\n";
    for (int r = 0; r < Radku; ++r) {
        if (r > 0 && r % 4 == 0)
            text += "\r\n";
        const qint64 cas = Uvod + r * Rozestup;
        if (casovana)
            text += ZnackaCasu(cas);
        for (int s = 0; s < Slov; ++s) {
            if (casovana)
                text += ZnackaSlova(cas + s * 400);
            text += slova[s];
            text += s + 1 < Slov ? " " : "";
        }
        if (casovana)
            text += ZnackaSlova(cas + Slov * 400);
        text += " " + QByteArray::number(r + 1) + "\r\n";
    }
    return text;
}

class TMereniKresleni : public QObject {
public:
    int Kresleni = 0;
    double Pixely = 0;
    bool eventFilter(QObject*, QEvent* udalost) override {
        if (udalost->type() == QEvent::Paint) {
            ++Kresleni;
            for (const QRect& r : static_cast<QPaintEvent*>(udalost)->region())
                Pixely += double(r.width()) * r.height();
        }
        return false;
    }
};

template <typename F> double CasJednoho(int opakovani, F&& jednou) {
    const double od = CpuMs();
    for (int i = 0; i < opakovani; ++i)
        jednou();
    return (CpuMs() - od) / opakovani;
}

} // namespace

int main(int argc, char** argv) {
    QApplication aplikace(argc, argv);
    TPismo pismo;
    pismo.Velikost = 36;
    const QSize velikost(1920, 1000);

    qint64 hodiny = 0;
    qint64 pozice = 0;
    TZobrazeniTextu zobrazeni([&] { return pozice; });
    zobrazeni.NastavitHodiny([&] { return hodiny; });
    NastavitPismo(&zobrazeni, pismo);
    zobrazeni.resize(velikost);
    zobrazeni.NastavitText(RozebratCasovanySoubor(Pisen(true)));
    zobrazeni.show();
    QApplication::processEvents();

    TMereniKresleni mereni;
    zobrazeni.installEventFilter(&mereni);
    int probuzeni = 0;
    int snimku = 0;
    const double od = CpuMs();
    while (hodiny < Delka) {
        hodiny = zobrazeni.PristiProbuzeni();
        pozice = hodiny;
        snimku += zobrazeni.Animuje();
        zobrazeni.Obnovit();
        QApplication::processEvents();
        ++probuzeni;
    }
    const double casovanyMs = CpuMs() - od;
    zobrazeni.removeEventFilter(&mereni);

    QPlainTextEdit memo;
    memo.setReadOnly(true);
    memo.setLineWrapMode(QPlainTextEdit::NoWrap);
    memo.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    NastavitPismo(&memo, pismo);
    memo.setPlainText(TextPisne(Pisen(false)));
    memo.resize(velikost);
    memo.show();
    QApplication::processEvents();
    const int opakovani = 200;
    const double memoMs = CasJednoho(opakovani, [&] { memo.viewport()->repaint(); });
    const double zobrazeniMs = CasJednoho(opakovani, [&] { zobrazeni.repaint(); });

    const double sekund = Delka / 1000.0;
    const double plocha = double(velikost.width()) * velikost.height();
    std::printf("Timed lyrics view: %d lines with word tags, %.0f s, %d pt, %dx%d, offscreen\n", Radku,
                sekund, pismo.Velikost, velikost.width(), velikost.height());
    std::printf("wake-ups per s            %8.1f  (of them frames %.1f)\n", probuzeni / sekund,
                snimku / sekund);
    std::printf("paints per s              %8.1f\n", mereni.Kresleni / sekund);
    std::printf("painted per s             %8.3f  views\n", mereni.Pixely / plocha / sekund);
    std::printf("CPU ms per s of the song  %8.3f\n", casovanyMs / sekund);
    std::printf("one full repaint, ms      %8.3f  plain lyrics box, %.3f timed view\n", memoMs, zobrazeniMs);
    std::printf("ratio: a second of the timed song costs %.2f full repaints of the plain lyrics box\n",
                casovanyMs / sekund / memoMs);
    return 0;
}
