#pragma once

#include "okna/PismoTextu.h"

#include <QLabel>

// Over the lyrics while a setlist's song waits for its key: "Další: <song>" large, its place in the
// setlist ("3/12") and the first lines of its lyrics; after the last song "Konec programu". It covers the
// widget it is given and follows its size; it takes neither the focus nor the mouse.
class TNachystano : public QLabel {
    Q_OBJECT

public:
    explicit TNachystano(QWidget& nad);

    void NastavitVzhled(const TVzhledTextu& vzhled);
    void UkazatDalsi(const QString& skladba, const QString& poradi, const QStringList& radky);
    void UkazatKonec();

    // The first lines of lyrics with text, as the cue shows them.
    static QStringList PrvniRadky(const QString& text, int kolik = 4);

protected:
    bool eventFilter(QObject* objekt, QEvent* udalost) override;

private:
    void Rozmistit();

    QWidget& m_nad;
    TVzhledTextu m_vzhled;
};
