/*
 * Shows the setlist as an editable list and keeps its selection and the program's current entry in
 * step. Keys and edits go to TProgram or out as signals, and the program's change signal rebuilds
 * the whole list. While it is being rebuilt, m_plnim cuts both directions of the selection link,
 * so that filling the list never moves the program's current entry. The program is held by
 * reference and has to outlive the panel.
 */
#include "forms/PanelProgramu.h"

#include "program/Program.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

// Runs modally and writes to volby only after OK, so a cancelled dialog leaves it untouched.
bool UpravitVolbyProgramu(TVolbyProgramu& volby, QWidget* rodic) {
    QDialog dialog(rodic);
    dialog.setObjectName(QStringLiteral("VolbyProgramu"));
    dialog.setWindowTitle(QStringLiteral("Volby programu"));
    auto* pokracovat = new QSpinBox(&dialog);
    pokracovat->setObjectName(QStringLiteral("Ed_PokracovatPo"));
    pokracovat->setRange(0, 3600);
    pokracovat->setSuffix(QStringLiteral(" s"));
    // Shown in place of the range's minimum, so 0 reads as waiting for a key. The range also
    // clamps what comes in: a stored 5000 opens as 3600, and OK would write 3600.
    pokracovat->setSpecialValueText(QStringLiteral("čekat na klávesu"));
    pokracovat->setValue(volby.PokracovatPo);
    auto* zaSebou = new QCheckBox(QStringLiteral("&Hrát skladby za sebou bez zastavení"), &dialog);
    zaSebou->setObjectName(QStringLiteral("ChBox_Prubezne"));
    zaSebou->setChecked(volby.Prubezne);
    auto* tlacitka = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    tlacitka->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    tlacitka->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Storno"));
    QObject::connect(tlacitka, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(tlacitka, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* rozvrzeni = new QFormLayout(&dialog);
    rozvrzeni->addRow(QStringLiteral("&Další skladba začne sama po:"), pokracovat);
    rozvrzeni->addRow(zaSebou);
    rozvrzeni->addRow(tlacitka);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    volby.PokracovatPo = pokracovat->value();
    volby.Prubezne = zaSebou->isChecked();
    return true;
}

TPanelProgramu::TPanelProgramu(TProgram& program, std::function<QString()> slozkaMP3, QWidget* rodic)
    : QWidget(rodic), m_program(program), m_slozkaMP3(std::move(slozkaMP3)), m_nazev(new QLineEdit(this)),
      m_seznam(new QListWidget(this)) {
    setObjectName(QStringLiteral("PanelProgramu"));
    m_nazev->setObjectName(QStringLiteral("Ed_NazevProgramu"));
    m_seznam->setObjectName(QStringLiteral("LB_Program"));
    auto* popisek = new QLabel(QStringLiteral("Pro&gram:"), this);
    // The label's Alt+G shortcut moves the focus to the name field only through this buddy.
    popisek->setBuddy(m_nazev);
    auto* hlavicka = new QHBoxLayout;
    hlavicka->setContentsMargins(8, 4, 8, 4);
    hlavicka->addWidget(popisek);
    hlavicka->addWidget(m_nazev, 1);
    auto* rozvrzeni = new QVBoxLayout(this);
    rozvrzeni->setContentsMargins(0, 0, 0, 0);
    rozvrzeni->setSpacing(0);
    rozvrzeni->addLayout(hlavicka);
    rozvrzeni->addWidget(m_seznam, 1);
    m_seznam->installEventFilter(this);

    connect(&m_program, &TProgram::Zmeneno, this, &TPanelProgramu::Obnovit);
    // The two selection links end by themselves: a row chosen here sets the program's entry, and
    // the signal that comes back finds the row already current. An index the list does not have
    // yet is skipped.
    connect(&m_program, &TProgram::AktualniZmenen, this, [this](int aktualni) {
        if (!m_plnim && aktualni != m_seznam->currentRow() && aktualni < m_seznam->count())
            VybratRadek(aktualni);
    });
    connect(m_seznam, &QListWidget::currentRowChanged, this, [this](int radek) {
        if (!m_plnim && radek >= 0)
            m_program.NastavitAktualni(radek);
    });
    // Enter never gets here from the list, because eventFilter consumes it first; otherwise one
    // press would ask for playing twice.
    connect(m_seznam, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* polozka) { emit Prehrat(m_seznam->row(polozka)); });
    // editingFinished also comes when the field merely loses the focus, so an unchanged name is
    // not announced.
    connect(m_nazev, &QLineEdit::editingFinished, this, [this] {
        if (m_nazev->text() != m_program.Nazev())
            emit Prejmenovat(m_nazev->text());
    });
    // Already calls slozkaMP3, which must therefore work while the panel is being constructed.
    Obnovit();
}

void TPanelProgramu::Obnovit() {
    m_plnim = true;
    // A name still being typed is not overwritten by a change elsewhere in the setlist.
    if (!m_nazev->hasFocus())
        m_nazev->setText(m_program.Nazev());
    m_seznam->clear();
    const QString slozka = m_slozkaMP3();
    for (int i = 0; i < m_program.Pocet(); ++i) {
        const TPolozkaProgramu& polozka = m_program.Polozka(i);
        const TZarazeni zarazeni = ZaraditPolozku(polozka, slozka);
        // The name falls back from the song found in the folder to the entry's title, then to its
        // location, so that an entry which is no song can still be recognised.
        QString nazev = zarazeni.Skladba.isEmpty() ? polozka.Titulek : zarazeni.Skladba;
        if (nazev.isEmpty())
            nazev = polozka.Umisteni;
        auto* radek = new QListWidgetItem(QStringLiteral("%1. %2").arg(i + 1).arg(nazev), m_seznam);
        // A reason marks the entry as unplayable here: the third one reads "3. name (reason)", and
        // its tooltip adds the location.
        if (!zarazeni.Duvod.isEmpty()) {
            radek->setText(radek->text() + QStringLiteral(" (%1)").arg(zarazeni.Duvod));
            QFont pismo = radek->font();
            pismo.setStrikeOut(true);
            radek->setFont(pismo);
            radek->setForeground(palette().color(QPalette::Disabled, QPalette::Text));
            radek->setToolTip(QStringLiteral("%1: %2").arg(polozka.Umisteni, zarazeni.Duvod));
        }
    }
    // clear() dropped the selection, so it is put back from the program while m_plnim is still
    // set.
    if (m_program.Pocet() > 0)
        m_seznam->setCurrentRow(m_program.Aktualni());
    m_plnim = false;
}

bool TPanelProgramu::MaFokus() const {
    return m_seznam->hasFocus();
}

void TPanelProgramu::Zamerit() {
    m_seznam->setFocus();
}

int TPanelProgramu::Vybrana() const {
    return m_seznam->currentRow();
}

// Rows outside the list are ignored, so callers may step past either end: with three rows, a step
// from row 2 asks for 3 and nothing moves. In an empty list the current row is -1, and the step to
// 0 is refused too.
void TPanelProgramu::VybratRadek(int radek) {
    if (radek >= 0 && radek < m_seznam->count())
        m_seznam->setCurrentRow(radek);
}

// Sees the list's keys before the list does. Returning true keeps a key from it, so Page Down
// moves by one entry instead of by a page.
bool TPanelProgramu::eventFilter(QObject* objekt, QEvent* udalost) {
    if (objekt != m_seznam || udalost->type() != QEvent::KeyPress)
        return QWidget::eventFilter(objekt, udalost);
    const auto* klavesa = static_cast<QKeyEvent*>(udalost);
    const int radek = m_seznam->currentRow();
    const bool ctrl = klavesa->modifiers() & Qt::ControlModifier;
    switch (klavesa->key()) {
    case Qt::Key_Delete:
        m_program.Odebrat(radek);
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        // Without Ctrl the arrows fall through to the list's own movement, which reaches the
        // program through currentRowChanged.
        if (!ctrl)
            break;
        m_program.Posunout(radek, klavesa->key() == Qt::Key_Up ? -1 : 1);
        return true;
    case Qt::Key_PageDown:
    case Qt::Key_Right:
        VybratRadek(radek + 1);
        return true;
    case Qt::Key_PageUp:
    case Qt::Key_Left:
        VybratRadek(radek - 1);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (radek >= 0)
            emit Prehrat(radek);
        return true;
    default:
        break;
    }
    return QWidget::eventFilter(objekt, udalost);
}
