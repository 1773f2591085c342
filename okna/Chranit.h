#pragma once

#include "common/Chyba.h"

#include <QAction>
#include <QString>

#include <exception>
#include <utility>

// The application's error box: the text, an error icon, one OK button, the application's title.
void ZobrazitChybu(const QString& text);

// What the error box says for an exception that carries no text for the user: a mistake of the
// program, a library's own error.
inline const QString ChybaProgramu = QStringLiteral("Příkaz se nepodařilo provést kvůli chybě v programu.");

// Runs a handler so that no exception crosses Qt's event loop: a TChyba is shown in the error box with
// its text, any other exception with ChybaProgramu, and the program carries on.
template <typename F> void Chranit(F&& handler) {
    try {
        std::forward<F>(handler)();
    } catch (const TChyba& e) {
        ZobrazitChybu(e.Text());
    } catch (...) {
        ZobrazitChybu(ChybaProgramu);
    }
}

// Runs a window's handler, through Chranit, whenever the signal comes (its arguments are not needed).
template <typename Zdroj, typename Signal, typename T>
void PripojitChranene(Zdroj* zdroj, Signal signal, T* okno, void (T::*obsluha)()) {
    QObject::connect(zdroj, signal, okno,
                     [okno, obsluha] { Chranit([okno, obsluha] { (okno->*obsluha)(); }); });
}

template <typename T> void PripojitAkci(QAction* akce, T* okno, void (T::*obsluha)()) {
    PripojitChranene(akce, &QAction::triggered, okno, obsluha);
}
