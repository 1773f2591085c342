#pragma once

#include "okna/PismoTextu.h"
#include "okna/Posouvani.h"
#include "texty/CasovanyText.h"
#include "texty/PrubehTextu.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QLabel;
class QPlainTextEdit;
class QStackedWidget;
class QTimer;
class TDvaSloupce;
class TZobrazeniTextu;

// The lyrics area of the player: one place where three views take turns, the pages of a stacked widget.
// The text box shows the lyrics as it always did; timed lyrics show in the timed view, which follows the
// song; on stage (full screen) untimed lyrics that flow into two columns at the area's size show in
// the two-column view (TDvaSloupce::RozdeleniPro). This object alone decides which view shows, hands
// every view the lyrics' look, and turns the pages of whichever shows. Over the area's top right corner,
// where the singer looks, it shows the shift of the timing, and other notes of tapping, for two seconds.
class TOblastTextu : public QObject {
    Q_OBJECT

public:
    using TCas = std::function<qint64()>;

    // How long the shift of the timing stays in view.
    static constexpr int DobaPosunu = 2000;

    // stoh: the stacked widget in the window's layout, with memo (the text box) as its page; the other
    // views become its pages too. pozice: the song's position in ms, for the timed view.
    TOblastTextu(QStackedWidget& stoh, QPlainTextEdit& memo, TCas pozice);
    ~TOblastTextu() override;

    // New lyrics: what the text box shows, and for lyrics read from a file the lyrics as read (timed
    // or not). The text box gets a long text piece by piece, a few tens of milliseconds of the window's
    // time each (Naplneno says when it holds all of it), so that the window answers meanwhile. prubeh:
    // the course of text, when it was made beforehand.
    void NastavitText(const QString& zobrazeni, const TCasovanyText* text,
                      std::unique_ptr<TPrubehTextu> prubeh = {});
    bool Naplneno() const { return m_naplneno >= m_text.size(); }
    // The same lyrics with other times: the line radek stamped or its stamp taken back, or (-1) every
    // line shifted. The timed view shows the change at once, where it stands; untimed lyrics that got
    // their first stamp move to it.
    void ZmenitCasovani(const TCasovanyText& text, int radek);
    // Where lyrics that are not the song's lyrics file came from ("Text uložený ve skladbě (ID3v2 USLT)"):
    // the tool tip of their first line, in the text box and the timed view. Empty for none.
    void NastavitPuvod(const QString& popis);
    void NastavitVzhled(const TVzhledTextu& vzhled);
    const TVzhledTextu& Vzhled() const { return m_vzhled; }
    // Full screen, where untimed lyrics may flow into two columns.
    void NastavitCelouObrazovku(bool zapnuta);

    // A page, a line, the top or the bottom of whichever view shows the lyrics.
    void Posunout(TPosun posun);
    // After a jump of the position (a replay, a seek, a pause): the timed view shows the new place at once.
    void Obnovit();
    // The song's tempo against the clock (0.8 at 80 %), for the timed view.
    void NastavitRychlost(double rychlost);
    // A note over the lyrics, for DobaPosunu: the shift of the timing ("Posun časování: +0,3 s"), or
    // that no line is left to stamp.
    void UkazatPosun(const QString& text);
    void SkrytPosun();

    // The largest lyrics size at which the longest line of the lyrics fits the area's width and
    // RadkuNaObrazovce lines fit its height (VelikostPodleObrazovky), in the present look's font.
    int VelikostPodleObrazovky() const;

    // Which view shows the lyrics.
    bool Casovany() const;
    bool DvaSloupce() const;
    TZobrazeniTextu* Zobrazeni() const { return m_zobrazeni; }
    TDvaSloupce* Sloupce() const { return m_sloupce; }

protected:
    bool eventFilter(QObject* objekt, QEvent* udalost) override;

private:
    void Rozhodnout();
    void UmistitPosun();
    void Doplnit(quint64 plneni);
    // The first line shown by the view (the text box's viewport or the timed view), in its coordinates.
    QRect PrvniRadek(const QObject* pohled) const;

    QStackedWidget& m_stoh;
    QPlainTextEdit& m_memo;
    TZobrazeniTextu* m_zobrazeni; // pages of the stack
    TDvaSloupce* m_sloupce;
    QLabel* m_posun; // a child of the stack, over the pages
    QTimer* m_skrytiPosunu;
    TVzhledTextu m_vzhled;
    bool m_casovany = false;
    bool m_celaObrazovka = false;
    QString m_puvod;
    QString m_text;           // what the text box shows, once it holds it all
    qsizetype m_naplneno = 0; // how much of it it holds
    quint64 m_plneni = 0;     // the latest text; the pieces of an older one are dropped
};
