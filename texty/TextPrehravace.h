#pragma once

#include "texty/Casovani.h"
#include "texty/Posouvani.h"

#include <QByteArray>
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QLabel;
class QPlainTextEdit;
class QTimer;
class QWidget;
class TMediaPrehravac;
class TSloupceNaJevisti;
class TZobrazeniTextu;

// What the player's keys do to the lyrics, besides turning pages.
enum class TPrikazCasovani {
    Oznacit, // stamp the next line with the position
    Vratit,  // take the last stamp back
    Pozdeji, // the whole song's lyrics 100 ms later
    Drive,   // 100 ms earlier
};

struct TKlavesaCasovani {
    QKeySequence Klavesa;
    TPrikazCasovani Prikaz;
};

// T and Insert stamp, Backspace takes a stamp back, "." and "," shift the lyrics later and earlier.
const QList<TKlavesaCasovani>& KlavesyCasovani();

// The lyrics of the player window: a timed file is shown in a timed view that follows the device's
// position, anything else in the window's text box as it always was. The view goes beside the text
// box into its layout and takes its font and colours, so the font steps of the window reach whichever
// of the two shows the lyrics. The page keys and the tapping keys are window-wide shortcuts, so they
// never take the focus from where it is. A tapping session keeps its changes until the window closes,
// then asks whether to save them into the lyrics file.
class TTextPrehravace : public QObject {
    Q_OBJECT

public:
    // How long the shift of the timings stays in view.
    static constexpr int DobaPosunu = 2000;

    // memo is the window's text box, okno the window whose keys these are; both and the device outlive
    // this object. sloupce, where there is one, shows untimed lyrics in two columns on the stage: it is
    // told which lyrics are timed, and the page keys turn its pages while it shows.
    TTextPrehravace(QPlainTextEdit& memo, const TMediaPrehravac& zarizeni, QWidget& okno,
                    TSloupceNaJevisti* sloupce = nullptr);
    ~TTextPrehravace() override;

    // Reads the lyrics file of the song (found as NajitSoubor finds it); for a missing or unreadable
    // file the text box shows the note it always showed, and there is nothing to time.
    void Nacist(const QString& cesta, const QString& skladba);

    // After a jump of the position (a replay, a seek, a pause): the view shows the new place at once.
    void Obnovit();

    // A page, a line, the top or the bottom of whichever view shows the lyrics.
    void Posunout(TPosun posun);
    void Provest(TPrikazCasovani prikaz);

    // When the window closes, whichever way: once only, and only when the session changed anything,
    // asks whether to save, and saves. Throws TChyba when the file cannot be written; it is then as it
    // was. From then on the view stands still and the keys do nothing.
    void Zavrit();

    // Whether the timed view shows the lyrics (else the text box or the columns do).
    bool Casovany() const;
    QWidget* Zobrazeni() const;
    // The tapping session; none without a lyrics file.
    const TCasovani* Casovani() const { return m_casovani.get(); }

protected:
    bool eventFilter(QObject* objekt, QEvent* udalost) override;

private:
    qint64 Pozice();
    void PridatAkci(const char* jmeno, const char* text, const QList<QKeySequence>& klavesy,
                    std::function<void()> obsluha);
    void Oznacit();
    void Vratit();
    void PosunoutCasovani(int kroky);
    // Shows the session's lyrics in the view that fits them.
    void ZobrazitCasovani();
    void Ukazat(bool casovany);
    void UmistitPosun();
    void Ulozit();

    QPlainTextEdit& m_memo;
    const TMediaPrehravac& m_zarizeni;
    QWidget& m_okno;
    TSloupceNaJevisti* m_sloupce;
    // Children of the window, so that they sit in its layout; deleted with this object.
    QPointer<TZobrazeniTextu> m_zobrazeni;
    QPointer<QLabel> m_posun;
    QTimer* m_skrytiPosunu; // the label's

    QString m_skladba;
    QString m_soubor;
    QByteArray m_data; // the file's bytes as they were read
    std::unique_ptr<TCasovani> m_casovani;
    qint64 m_pozice = 0;
    bool m_zavreno = false;
};
