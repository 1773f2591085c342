#pragma once

#include <QString>

#include <stdexcept>

// An error that a handler does not catch itself; its text is shown to the user as it stands.
class TChyba : public std::runtime_error {
public:
    // duvod: why, in a sentence of its own that does not name the file again, for a message that names
    // the file already; empty when the text says nothing more than that.
    explicit TChyba(const QString& text, QString duvod = {})
        : std::runtime_error(text.toStdString()), m_duvod(std::move(duvod)) {}
    QString Text() const { return QString::fromUtf8(what()); }
    // The reason alone, or the whole text when none was given.
    QString Duvod() const { return m_duvod.isEmpty() ? Text() : m_duvod; }

private:
    QString m_duvod;
};

// A command that the program's own state does not allow: a mistake of the program, not of the user.
// Its words are for developers; the user is told in Czech that the program failed (Chranit).
class TChybaProgramu : public std::logic_error {
public:
    using std::logic_error::logic_error;
};
