#pragma once

#include <QWidget>

#include <functional>

struct TVolbyProgramu;
class QLineEdit;
class QListWidget;
class TProgram;

// Asks for a setlist's options in a small dialog; false when it was cancelled.
bool UpravitVolbyProgramu(TVolbyProgramu& volby, QWidget* rodic);

// The setlist in the main window: its name and its entries in order, an entry that names no song of the
// MP3 folder crossed out with the reason. A view of TProgram: its keys turn into the setlist's commands.
// Delete removes the entry, Ctrl+Up and Ctrl+Down move it, Page Down / Right and Page Up / Left select
// the next and the previous one (a foot pedal's keys), Enter plays from it.
class TPanelProgramu : public QWidget {
    Q_OBJECT

public:
    // slozkaMP3: the MP3 folder of this run, against which the entries are told songs or not.
    TPanelProgramu(TProgram& program, std::function<QString()> slozkaMP3, QWidget* rodic = nullptr);

    // Entries anew, as the MP3 folder is now.
    void Obnovit();
    // The setlist's list has the focus.
    bool MaFokus() const;
    void Zamerit();
    int Vybrana() const;

Q_SIGNALS:
    void Prehrat(int polozka);
    // The name field was left with another name.
    void Prejmenovat(const QString& nazev);

protected:
    bool eventFilter(QObject* objekt, QEvent* udalost) override;

private:
    void VybratRadek(int radek);

    TProgram& m_program;
    std::function<QString()> m_slozkaMP3;
    QLineEdit* m_nazev;
    QListWidget* m_seznam;
    bool m_plnim = false;
};
