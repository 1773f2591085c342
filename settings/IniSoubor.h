#pragma once

#include <QString>

// A profile file ("INI") read and written the way Windows' profile functions do it: sections and keys
// match without regard to case, values are trimmed, ";" lines are comments. No copy is cached: every
// read and write goes to the file. A write replaces the key's line in place (or adds the key after the
// last key of its section, or adds the section at the end) and leaves every other line byte for byte;
// it goes through a temporary file and a rename, so the file is always either the old or the new one.
class TIniSoubor {
public:
    explicit TIniSoubor(QString cesta);

    const QString& Cesta() const { return m_cesta; }

    QString CistRetezec(const QString& sekce, const QString& klic, const QString& vychozi) const;
    int CistCislo(const QString& sekce, const QString& klic, int vychozi) const;
    bool CistLogickou(const QString& sekce, const QString& klic, bool vychozi) const;

    // Each throws TChyba "Unable to write to <path>" when the file cannot be written.
    void ZapsatRetezec(const QString& sekce, const QString& klic, const QString& hodnota);
    void ZapsatCislo(const QString& sekce, const QString& klic, int hodnota);
    void ZapsatLogickou(const QString& sekce, const QString& klic, bool hodnota);

    // The longest value that is read; a longer one is cut.
    static constexpr qsizetype NejdelsiHodnota = 2047;

private:
    QString m_cesta;
};

// Integer text as the profile layer reads it: decimal with an optional sign, or hexadecimal after "$"
// or after "0x"/"0X" (three characters at least); anything that is not a 32-bit integer gives vychozi.
int PrevestNaCislo(const QString& text, int vychozi);
