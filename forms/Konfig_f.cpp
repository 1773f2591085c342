#include "forms/Konfig_f.h"

#include "common/Soubory.h"
#include "okna/Chranit.h"
#include "okna/Vzhled.h"
#include "settings/IniSoubor.h"
#include "ui_Konfig_f.h"

TKonfig::TKonfig(TINI& ini, QString souborNastaveni, TVyberSlozky vyberSlozky, QWidget* rodic)
    : QDialog(rodic), ui(std::make_unique<Ui::TKonfig>()), m_ini(ini),
      m_souborNastaveni(std::move(souborNastaveni)), m_vyberSlozky(std::move(vyberSlozky)) {
    ui->setupUi(this);
    setFont(Tahoma(11));
    VzhledOkna(this);
    setFixedSize(645, 227);
    DialogovyRamecek(this);
    // Where Tahoma is missing a wider face stands in: the caption must not be cut.
    QCheckBox* zavrit = ui->ChBox_PoPrehraniZavritFRM;
    zavrit->resize(std::max(zavrit->width(), zavrit->sizeHint().width()), zavrit->height());

    PripojitChranene(ui->Tl_ZdrojMP3, &QPushButton::clicked, this, &TKonfig::Tl_ZdrojMP3Click);
    PripojitChranene(ui->Tl_ZdrojTXT, &QPushButton::clicked, this, &TKonfig::Tl_ZdrojTXTClick);
    PripojitChranene(ui->ChBox_PoPrehraniZavritFRM, &QCheckBox::clicked, this,
                     &TKonfig::ChBox_MaximalizovatFRMClick);
    PripojitChranene(ui->Tl_Ok, &QPushButton::clicked, this, &TKonfig::Tl_OkClick);
    PripojitChranene(ui->Tl_Storno, &QPushButton::clicked, this, &TKonfig::Tl_StornoClick);

    FormCreate();
}

TKonfig::~TKonfig() = default;

void TKonfig::FormCreate() {
    ui->Ed_ZdrojMP3->setText(m_ini.ZdrojMP3);
    ui->Ed_ZdrojTXT->setText(m_ini.ZdrojTXT);
    ui->ChBox_PoPrehraniZavritFRM->setChecked(m_ini.PoPrehraniZavritFRM);
    // Last, so that nothing above can leave OK enabled: the dialog always opens with OK disabled.
    ui->Tl_Ok->setEnabled(false);
}

// The picker starts at the saved folder (not at the edit box's text), when that folder still exists.
void TKonfig::VybratSlozku(const QString& ulozena, QLineEdit* pole) {
    const QString pocatek = SlozkaExistuje(ulozena) ? ulozena : QString();
    const QString vybrana = m_vyberSlozky(this, QStringLiteral("Výběr existujícího adresáře ..."), pocatek);
    if (vybrana.isEmpty())
        return;
    pole->setText(SOddelovacem(vybrana));
    ui->Tl_Ok->setEnabled(true);
}

void TKonfig::Tl_ZdrojMP3Click() {
    VybratSlozku(m_ini.ZdrojMP3, ui->Ed_ZdrojMP3);
}

void TKonfig::Tl_ZdrojTXTClick() {
    VybratSlozku(m_ini.ZdrojTXT, ui->Ed_ZdrojTXT);
}

void TKonfig::ChBox_MaximalizovatFRMClick() {
    ui->Tl_Ok->setEnabled(true);
}

// The record takes the new values first; a save that fails leaves them in effect and the dialog open.
void TKonfig::Tl_OkClick() {
    m_ini.ZdrojMP3 = ui->Ed_ZdrojMP3->text();
    m_ini.ZdrojTXT = ui->Ed_ZdrojTXT->text();
    m_ini.PoPrehraniZavritFRM = ui->ChBox_PoPrehraniZavritFRM->isChecked();
    TIniSoubor soubor(m_souborNastaveni);
    UlozitINI(soubor, m_ini);
    accept();
}

void TKonfig::Tl_StornoClick() {
    reject();
}
