#pragma once

#include <QAction>
#include <QString>

#include <exception>
#include <utility>

// The application's error box: the text, an error icon, one OK button, the application's title.
void ZobrazitChybu(const QString& text);

// Runs a handler so that no exception crosses Qt's event loop: whatever it throws is shown in the
// error box and the program carries on.
template <typename F> void Chranit(F&& handler) {
    try {
        std::forward<F>(handler)();
    } catch (const std::exception& e) {
        ZobrazitChybu(QString::fromUtf8(e.what()));
    } catch (...) {
        ZobrazitChybu(QStringLiteral("Neznámá chyba."));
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
