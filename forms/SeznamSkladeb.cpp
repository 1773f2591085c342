#include "forms/SeznamSkladeb.h"

#include "common/CeskeRazeni.h"
#include "common/Skladby.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

// Draws a row as the style does, its name narrowed by the song's note, and the note at its right end
// in the row's text colour, dimmed.
class TKreslicSkladby : public QStyledItemDelegate {
public:
    explicit TKreslicSkladby(TStromSkladeb* strom) : QStyledItemDelegate(strom), m_strom(strom) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& volby,
               const QModelIndex& index) const override {
        const QString poznamka = m_strom->Poznamka(index);
        if (poznamka.isEmpty()) {
            QStyledItemDelegate::paint(painter, volby, index);
            return;
        }
        QStyleOptionViewItem o(volby);
        initStyleOption(&o, index);
        const int okraj = o.fontMetrics.horizontalAdvance(u' ') * 2;
        const int sirka = o.fontMetrics.horizontalAdvance(poznamka) + okraj;
        QStyle* styl = o.widget ? o.widget->style() : QApplication::style();
        // The row's background, selection and focus over its whole width; the name left of the note.
        QStyleOptionViewItem pozadi(o);
        pozadi.text.clear();
        styl->drawControl(QStyle::CE_ItemViewItem, &pozadi, painter, o.widget);
        QStyleOptionViewItem jmeno(o);
        jmeno.rect.setRight(o.rect.right() - sirka);
        jmeno.state &= ~QStyle::State_HasFocus;
        jmeno.backgroundBrush = Qt::NoBrush;
        jmeno.showDecorationSelected = false;
        jmeno.state &= ~QStyle::State_Selected;
        jmeno.palette.setColor(
            QPalette::Text,
            o.palette.color(o.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        styl->drawControl(QStyle::CE_ItemViewItem, &jmeno, painter, o.widget);
        QColor barva = jmeno.palette.color(QPalette::Text);
        barva.setAlphaF(0.7f);
        painter->save();
        painter->setFont(o.font);
        painter->setPen(barva);
        painter->drawText(o.rect.adjusted(0, 0, -okraj / 2, 0), Qt::AlignRight | Qt::AlignVCenter, poznamka);
        painter->restore();
    }

private:
    TStromSkladeb* m_strom;
};

} // namespace

void TModelSkladeb::Nastavit(QStringList jmena) {
    beginResetModel();
    m_jmena = std::move(jmena);
    Prevest();
    endResetModel();
}

void TModelSkladeb::Prevest() {
    m_hledani.clear();
    m_zacatky.assign(1, 0);
    m_zacatky.reserve(size_t(m_jmena.size()) + 1);
    qsizetype delka = 0;
    for (const QString& jmeno : std::as_const(m_jmena))
        delka += jmeno.size();
    m_hledani.reserve(delka);
    for (const QString& jmeno : std::as_const(m_jmena)) {
        PridatTextProHledani(jmeno, m_hledani);
        m_zacatky.push_back(m_hledani.size());
    }
}

int TModelSkladeb::rowCount(const QModelIndex& rodic) const {
    return rodic.isValid() ? 0 : int(m_jmena.size());
}

QVariant TModelSkladeb::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_jmena.size() ||
        (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return m_jmena[index.row()];
}

// The editor is still closing here: the song is renamed once it is gone, so that a message about the
// rename cannot make the editor commit a second time.
bool TModelSkladeb::setData(const QModelIndex& index, const QVariant& hodnota, int role) {
    if (!index.isValid() || index.row() >= m_jmena.size() || role != Qt::EditRole)
        return false;
    Q_EMIT PrejmenovaniPozadovano(QPersistentModelIndex(index), hodnota.toString());
    return false;
}

// The row moves to where its new name stands in Czech order among the others, which keep it.
int TModelSkladeb::Prejmenovat(int radek, const QString& jmeno) {
    m_jmena[radek] = jmeno;
    const QString klic = KlicCeskehoRazeni(jmeno);
    const auto pred = [&](int ostatni) {
        const QString& jine = m_jmena[ostatni < radek ? ostatni : ostatni + 1];
        if (const int rozdil = KlicCeskehoRazeni(jine).compare(klic))
            return rozdil < 0;
        return jine < jmeno;
    };
    // How many of the others come before it: they are in order, so halving finds it.
    int od = 0, do_ = int(m_jmena.size()) - 1;
    while (od < do_) {
        const int stred = od + (do_ - od) / 2;
        if (pred(stred))
            od = stred + 1;
        else
            do_ = stred;
    }
    const int cil = od;
    // Rare enough to make the filter's texts anew, and the rows when the name moves.
    if (cil != radek) {
        beginResetModel();
        m_jmena.move(radek, cil);
        Prevest();
        endResetModel();
        return cil;
    }
    Prevest();
    const QModelIndex zde = index(cil);
    Q_EMIT dataChanged(zde, zde, {Qt::DisplayRole, Qt::EditRole});
    return cil;
}

Qt::ItemFlags TModelSkladeb::flags(const QModelIndex& index) const {
    return index.isValid() ? PriznakyRadku : Qt::NoItemFlags;
}

namespace {

// Whether every name that contains all the new words also contains all the old ones, so that the new
// filter can look only at what the old one showed.
bool Zuzuje(const QStringList& stara, const QStringList& nova) {
    return std::all_of(stara.begin(), stara.end(), [&](const QString& stare) {
        return std::any_of(nova.begin(), nova.end(),
                           [&](const QString& nove) { return nove.contains(stare); });
    });
}

} // namespace

TFiltrSkladeb::TFiltrSkladeb(TModelSkladeb* zdroj, QObject* rodic)
    : QAbstractProxyModel(rodic), m_zdroj(zdroj) {
    setSourceModel(zdroj);
    connect(zdroj, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
    connect(zdroj, &QAbstractItemModel::modelReset, this, [this] {
        Zapomenout();
        m_radky = Vybrat(m_slova);
        Zapamatovat(m_slova, m_radky);
        endResetModel();
    });
    connect(zdroj, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& od, const QModelIndex& po, const QList<int>& role) {
                // A renamed row may match other filters now.
                Zapomenout();
                for (int radek = od.row(); radek <= po.row(); ++radek)
                    if (const QModelIndex zde = mapFromSource(m_zdroj->index(radek)); zde.isValid())
                        Q_EMIT dataChanged(zde, zde, role);
            });
    m_radky = Vybrat(m_slova);
    Zapamatovat(m_slova, m_radky);
}

bool TFiltrSkladeb::NastavitFiltr(const QString& filtr) {
    QStringList slova = SlovaHledani(filtr);
    TRadky radky = Vybrat(slova);
    Zapamatovat(slova, radky);
    m_filtr = filtr;
    m_slova = std::move(slova);
    // The same rows: a reset would only make the views lay out every row again.
    if (radky == m_radky || *radky == *m_radky) {
        m_radky = std::move(radky);
        return false;
    }
    beginResetModel();
    m_radky = std::move(radky);
    endResetModel();
    return true;
}

// A result kept for the same words, else the rows of the smallest kept result that the words narrow
// (all the source's rows without one) that contain the words; a word of that result's own is in each of
// its rows already.
TFiltrSkladeb::TRadky TFiltrSkladeb::Vybrat(const QStringList& slova) const {
    for (auto it = m_nedavne.rbegin(); it != m_nedavne.rend(); ++it)
        if (it->slova == slova)
            return it->radky;
    const TVysledek* zaklad = nullptr;
    for (const TVysledek& vysledek : m_nedavne)
        if (Zuzuje(vysledek.slova, slova) && (!zaklad || vysledek.radky->size() < zaklad->radky->size()))
            zaklad = &vysledek;
    QStringList hledana = slova;
    if (zaklad)
        hledana.removeIf([&](const QString& slovo) { return zaklad->slova.contains(slovo); });
    auto radky = std::make_shared<std::vector<int>>();
    const auto zkusit = [&](int radek) {
        if (ObsahujeSlova(m_zdroj->ProHledani(radek), hledana))
            radky->push_back(radek);
    };
    if (zaklad) {
        if (hledana.isEmpty())
            return zaklad->radky;
        radky->reserve(zaklad->radky->size());
        for (const int radek : *zaklad->radky)
            zkusit(radek);
        if (radky->size() == zaklad->radky->size())
            return zaklad->radky;
    } else {
        const int pocet = m_zdroj->rowCount();
        radky->reserve(size_t(pocet));
        for (int radek = 0; radek < pocet; ++radek)
            zkusit(radek);
    }
    // A few matches of many rows keep only what they use.
    if (radky->size() < radky->capacity() / 2)
        radky->shrink_to_fit();
    return radky;
}

void TFiltrSkladeb::Zapamatovat(const QStringList& slova, const TRadky& radky) {
    // Enough for the letters of a few words typed and taken back.
    constexpr size_t Nejvic = 12;
    std::erase_if(m_nedavne, [&](const TVysledek& vysledek) { return vysledek.slova == slova; });
    m_nedavne.push_back({slova, radky});
    if (m_nedavne.size() > Nejvic)
        m_nedavne.erase(m_nedavne.begin());
}

void TFiltrSkladeb::Zapomenout() {
    m_nedavne.clear();
}

QModelIndex TFiltrSkladeb::index(int radek, int sloupec, const QModelIndex& rodic) const {
    if (rodic.isValid() || sloupec != 0 || radek < 0 || size_t(radek) >= Radky().size())
        return {};
    return createIndex(radek, sloupec);
}

QModelIndex TFiltrSkladeb::parent(const QModelIndex&) const {
    return {};
}

int TFiltrSkladeb::rowCount(const QModelIndex& rodic) const {
    return rodic.isValid() ? 0 : int(Radky().size());
}

int TFiltrSkladeb::columnCount(const QModelIndex& rodic) const {
    return rodic.isValid() ? 0 : 1;
}

QModelIndex TFiltrSkladeb::mapToSource(const QModelIndex& index) const {
    if (!index.isValid() || index.model() != this || size_t(index.row()) >= Radky().size())
        return {};
    return m_zdroj->index(Radky()[size_t(index.row())]);
}

QModelIndex TFiltrSkladeb::mapFromSource(const QModelIndex& zdroj) const {
    if (!zdroj.isValid())
        return {};
    const std::vector<int>& radky = Radky();
    const auto misto = std::lower_bound(radky.begin(), radky.end(), zdroj.row());
    if (misto == radky.end() || *misto != zdroj.row())
        return {};
    return createIndex(int(misto - radky.begin()), 0);
}

// Without the way through the source: the tree asks every row for its flags whenever it lays them out.
Qt::ItemFlags TFiltrSkladeb::flags(const QModelIndex& index) const {
    return index.isValid() ? TModelSkladeb::PriznakyRadku : Qt::NoItemFlags;
}

TPoleFiltru::TPoleFiltru(QWidget* seznam) : QLineEdit(seznam), m_seznam(seznam) {
    setObjectName(QStringLiteral("Ed_Filtr"));
    setToolTip(QStringLiteral("Zobrazit jen skladby, jejichž název obsahuje všechna napsaná slova"));
}

void TPoleFiltru::NastavitVarovani(bool varovani) {
    if (varovani == m_varovani)
        return;
    m_varovani = varovani;
    QPalette paleta = palette();
    paleta.setColor(QPalette::Base,
                    varovani ? QColor(0xFF, 0xC8, 0xC8) : m_seznam->palette().color(QPalette::Base));
    paleta.setColor(QPalette::Text, m_seznam->palette().color(QPalette::Text));
    setPalette(paleta);
}

void TPoleFiltru::keyPressEvent(QKeyEvent* udalost) {
    switch (udalost->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        QCoreApplication::sendEvent(m_seznam, udalost);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        udalost->accept();
        Q_EMIT Potvrzeno();
        return;
    case Qt::Key_Escape:
        udalost->accept();
        Q_EMIT Zruseno();
        return;
    default:
        QLineEdit::keyPressEvent(udalost);
    }
}

TStromSkladeb::TStromSkladeb(QWidget* rodic)
    : QTreeView(rodic), m_model(new TModelSkladeb(this)), m_filtr(new TFiltrSkladeb(m_model, this)),
      m_pole(new TPoleFiltru(this)) {
    setModel(m_filtr);
    setHeaderHidden(true);
    setUniformRowHeights(true);
    setRootIsDecorated(true);
    setIndentation(19);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // The slow second click is ours, so that a double-click can cancel it.
    setEditTriggers(QAbstractItemView::EditKeyPressed);
    m_pole->hide();
    m_pomalyKlik.setSingleShot(true);
    setItemDelegate(new TKreslicSkladby(this));

    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &TStromSkladeb::VyberZmenen);
    connect(m_pole, &QLineEdit::textEdited, this, &TStromSkladeb::Filtrovat);
    connect(m_pole, &TPoleFiltru::Potvrzeno, this, &TStromSkladeb::Potvrzeni);
    connect(m_pole, &TPoleFiltru::Zruseno, this, &TStromSkladeb::ZavritFiltr);
    connect(&m_pomalyKlik, &QTimer::timeout, this, &TStromSkladeb::PomalyKlik);
    connect(m_model, &TModelSkladeb::PrejmenovaniPozadovano, this, &TStromSkladeb::Prejmenovat,
            Qt::QueuedConnection);
}

void TStromSkladeb::NastavitPoznamku(TPoznamka poznamka) {
    m_poznamka = std::move(poznamka);
    viewport()->update();
}

QString TStromSkladeb::Poznamka(const QModelIndex& index) const {
    return m_poznamka && index.isValid() ? m_poznamka(index.data().toString()) : QString();
}

// A list filled anew meanwhile has no such row any more.
void TStromSkladeb::Prejmenovat(const QPersistentModelIndex& zdroj, const QString& nove) {
    if (!zdroj.isValid() || !m_prejmenovani)
        return;
    const QString stare = zdroj.data().toString();
    const QString jmeno = m_prejmenovani(stare, nove);
    if (jmeno.isEmpty() || jmeno == stare || !zdroj.isValid())
        return;
    const int radek = zdroj.row();
    const int novy = m_model->Prejmenovat(radek, jmeno);
    if (novy == radek) {
        Q_EMIT VyberZmenen();
        return;
    }
    // The list was made anew: the filter may no longer show the song.
    VybratZdrojovy(m_model->index(novy));
    m_pole->NastavitVarovani(!Filtr().isEmpty() && PocetZobrazenych() == 0);
    Q_EMIT ZobrazeneZmeneny();
}

void TStromSkladeb::NastavitSkladby(QStringList jmena, const QString& vybrat) {
    m_pomalyKlik.stop();
    const qsizetype misto = vybrat.isEmpty() ? -1 : jmena.indexOf(vybrat);
    m_model->Nastavit(std::move(jmena));
    VybratZdrojovy(misto >= 0 ? m_model->index(int(misto)) : QModelIndex());
    m_pole->NastavitVarovani(!Filtr().isEmpty() && PocetZobrazenych() == 0);
    Q_EMIT ZobrazeneZmeneny();
}

// The song given by its row of the whole list when it is shown, else the first song shown.
void TStromSkladeb::VybratZdrojovy(const QModelIndex& zdroj, bool poResetu) {
    QModelIndex index = m_filtr->mapFromSource(zdroj);
    if (!index.isValid())
        index = m_filtr->index(0, 0);
    if (index.isValid()) {
        setCurrentIndex(index);
        scrollTo(index);
    }
    // A reset of the model empties the selection without a signal; otherwise the selection model has
    // said what changed.
    if (poResetu)
        Q_EMIT VyberZmenen();
}

QString TStromSkladeb::VybranyText() const {
    const QModelIndexList vybrane = selectionModel()->selectedRows();
    return vybrane.isEmpty() ? QString() : vybrane.front().data().toString();
}

bool TStromSkladeb::JeVybrana() const {
    return selectionModel()->hasSelection();
}

int TStromSkladeb::PocetZobrazenych() const {
    return m_filtr->rowCount();
}

void TStromSkladeb::Filtrovat(const QString& filtr) {
    m_pomalyKlik.stop();
    VybratZdrojovy({}, m_filtr->NastavitFiltr(filtr));
    m_pole->NastavitVarovani(!filtr.isEmpty() && PocetZobrazenych() == 0);
    Q_EMIT ZobrazeneZmeneny();
}

void TStromSkladeb::OtevritFiltr() {
    if (m_pole->isVisible())
        return;
    m_pole->show();
    UmistitPole();
}

void TStromSkladeb::ZavritFiltr() {
    if (!m_pole->isVisible())
        return;
    const QModelIndex vybrana = m_filtr->mapToSource(currentIndex());
    m_pole->clear();
    m_pole->NastavitVarovani(false);
    m_pole->hide();
    setViewportMargins(0, 0, 0, 0);
    VybratZdrojovy(vybrana, m_filtr->NastavitFiltr(QString()));
    Q_EMIT ZobrazeneZmeneny();
    setFocus();
}

void TStromSkladeb::UmistitPole() {
    if (!m_pole->isVisible())
        return;
    const int vyska = m_pole->sizeHint().height();
    setViewportMargins(0, 0, 0, vyska);
    const QRect plocha = viewport()->geometry();
    m_pole->setGeometry(plocha.left(), plocha.bottom() + 1, plocha.width(), vyska);
}

void TStromSkladeb::NastavitNapovedu(const QString& napoveda) {
    if (napoveda == m_napoveda)
        return;
    m_napoveda = napoveda;
    viewport()->update();
}

void TStromSkladeb::paintEvent(QPaintEvent* udalost) {
    QTreeView::paintEvent(udalost);
    if (m_napoveda.isEmpty() || m_model->rowCount() > 0)
        return;
    QPainter malir(viewport());
    malir.setPen(palette().color(QPalette::PlaceholderText));
    const int okraj = fontMetrics().height() / 2;
    malir.drawText(viewport()->rect().adjusted(okraj, okraj, -okraj, -okraj),
                   Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, m_napoveda);
}

void TStromSkladeb::resizeEvent(QResizeEvent* udalost) {
    QTreeView::resizeEvent(udalost);
    UmistitPole();
}

void TStromSkladeb::keyPressEvent(QKeyEvent* udalost) {
    m_pomalyKlik.stop();
    // A key that the editor of an entry passed on (Enter, Esc end the edit) is not the list's.
    if (state() == EditingState && !hasFocus()) {
        QTreeView::keyPressEvent(udalost);
        return;
    }
    const int klavesa = udalost->key();
    if (klavesa == Qt::Key_Return || klavesa == Qt::Key_Enter) {
        udalost->accept();
        Q_EMIT Potvrzeni();
        return;
    }
    if (klavesa == Qt::Key_Escape && m_pole->isVisible()) {
        udalost->accept();
        ZavritFiltr();
        return;
    }
    if (Psat(udalost))
        return;
    QTreeView::keyPressEvent(udalost);
}

bool TStromSkladeb::Psat(QKeyEvent* udalost) {
    const QString text = udalost->text();
    const bool pise = !text.isEmpty() && text.front().isPrint() &&
                      !(udalost->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    // Space alone does not open the field; once it is open, every key that writes goes there.
    const bool doPole = m_pole->isVisible() ? (pise || udalost->key() == Qt::Key_Backspace)
                                            : pise && !text.trimmed().isEmpty();
    if (!doPole)
        return false;
    OtevritFiltr();
    m_pole->setFocus();
    QCoreApplication::sendEvent(m_pole, udalost);
    return true;
}

// With the focus: a line edit without it loses its selection when its window is activated.
void TStromSkladeb::VybratTextFiltru() {
    if (!m_pole->isVisible())
        return;
    m_pole->setFocus();
    m_pole->selectAll();
}

void TStromSkladeb::mousePressEvent(QMouseEvent* udalost) {
    m_pomalyKlik.stop();
    m_poDvojkliku = false;
    const QModelIndex index = indexAt(udalost->position().toPoint());
    if (!index.isValid()) {
        // Below the last entry there is nothing to choose; the list only takes the focus.
        setFocus(Qt::MouseFocusReason);
        udalost->accept();
        return;
    }
    m_stisknuty = index;
    m_stiskNaVybranem = index == currentIndex() && selectionModel()->isSelected(index);
    QTreeView::mousePressEvent(udalost);
}

void TStromSkladeb::mouseReleaseEvent(QMouseEvent* udalost) {
    QTreeView::mouseReleaseEvent(udalost);
    const QModelIndex index = indexAt(udalost->position().toPoint());
    if (udalost->button() == Qt::LeftButton && udalost->modifiers() == Qt::NoModifier && !m_poDvojkliku &&
        m_stiskNaVybranem && index.isValid() && index == m_stisknuty) {
        m_upravit = index;
        m_pomalyKlik.start(QApplication::doubleClickInterval());
    }
    m_stiskNaVybranem = false;
}

void TStromSkladeb::mouseDoubleClickEvent(QMouseEvent* udalost) {
    m_pomalyKlik.stop();
    m_poDvojkliku = true;
    m_stiskNaVybranem = false;
    udalost->accept();
    Q_EMIT Dvojklik();
}

void TStromSkladeb::focusOutEvent(QFocusEvent* udalost) {
    m_pomalyKlik.stop();
    QTreeView::focusOutEvent(udalost);
}

void TStromSkladeb::PomalyKlik() {
    if (m_upravit.isValid() && m_upravit == currentIndex() && state() != EditingState && isActiveWindow())
        edit(m_upravit);
}

QItemSelectionModel::SelectionFlags TStromSkladeb::selectionCommand(const QModelIndex& index,
                                                                    const QEvent* udalost) const {
    const QItemSelectionModel::SelectionFlags prikaz = QTreeView::selectionCommand(index, udalost);
    // What the user does only ever moves the selection to another entry.
    if (udalost && (!index.isValid() || prikaz.testFlag(QItemSelectionModel::Deselect) ||
                    prikaz.testFlag(QItemSelectionModel::Toggle)))
        return QItemSelectionModel::NoUpdate;
    return prikaz;
}
