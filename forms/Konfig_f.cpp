#include "forms/Konfig_f.h"

#include "common/Soubory.h"
#include "okna/Chranit.h"
#include "okna/Vzhled.h"
#include "settings/IniSoubor.h"
#include "ui_Konfig_f.h"

#include <QComboBox>

namespace {

// Where an entry of the output list keeps the output's description (its text may say more).
constexpr int PopisVystupu = Qt::UserRole + 1;

} // namespace

TKonfig::TKonfig(TINI& ini, QString souborNastaveni, TVyberSlozky vyberSlozky, QWidget* rodic,
                 TSeznamVystupu vystupy)
    : QDialog(rodic), ui(std::make_unique<Ui::TKonfig>()), m_ini(ini),
      m_souborNastaveni(std::move(souborNastaveni)), m_vyberSlozky(std::move(vyberSlozky)),
      m_vystupy(std::move(vystupy)) {
    ui->setupUi(this);
    setFont(Tahoma(11));
    VzhledOkna(this);
    setFixedSize(645, 227);
    DialogovyRamecek(this);
    // Where Tahoma is missing a wider face stands in: the caption must not be cut.
    for (QCheckBox* volba : {ui->ChBox_PoPrehraniZavritFRM, ui->ChBox_NaCelouObrazovku})
        volba->resize(std::max(volba->width(), volba->sizeHint().width()), volba->height());

    PripojitChranene(ui->Tl_ZdrojMP3, &QPushButton::clicked, this, &TKonfig::Tl_ZdrojMP3Click);
    PripojitChranene(ui->Tl_ZdrojTXT, &QPushButton::clicked, this, &TKonfig::Tl_ZdrojTXTClick);
    PripojitChranene(ui->ChBox_PoPrehraniZavritFRM, &QCheckBox::clicked, this,
                     &TKonfig::ChBox_MaximalizovatFRMClick);
    PripojitChranene(ui->ChBox_NaCelouObrazovku, &QCheckBox::clicked, this,
                     &TKonfig::ChBox_MaximalizovatFRMClick);
    connect(ui->ChBox_VyrovnatHlasitost, &QCheckBox::clicked, this, [this] { ui->Tl_Ok->setEnabled(true); });
    connect(ui->ChBox_JineFormaty, &QCheckBox::clicked, this, [this] { ui->Tl_Ok->setEnabled(true); });
    connect(ui->Cb_ZvukovyVystup, &QComboBox::activated, this, [this] { ui->Tl_Ok->setEnabled(true); });
    PripojitChranene(ui->Tl_Ok, &QPushButton::clicked, this, &TKonfig::Tl_OkClick);
    PripojitChranene(ui->Tl_Storno, &QPushButton::clicked, this, &TKonfig::Tl_StornoClick);

    FormCreate();
}

TKonfig::~TKonfig() = default;

void TKonfig::FormCreate() {
    ui->Ed_ZdrojMP3->setText(m_ini.ZdrojMP3);
    ui->Ed_ZdrojTXT->setText(m_ini.ZdrojTXT);
    ui->ChBox_PoPrehraniZavritFRM->setChecked(m_ini.PoPrehraniZavritFRM);
    ui->ChBox_NaCelouObrazovku->setChecked(m_ini.NaCelouObrazovku);
    QComboBox* vystup = ui->Cb_ZvukovyVystup;
    vystup->addItem(QStringLiteral("Výchozí zařízení systému"), QString());
    const auto pridat = [vystup](const QString& text, const QString& nazev, const QString& popis) {
        vystup->addItem(text, nazev);
        vystup->setItemData(vystup->count() - 1, popis, PopisVystupu);
    };
    for (const TZvukoveZarizeni& zarizeni : m_vystupy())
        pridat(zarizeni.Popis, zarizeni.Nazev, zarizeni.Popis);
    const TVystupZvuku ulozeny = NacistVystupZvuku(TIniSoubor(m_souborNastaveni));
    if (!ulozeny.Nazev.isEmpty() && vystup->findData(ulozeny.Nazev) < 0) {
        const QString popis = ulozeny.Popis.isEmpty() ? ulozeny.Nazev : ulozeny.Popis;
        pridat(QStringLiteral("%1 (nepřipojeno)").arg(popis), ulozeny.Nazev, ulozeny.Popis);
    }
    vystup->setCurrentIndex(std::max(0, vystup->findData(ulozeny.Nazev)));
    ui->ChBox_VyrovnatHlasitost->setChecked(NacistVyrovnani(TIniSoubor(m_souborNastaveni)));
    ui->ChBox_JineFormaty->setChecked(NacistJineFormaty(TIniSoubor(m_souborNastaveni)));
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
    m_ini.NaCelouObrazovku = ui->ChBox_NaCelouObrazovku->isChecked();
    TIniSoubor soubor(m_souborNastaveni);
    UlozitINI(soubor, m_ini);
    // Only a change of the output is written: a file without it means the default.
    const QComboBox* vystup = ui->Cb_ZvukovyVystup;
    if (vystup->currentData().toString() != NacistVystupZvuku(soubor).Nazev)
        UlozitVystupZvuku(soubor,
                          {vystup->currentData().toString(), vystup->currentData(PopisVystupu).toString()});
    // Likewise the loudness: a file without it evens out.
    if (ui->ChBox_VyrovnatHlasitost->isChecked() != NacistVyrovnani(soubor))
        UlozitVyrovnani(soubor, ui->ChBox_VyrovnatHlasitost->isChecked());
    if (ui->ChBox_JineFormaty->isChecked() != NacistJineFormaty(soubor))
        UlozitJineFormaty(soubor, ui->ChBox_JineFormaty->isChecked());
    accept();
}

void TKonfig::Tl_StornoClick() {
    reject();
}
