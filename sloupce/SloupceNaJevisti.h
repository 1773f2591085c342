#pragma once

#include <QObject>

class QPlainTextEdit;
class TDvaSloupce;

// Two lyrics columns on the stage. While the memo's window is in full screen, an untimed text that flows
// into two columns at the memo's size (TDvaSloupce::RozdeleniPro) is shown by a two-column view in the
// memo's place in its layout; in every other case (outside full screen, a timed text, a text that fits or
// whose lines are too wide) the memo shows it, as always. The view follows the memo: its text, its font
// (also the font steps) and its colours. The memo comes back as soon as the text fits one column again.
class TSloupceNaJevisti : public QObject {
    Q_OBJECT

public:
    // The view is made beside memo, in memo's layout, hidden.
    explicit TSloupceNaJevisti(QPlainTextEdit* memo);

    TDvaSloupce* Sloupce() const { return m_sloupce; }
    // Timed lyrics have a view of their own and are never shown in columns; the columns give way
    // without showing the memo.
    void NastavitCasovany(bool casovany);
    // Whether the two-column view shows in the memo's place.
    bool Zobrazeno() const { return m_zobrazeno; }

protected:
    bool eventFilter(QObject* objekt, QEvent* udalost) override;

private:
    void PrevzitText();
    void Rozhodnout();

    QPlainTextEdit* m_memo;
    TDvaSloupce* m_sloupce;
    bool m_casovany = false;
    bool m_zobrazeno = false;
};
