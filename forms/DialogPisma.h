#pragma once

#include "settings/Nastaveni.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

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
    QComboBox* m_barva;
    QComboBox* m_skript;
    QPushButton* m_tlacitkoPozadi;
    qint32 m_pozadi;
    QLabel* m_ukazka;
};
