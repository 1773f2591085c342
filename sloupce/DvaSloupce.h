#pragma once

#include "okna/Posouvani.h"
#include "sloupce/Sloupce.h"

#include <QAbstractScrollArea>
#include <QStringList>

// A read-only view of an untimed text in the widget's font, text colour (Text) and background (Base),
// flowing into two columns where RozdelitNaSloupce and NaStranky say so, else in one column as a memo
// shows it (lines that are too long are cut off at the right; it is shown only when every line fits a
// column). A text that fits two columns whole shows whole, both columns scrolling together; a longer one
// shows in pages read in turn (StrankaSloupcu), the left column, then the right, then the next pair. It
// scrolls a line at a time by the wheel or the scroll commands; there is no scroll bar. It takes no
// focus: the window around it keeps the keys, and calls the scroll commands.
class TDvaSloupce : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit TDvaSloupce(QWidget* rodic = nullptr);

    // The margin around the text, the same as a plain text view's document margin.
    static constexpr int Okraj = 4;

    // The text with "\n" between lines, as a lyrics file is read.
    void NastavitText(const QString& text);
    QString Text() const;

    // How the text is laid out at the present size and font.
    const TRozdeleniSloupcu& Rozdeleni() const;
    // How it would be laid out at that size in the present font, as Rozdeleni() of a view of that size.
    TRozdeleniSloupcu RozdeleniPri(QSize velikost) const;
    // The line at the top of each column (the second column's own count; in pages, the left column's
    // top line), and how many lines the view shows whole.
    int PrvniRadek() const;
    // The lines of the page in view, when it shows pages.
    TStrankaSloupcu Stranka() const;
    int ViditelneRadky() const;

    // The page commands of the lyrics views: a page is the lines shown less one (in pages, both columns
    // less one), so the last line read stays in sight.
    void Posunout(TPosun posun);

    // How a text (its lines) is laid out in a view of this size and font: the same as Rozdeleni() of
    // such a view, for deciding before the view is shown.
    static TRozdeleniSloupcu RozdeleniPro(const QStringList& radky, const QFont& font, QSize velikost);

protected:
    void paintEvent(QPaintEvent* udalost) override;
    void resizeEvent(QResizeEvent* udalost) override;
    void changeEvent(QEvent* udalost) override;
    void showEvent(QShowEvent* udalost) override;

private:
    // Lays the text out at the present size, once the view shows: a view in the background measures no
    // lines (a text of a hundred thousand lines takes a noticeable while), and then once per font.
    void Rozvrhnout();
    QRect Plocha() const;
    int NejdelsiRadek() const;

    QStringList m_radky;
    mutable TRozdeleniSloupcu m_rozdeleni;
    mutable bool m_zastarale = true; // m_rozdeleni is not that of the present size
    mutable int m_nejdelsi = -1;     // the longest line in the present font, -1 until measured
};
