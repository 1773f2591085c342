#pragma once

#include "settings/Nastaveni.h"

#include <QDialog>
#include <QLabel>

class QCheckBox;
class QComboBox;
class QScrollArea;
class QPushButton;
class QSpinBox;

// The font dialog's sample: the sentence wrapped at the widget's width and centred, with room for the whole
// ink of every glyph (the marks above capitals, descenders, the overhang of italics) at any size: the
// widget is as tall as the text needs at its width, and no narrower than its widest word.
class TUkazkaPisma : public QLabel {
    Q_OBJECT

public:
    TUkazkaPisma(const QString& text, QWidget* rodic);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int sirka) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* udalost) override;

private:
    struct TRozvrzeni;
    TRozvrzeni Rozvrhnout(qreal sirka) const;
    int Okraj() const;
};

// The lyrics font dialog: face, size, bold, italic, underline, strike-out, colour, character set and
// the background of the lyrics, with a live preview. Values the user leaves alone come back exactly as they
// were given, a character set or a colour code that the lists do not know included.
class TDialogPisma : public QDialog {
    Q_OBJECT

public:
    TDialogPisma(const TPismo& pismo, QWidget* rodic);

    TPismo Pismo() const;

private:
    void NaplnitBarvy(qint32 kod);
    void NaplnitSkripty(int skript);
    void VybratJinouBarvu();
    void VybratPozadi();
    void ObnovitUkazku();

    QComboBox* m_jmeno;
    QSpinBox* m_velikost;
    QCheckBox* m_tucne;
    QCheckBox* m_kurziva;
    QCheckBox* m_podtrzene;
    QCheckBox* m_preskrtnute;
    QCheckBox* m_podleObrazovky;
    QComboBox* m_barva;
    QComboBox* m_skript;
    QPushButton* m_tlacitkoPozadi;
    qint32 m_pozadi;
    TUkazkaPisma* m_ukazka;
    QScrollArea* m_posuvnik;
};
