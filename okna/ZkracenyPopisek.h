#pragma once

#include <QLabel>

// A one-line label whose text, when it is wider than the label, is drawn cut after its last word that
// fits, with "…"; the text itself stays whole (text()), and the tool tip shows it whole while it is cut.
class TZkracenyPopisek : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;

    // The text as it is drawn.
    QString ZobrazenyText() const;
    bool JeZkraceny() const { return ZobrazenyText() != text(); }

protected:
    void paintEvent(QPaintEvent* udalost) override;
    bool event(QEvent* udalost) override;
};
