#pragma once

#include "media/ZvukovyVystup.h"
#include "okna/VyberSlozky.h"
#include "settings/Nastaveni.h"

#include <QDialog>

#include <functional>
#include <memory>

namespace Ui {
class TKonfig;
}

// The settings dialog: the two folders, chosen with the folder picker, the close-after-playback option,
// the even loudness and the sound output. OK stores them in the main window's record and saves them to the
// settings file at once. The outputs offered are the sound server's (vystupy), after the desktop's default; a
// stored output that is not there now is offered too, so that OK never drops it unasked.
class TKonfig : public QDialog {
    Q_OBJECT

public:
    using TSeznamVystupu = std::function<QList<TZvukoveZarizeni>()>;
    TKonfig(TINI& ini, QString souborNastaveni, TVyberSlozky vyberSlozky, QWidget* rodic,
            TSeznamVystupu vystupy = SeznamVystupu);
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
    TSeznamVystupu m_vystupy;
};
