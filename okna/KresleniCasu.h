#pragma once

#include <QObject>

#include <memory>

class QLabel;

// Draws a label that shows a time ("1:02:03") from the glyphs of its digits and colon, looked up once per
// font, instead of laying the text out anew at every repaint: a player's time changes every second, and
// shaping it took a fifth of the window's work for the tick. Any other text, and a label that wraps or
// shows rich text, and on a screen of more pixels than points, is drawn by the label itself.
class TKresleniCasu : public QObject {
    Q_OBJECT

public:
    // Draws popisek from now on; owned by it.
    static void Nastavit(QLabel& popisek);

protected:
    bool eventFilter(QObject* objekt, QEvent* udalost) override;

private:
    explicit TKresleniCasu(QLabel& popisek);
    bool Kreslit();

    QLabel& m_popisek;
    struct TZnaky;
    std::shared_ptr<const TZnaky> m_znaky; // for the font they were looked up in
};
