#pragma once

#include "okna/PismoTextu.h"

#include <QFont>
#include <QFrame>
#include <QObject>
#include <QPalette>
#include <QRect>

#include <vector>

class QLabel;
class QProgressBar;

// The player's panel above the lyrics; its widgets are placed by hand, not by a layout.
struct TPanelPrehravace {
    QWidget* Panel = nullptr;
    QWidget* Stop = nullptr;
    QWidget* Zvetsit = nullptr;
    QWidget* Zmensit = nullptr;
    QLabel* Cas = nullptr;
    QLabel* Delka = nullptr;
    QProgressBar* Lista = nullptr;
    // What the key and tempo are, when they are not the original (NastavitLadeni).
    QLabel* Ladeni = nullptr;
    // Buttons for the mouse that only the strip shows, left of the font buttons.
    std::vector<QWidget*> TlacitkaPasu;
    // Buttons for the mouse that the window shows where it placed them, and the strip left of its own.
    std::vector<QWidget*> Tlacitka;
};

// Full screen for the stage. The window loses its title bar and the lyrics fill the screen; the panel
// shrinks to a slim strip of one row (Stop, the time, the length, the bar, the key and tempo with their
// buttons, the font buttons) in the
// lyrics' own colours, so that it reads on a dark stage background and does not glare. The time and the
// length are drawn in a size that follows the lyrics (VyskaCasu), so they stay legible from a distance
// when the lyrics are made bigger. Leaving full screen puts every widget back as it was.
class TCeloobrazovka : public QObject {
    Q_OBJECT

public:
    // text: the text box, whose frame goes in full screen; vzhled: the lyrics' look, which the strip
    // follows (NastavitVzhled, also when the font steps).
    TCeloobrazovka(QWidget* okno, const TPanelPrehravace& panel, QFrame* text, const TVzhledTextu& vzhled);
    ~TCeloobrazovka() override;

    void Prepnout();
    bool JeZapnuta() const { return m_zapnuta; }
    void NastavitVzhled(const TVzhledTextu& vzhled);
    // Places the panel's widgets again for the present mode and for what is shown: with the length
    // hidden, the time takes the room up to the end of the bar.
    void Rozmistit();

    // Full screen has no caption to say that the song is paused: the strip says it then, after the
    // length, as "pozastaveno".
    void NastavitPozastaveno(bool pozastaveno);
    // What the key and tempo label says (empty for the original), and its short form, which the strip
    // takes when the whole one would leave the bar too little room.
    void NastavitLadeni(const QString& text, const QString& kratce);

    // The pixel height of the time and the length in full screen, for lyrics in this font: three
    // quarters of the lyrics' height, never smaller than the panel's own.
    static int VyskaCasu(const QFont& text);

Q_SIGNALS:
    void Prepnuto(bool celaObrazovka);

protected:
    bool eventFilter(QObject* objekt, QEvent* udalost) override;

private:
    struct TPuvodni {
        QWidget* Prvek;
        QRect Misto;
        QFont Pismo;
        QPalette Paleta;
        bool VlastniPismo;
        bool VlastniPaleta;
    };

    void RozmistitBezne();
    void RozmistitPas();
    void Obarvit();

    QWidget* m_okno;
    TPanelPrehravace m_panel;
    QFrame* m_text;
    TVzhledTextu m_vzhled;
    std::vector<TPuvodni> m_puvodni;
    int m_nejmensiVyska;
    int m_nejvetsiVyska;
    bool m_vyplnenyPanel;
    QFrame::Shape m_ramecekTextu = QFrame::NoFrame;
    QLabel* m_pozastaveno; // the strip's; a child of the panel
    bool m_jePozastaveno = false;
    QString m_ladeni;
    QString m_ladeniKratce;
    bool m_zapnuta = false;
    bool m_rozmistuji = false;
};
