#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// What the command line asks of the program. The program has no options that change what it does:
// --version and --help only answer, one song file may be given to be played (as a file manager's "Open
// with" gives it), anything else is refused.
struct TPrikazovaRadka {
    enum class Druh { Spustit, Odpovedet, Odmitnout };
    Druh Co = Druh::Spustit;
    // For standard output when answering, for standard error when refusing; ends with a line break.
    QString Text;
    int KodUkonceni = 0;
    // The song file to play, as it was given; empty for none.
    QString Skladba = {};
};

// argumenty: the command line without the program's own name; program: the name the texts show; verze:
// the product version. The first --version or --help answers whatever stands beside it, because this
// also runs before Qt has taken its own options (-platform, -style, ...) out of the list; an argument
// is refused only in a list that Qt has already been through. An argument that does not begin with "-"
// (or any after "--") is the song to play; a second one is refused.
TPrikazovaRadka RozebratPrikazovouRadku(const QStringList& argumenty, const QString& program,
                                        const QString& verze);

// Whether the window can open at all: without a display (none of DISPLAY, WAYLAND_DISPLAY and
// QT_QPA_PLATFORM set, no -platform among the arguments) Qt would abort with a message in English. Then
// the answer is a refusal with exit status 1 that says so in Czech; otherwise Druh::Spustit.
TPrikazovaRadka OveritGrafiku(const QStringList& argumenty, const QString& program,
                              const QProcessEnvironment& prostredi);

// Whether the song file given on the command line can be played: an existing regular file whose name
// ends in ".mp3", or a playlist (".m3u8", ".m3u"), in any letter case. A refusal with exit status 2 that says
// why, otherwise Druh::Spustit with the file's absolute path in Skladba.
TPrikazovaRadka OveritSkladbu(const QString& soubor, const QString& program);
