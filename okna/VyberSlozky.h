#pragma once

#include <QString>

#include <functional>

class QWidget;

// Asks the user for an existing folder; returns it, or an empty string when the user cancels. A window
// takes it as a parameter, so that a test can answer in the user's place.
using TVyberSlozky = std::function<QString(QWidget* rodic, const QString& titulek, const QString& pocatek)>;

// The desktop's folder picker, offering existing folders only.
QString VybratSlozku(QWidget* rodic, const QString& titulek, const QString& pocatek);

// Asks the user for a file to save into, proposing navrh; returns it, or an empty string when the user
// cancels. Replaceable as TVyberSlozky is.
using TVyberSouboru = std::function<QString(QWidget* rodic, const QString& titulek, const QString& navrh)>;

// The desktop's file dialog for saving a lyrics file; it asks before it lets a file be replaced.
QString VybratSouborProUlozeni(QWidget* rodic, const QString& titulek, const QString& navrh);

// A folder path as the settings keep it: native separators and a trailing delimiter, so that file paths
// can be made by appending a file name.
QString SOddelovacem(const QString& slozka);
