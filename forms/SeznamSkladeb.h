#pragma once

#include <QAbstractListModel>
#include <QAbstractProxyModel>
#include <QLineEdit>
#include <QPersistentModelIndex>
#include <QStringList>
#include <QTimer>
#include <QTreeView>

#include <functional>
#include <memory>
#include <vector>

// The songs of the MP3 folder, one row each. A name edited in place is asked for (PrejmenovaniPozadovano);
// the row takes it only once the song has it (Prejmenovat).
class TModelSkladeb : public QAbstractListModel {
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    // Replaces every row; the names in the order they are shown.
    void Nastavit(QStringList jmena);
    // The row's song has the name jmeno now. Returns the row it has then: its place in the order of the
    // names, where the model is reset when that is another row.
    int Prejmenovat(int radek, const QString& jmeno);
    // A row's name as the filter compares it (TextProHledani).
    QStringView ProHledani(int radek) const {
        return QStringView(m_hledani).sliced(m_zacatky[size_t(radek)],
                                             m_zacatky[size_t(radek) + 1] - m_zacatky[size_t(radek)]);
    }

    int rowCount(const QModelIndex& rodic = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& hodnota, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // The flags of every row: all rows are alike.
    static constexpr Qt::ItemFlags PriznakyRadku =
        Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable | Qt::ItemNeverHasChildren;

Q_SIGNALS:
    void PrejmenovaniPozadovano(const QPersistentModelIndex& index, const QString& jmeno);

private:
    void Prevest();

    QStringList m_jmena;
    // Every row's text for the filter, one after another in one string, and where each one starts (one
    // more entry at the end): made in one piece, read in one sweep.
    QString m_hledani;
    std::vector<qsizetype> m_zacatky{0};
};

// The rows of a TModelSkladeb whose names contain every word of the filter, regardless of letter case
// and diacritics (SlovaHledani, ObsahujeSlova). A new filter only makes a new list of row numbers: the
// rows themselves are never built or destroyed for it. A filter that shows the same rows as the one
// before it changes nothing for the views (no reset), and the results of the last few filters are kept,
// so that taking a letter back shows what was shown before without a search.
class TFiltrSkladeb : public QAbstractProxyModel {
    Q_OBJECT

public:
    explicit TFiltrSkladeb(TModelSkladeb* zdroj, QObject* rodic = nullptr);

    // Whether other rows are shown now (the views were reset).
    bool NastavitFiltr(const QString& filtr);
    const QString& Filtr() const { return m_filtr; }

    QModelIndex index(int radek, int sloupec, const QModelIndex& rodic = {}) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& rodic = {}) const override;
    int columnCount(const QModelIndex& rodic = {}) const override;
    QModelIndex mapToSource(const QModelIndex& index) const override;
    QModelIndex mapFromSource(const QModelIndex& zdroj) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    using TRadky = std::shared_ptr<const std::vector<int>>; // source rows, ascending
    struct TVysledek {
        QStringList slova;
        TRadky radky;
    };
    TRadky Vybrat(const QStringList& slova) const;
    void Zapamatovat(const QStringList& slova, const TRadky& radky);
    void Zapomenout();
    const std::vector<int>& Radky() const { return *m_radky; }

    TModelSkladeb* m_zdroj;
    QString m_filtr;
    QStringList m_slova;
    TRadky m_radky; // the shown ones
    // The last filters' results, the newest last; a result that equals the one it was narrowed from
    // shares its rows.
    std::vector<TVysledek> m_nedavne;
};

// The filter field at the bottom of the song list. It takes every typed key; Up, Down, Page Up and
// Page Down move in the list, Enter and Esc are the list's.
class TPoleFiltru : public QLineEdit {
    Q_OBJECT

public:
    explicit TPoleFiltru(QWidget* seznam);
    // A filter that matches nothing turns the field to the warning colour.
    void NastavitVarovani(bool varovani);
    bool Varovani() const { return m_varovani; }

Q_SIGNALS:
    void Potvrzeno();
    void Zruseno();

protected:
    void keyPressEvent(QKeyEvent* udalost) override;

private:
    QWidget* m_seznam;
    bool m_varovani = false;
};

// The song list of the main window: a flat tree of song names over a model and its filter.
// - A double-click anywhere (also on an empty list) and Enter are for playing; a double-click never
//   starts editing.
// - F2, or a second slow click on the selected entry, edits the entry in place: the name typed goes to
//   the function given by NastavitPrejmenovani once the editor has closed, and the entry shows what
//   that gives back (nothing without it); Esc leaves everything as it was.
// - Nothing the user does empties the selection while entries are shown: a click on an empty part of
//   the list changes nothing, a Ctrl+click on the selected entry keeps it.
// - An empty list says why in its empty area (NastavitNapovedu).
// - Typing opens the filter field: only the songs whose names contain every typed word stay shown and
//   the first of them is selected; Esc clears the filter and closes the field, keeping the selected song.
class TStromSkladeb : public QTreeView {
    Q_OBJECT

public:
    explicit TStromSkladeb(QWidget* rodic = nullptr);

    // Shows these songs in this order, through the filter in effect, and selects vybrat when it is
    // shown, else the first song shown.
    void NastavitSkladby(QStringList jmena, const QString& vybrat);
    // Renames the song stare to nove and gives back its new name; empty when it was not renamed.
    using TPrejmenovani = std::function<QString(const QString& stare, const QString& nove)>;
    void NastavitPrejmenovani(TPrejmenovani prejmenovani) { m_prejmenovani = std::move(prejmenovani); }
    // The text of the selected entry; empty without a selection.
    QString VybranyText() const;
    bool JeVybrana() const;
    int PocetZobrazenych() const;
    const QString& Filtr() const { return m_filtr->Filtr(); }
    TPoleFiltru* PoleFiltru() const { return m_pole; }
    // A key typed elsewhere in the window: a key that writes opens the filter field and goes there
    // (Space alone does not open it; Backspace goes there once it is open). Whether it was taken.
    bool Psat(QKeyEvent* udalost);
    // Selects the filter's text, and gives the field the focus, so that what is typed next replaces it.
    void VybratTextFiltru();
    // What the list's empty area says while there are no songs at all (not while the filter hides them):
    // drawn in the view, no entry of the list.
    void NastavitNapovedu(const QString& napoveda);
    const QString& Napoveda() const { return m_napoveda; }
    // What is kept for a song (its key and tempo: "−2", "90 %"), drawn dimmed at the row's right end
    // beside its name; empty for nothing. The entry's own text stays the name. Asked for the rows drawn
    // only, each time they are drawn: the list shows what is kept now.
    using TPoznamka = std::function<QString(const QString& skladba)>;
    void NastavitPoznamku(TPoznamka poznamka);
    QString Poznamka(const QModelIndex& index) const;

Q_SIGNALS:
    // A double-click, anywhere in the list.
    void Dvojklik();
    // Enter, in the list or in the filter field, while no entry is being edited.
    void Potvrzeni();
    // The selection changed, also to none.
    void VyberZmenen();
    // Another set of entries is shown (a new list or another filter).
    void ZobrazeneZmeneny();

protected:
    void keyPressEvent(QKeyEvent* udalost) override;
    void mousePressEvent(QMouseEvent* udalost) override;
    void mouseReleaseEvent(QMouseEvent* udalost) override;
    void mouseDoubleClickEvent(QMouseEvent* udalost) override;
    void focusOutEvent(QFocusEvent* udalost) override;
    void resizeEvent(QResizeEvent* udalost) override;
    void paintEvent(QPaintEvent* udalost) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* udalost = nullptr) const override;

private:
    void Filtrovat(const QString& filtr);
    void OtevritFiltr();
    void ZavritFiltr();
    void UmistitPole();
    void VybratZdrojovy(const QModelIndex& zdroj, bool poResetu = true);
    void PomalyKlik();
    void Prejmenovat(const QPersistentModelIndex& zdroj, const QString& nove);

    TModelSkladeb* m_model;
    TFiltrSkladeb* m_filtr;
    TPoleFiltru* m_pole;
    // The slow second click: a click on the entry that was already selected edits it, unless a second
    // click makes it a double-click first.
    QTimer m_pomalyKlik;
    QPersistentModelIndex m_upravit;
    QPersistentModelIndex m_stisknuty;
    bool m_stiskNaVybranem = false;
    bool m_poDvojkliku = false;
    QString m_napoveda;
    TPrejmenovani m_prejmenovani;
    TPoznamka m_poznamka;
};
