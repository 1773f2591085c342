#pragma once

// A real program for tests to start: a small shell script that writes each argument it gets on its
// own line to a file, so that a test sees exactly what arrived.

#include "tests/Pomocnik.h"

#include <QFile>
#include <QString>

class TZaznamProgramu {
public:
    TZaznamProgramu(QString cesta, QString vystup) : m_cesta(std::move(cesta)), m_vystup(std::move(vystup)) {
        ZapsatSoubor(m_cesta, "#!/bin/sh\n"
                              "vystup='" +
                                  QFile::encodeName(m_vystup) +
                                  "'\n"
                                  "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$vystup.tmp\"\n"
                                  "mv \"$vystup.tmp\" \"$vystup\"\n");
        QFile::setPermissions(m_cesta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    const QString& Cesta() const { return m_cesta; }
    const QString& Vystup() const { return m_vystup; }
    void Zapomenout() const { QFile::remove(m_vystup); }
    bool Spusten() const { return QFile::exists(m_vystup); }
    // The arguments of the last start, one per line.
    QString Argumenty() const { return QString::fromUtf8(PrecistSoubor(m_vystup)); }

private:
    QString m_cesta;
    QString m_vystup;
};
