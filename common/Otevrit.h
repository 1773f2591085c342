#pragma once

#include <QString>

// Hands a file to the desktop, the way a user opens it in the file manager:
// - an empty soubor opens nothing;
// - without parametry, a folder, a file or a web address ("http://...") goes to the desktop's handler
//   for it (file manager, browser, the default application for the file type);
// - with parametry, soubor is a program (looked up on PATH unless it is a path) started on its own with
//   parametry as its one argument.
// No shell ever sees either string, so spaces, quotes and shell characters reach the program as they are
// and no name can become a command. Returns whether the request was accepted (the handler was found or
// the program started); the outcome of what was opened is not known.
bool Otevrit(const QString& soubor, const QString& parametry);
