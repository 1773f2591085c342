#pragma once

#include <QString>

#include <stdexcept>

// An error that a handler does not catch itself; its text is shown to the user as it stands.
class TChyba : public std::runtime_error {
public:
    explicit TChyba(const QString& text) : std::runtime_error(text.toStdString()) {}
    QString Text() const { return QString::fromUtf8(what()); }
};
