#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// What the command line asks of the program. The program has no options that change what it does:
// --version and --help only answer, anything else is refused.
struct TPrikazovaRadka {
    enum class Druh { Spustit, Odpovedet, Odmitnout };
    Druh Co = Druh::Spustit;
    // For standard output when answering, for standard error when refusing; ends with a line break.
    QString Text;
    int KodUkonceni = 0;
};

// argumenty: the command line without the program's own name; program: the name the texts show; verze:
// the product version. The first --version or --help answers whatever stands beside it, because this
// also runs before Qt has taken its own options (-platform, -style, ...) out of the list; an argument
// is refused only in a list that Qt has already been through.
TPrikazovaRadka RozebratPrikazovouRadku(const QStringList& argumenty, const QString& program,
                                        const QString& verze);

// Whether the window can open at all: without a display (none of DISPLAY, WAYLAND_DISPLAY and
// QT_QPA_PLATFORM set, no -platform among the arguments) Qt would abort with a message in English. Then
// the answer is a refusal with exit status 1 that says so in Czech; otherwise Druh::Spustit.
TPrikazovaRadka OveritGrafiku(const QStringList& argumenty, const QString& program,
                              const QProcessEnvironment& prostredi);
