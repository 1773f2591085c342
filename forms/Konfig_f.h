#pragma once

#include "okna/VyberSlozky.h"
#include "settings/Nastaveni.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TKonfig;
}

// The settings dialog: the two folders, chosen with the folder picker, and the close-after-playback
// option. OK stores them in the main window's record and saves them to the settings file at once.
class TKonfig : public QDialog {
    Q_OBJECT

public:
    TKonfig(TINI& ini, QString souborNastaveni, TVyberSlozky vyberSlozky, QWidget* rodic);
    ~TKonfig() override;

private:
    void FormCreate();
    void VybratSlozku(const QString& ulozena, class QLineEdit* pole);
    void Tl_ZdrojMP3Click();
    void Tl_ZdrojTXTClick();
    void ChBox_MaximalizovatFRMClick();
    void Tl_OkClick();
    void Tl_StornoClick();

    std::unique_ptr<Ui::TKonfig> ui;
    TINI& m_ini;
    QString m_souborNastaveni;
    TVyberSlozky m_vyberSlozky;
};
