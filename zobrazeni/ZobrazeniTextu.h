#pragma once

#include "okna/Posouvani.h"
#include "texty/CasovanyText.h"
#include "texty/PrubehTextu.h"
#include "zobrazeni/BarvyTextu.h"
#include "zobrazeni/VyskyRadku.h"

#include <QElapsedTimer>
#include <QRegion>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <limits>
#include <memory>
#include <vector>

class QTextLayout;

// Timed lyrics that follow the song: the line being sung is bold in the full text colour, the lines
// sung are dimmed, the words of the current line fill with a highlight as they are sung, three dots
// count in a line after a long pause, and the view scrolls smoothly so that the current line stands about
// a third from the top: between a quarter and five twelfths of the height. Once the line leaves that
// band the view eases it back to the band's top, so it scrolls by a few lines at a time rather than at
// every line: each frame of a scroll draws the text column anew, and that is most of what the view costs.
// The lyrics font is the widget's font; the colours are its palette's Text and Base.
//
// The view reads the song's position from a function (ms). It wakes on a frame timer only while a scroll
// eases, and otherwise sleeps until the next change that the lyrics' course foresees (a line, a word, a
// dot of the count-in). A word fills as a whole when it is sung: a fill that crept along would need
// frames for as long as anybody sings. Animations run on a clock (ms) that a test can set.
//
// A scroll by the user (wheel, Posunout) wins over the automatic one, which comes back 4 s after the
// user's last scroll. The view never takes the focus.
//
// What it costs does not grow with the song: a line is laid out only once it comes near the view (until
// then it counts as one line high, and the view's place is kept when it turns out taller), layouts far
// from the view are let go again, a repaint looks only at the lines in view, and a stamp or a shift
// changes what it changes (ZmenitRadek, ZmenitPosun) instead of laying the song out anew.
class TZobrazeniTextu : public QWidget {
    Q_OBJECT

public:
    using TCas = std::function<qint64()>;

    static constexpr qint64 DobaPosunu = 300;
    // Where the current line may stand, as parts of the view's height from the top.
    static constexpr double HorniMez = 0.25;
    static constexpr double DolniMez = 5.0 / 12;
    static constexpr qint64 NavratAutomatiky = 4000;
    // Frames while a scroll eases: 20 a second, six to a scroll. Each frame draws the text column anew,
    // and the frames are most of what the timed lyrics cost the program and the X server.
    static constexpr qint64 SnimekPosunu = 50;
    // The longest sleep: a position that jumps (a replay, a seek) is caught up with by then.
    static constexpr qint64 NejdelsiSpanek = 1000;
    // A position that has not moved for this long is taken as paused: a slow look.
    static constexpr qint64 StojiPo = 100;
    static constexpr qint64 SpanekPriPauze = 250;

    explicit TZobrazeniTextu(TCas pozice = {}, QWidget* rodic = nullptr);
    // The room around the lines at each edge, for lines radkovaVyska pixels apart.
    static int Okraj(int radkovaVyska);
    ~TZobrazeniTextu() override;

    void NastavitZdrojPozice(TCas pozice);
    // A steady clock in ms; the default is the process's own.
    void NastavitHodiny(TCas hodiny);

    // New lyrics. The same lyrics with other times (a stamp, a shift) keep the view where it is and
    // show the change at once. hotovy: their course, when it was made beforehand (off the window's
    // thread), from the same lyrics.
    void NastavitText(const TCasovanyText& text, std::unique_ptr<TPrubehTextu> hotovy = {});
    const TCasovanyText& Text() const { return m_prubeh.Text(); }
    // The same lyrics with one line changed (a stamp, a stamp taken back), or with another offset (a
    // shift): shown at once, the view where it is.
    void ZmenitRadek(int radek, const TRadekTextu& novy);
    void ZmenitPosun(qint64 posun);

    // A page (less one line), a line, the top or the bottom; the automatic scroll pauses.
    void Posunout(TPosun posun);

    // Reads the position now and shows what changed; for a jump of the position (a seek, a replay)
    // or a change of the lyrics' times.
    void Obnovit();
    // How fast the song's time runs against the clock (the tempo: 0.8 at 80 %), for when to look next.
    void NastavitRychlost(double rychlost);

    // What is shown, for the player and for tests.
    int AktualniRadek() const { return m_aktualni; }
    // Pixels of the lyrics above the view's top edge.
    int Posun() const { return m_posun; }
    int NejvetsiPosun() const;
    // Where a line of the lyrics (its index in Text().Radky) is drawn, in the view's coordinates;
    // empty for a hidden header line. A line far from the view, not laid out yet, counts as one line high.
    QRect OblastRadku(int radek) const;
    TPrubehTextu::TOdpocet Odpocet() const { return m_odpocet; }
    bool RucniPosun() const { return m_rucneDo >= 0; }
    // Whether frames run (a scroll eases), and when on the clock the view looks next.
    bool Animuje() const { return m_animuje; }
    qint64 PristiProbuzeni() const { return m_pristi; }
    const TBarvyTextu& Barvy() const { return m_barvy; }

protected:
    void paintEvent(QPaintEvent* udalost) override;
    void wheelEvent(QWheelEvent* udalost) override;
    void resizeEvent(QResizeEvent* udalost) override;
    void changeEvent(QEvent* udalost) override;
    void showEvent(QShowEvent* udalost) override;
    void hideEvent(QHideEvent* udalost) override;

private:
    struct TRadek;

    qint64 Ted() const;
    void Rozvrhnout();
    // Lays the lines out again with the current line where it stood.
    void Prerozvrhnout();
    const TRadek* Zobrazeny(int radek) const;
    int Index(int radek) const;
    // Where a shown line (its index in m_radky) stands: its top with its own count-in strip, its text's
    // top, its bottom, and the place of its count-in's dots.
    int Horni(size_t i) const;
    int Y(size_t i) const;
    int Dolni(size_t i) const;
    QRect Tecky(size_t i) const;
    // The top of what the line draws, its dots included.
    int HorniKresby(size_t i) const;
    // Lays out the line when it is not; true when its height changed where it shows (a line that starts
    // above the view changes the view's place instead, so nothing in view moves; one below it moves
    // nothing in view).
    bool Vylozit(size_t i);
    bool ZmenitVysku(size_t i, int pruh, int vyska);
    int PruhTecek(size_t i) const;
    // Lays out the lines in view; true when any of them changed its height.
    bool VylozitViditelne();
    // Lets the layouts far from the view go, once there are many.
    void UvolnitVzdalene();
    // The shown lines whose look changed with the lines radky: their count-in, their text, and the line
    // after each, whose dots may stand in it.
    void ObnovitRadky(const QList<int>& radky, bool text);
    int CilAutomatiky() const;
    void PosunoutNa(double cil, qint64 ted);
    void Krok();
    void Naplanovat(qint64 ted, qint64 pozice);
    // What a frame of a scroll from predtim to m_posun changes: the lyrics' text, which stands at the left,
    // and what spans the width (the band behind the current line, the count-in's dots) where it stood
    // and where it stands. The rest of the view is the base colour before and after.
    QRegion Posunuto(int predtim) const;
    void PrekreslitRadek(size_t i);
    // The part of the current line that is filled, in its own coordinates.
    QRegion Vyplnena(const TRadek& radek, qsizetype znaku) const;
    void PrekreslitVypln(size_t i, qsizetype predtim, qsizetype ted);
    int RadkovaVyska() const;

    TCas m_pozice;
    TCas m_hodiny;
    QElapsedTimer m_mereni;
    QTimer m_casovac;

    TPrubehTextu m_prubeh; // holds the lyrics
    TBarvyTextu m_barvy;
    std::vector<TRadek> m_radky;    // the shown lines in file order
    std::vector<int> m_zobrazeni;   // per line of the lyrics: its index in m_radky, -1 for hidden
    TVyskyRadku m_vysky;            // per shown line: its count-in strip and its text
    std::vector<size_t> m_vylozene; // the shown lines laid out
    // Of the font and the width, as the lines were laid out.
    int m_radkova = 1;
    int m_okraj = 0;
    qreal m_sirka = 1;

    // What is drawn, at the position m_p.
    qint64 m_p = 0;
    int m_kotva = -1;
    int m_aktualni = -1;
    std::vector<TStavRadku> m_stavy; // per shown line: as it was last drawn
    qsizetype m_zacatych = -1;       // the occurrences begun when the lines in view were looked at
    TPrubehTextu::TOdpocet m_odpocet;
    qsizetype m_vyplneno = -1;

    // The scroll: where it is, and the easing it follows.
    int m_posun = 0;
    double m_presnyPosun = 0;
    double m_posunOd = 0;
    double m_posunCil = 0;
    qint64 m_posunZacatek = -1; // -1: no easing
    qint64 m_rucneDo = -1;      // the user scrolled: automatic again from then, -1 for not paused

    double m_rychlost = 1.0;
    qint64 m_posledniPozice = std::numeric_limits<qint64>::min();
    qint64 m_pohybPozice = 0; // when on the clock the position last moved
    bool m_animuje = false;
    qint64 m_pristi = -1;
};
