#pragma once

#include <QString>

// Hands a file to the desktop, the way a user opens it in the file manager:
// - an empty soubor opens nothing;
// - without parametry, a folder, a file or a web address ("http://...") goes to the desktop's opener,
//   xdg-open, which starts the file manager, the browser or the default application for the file type;
// - with parametry, soubor is a program (looked up on PATH unless it is a path) started on its own with
//   parametry as its one argument.
// No shell ever sees either string, so spaces, quotes and shell characters reach the program as they are
// and no name can become a command. Nothing waits for the program: when it cannot be started, or when
// it ends with an error, a message (shown from the event loop) says in Czech what could not be opened
// and why. Returns whether the program was found and started.
bool Otevrit(const QString& soubor, const QString& parametry);
