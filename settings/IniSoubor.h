#pragma once

#include "common/Text.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

// The writes of one save, in their order. TIniSoubor::Zapsat applies them all in one replacement of the
// file, so that the file holds either none of them or all of them.
class TZapisy {
public:
    struct TZapis {
        QString sekce;
        QString klic;
        QString hodnota;
    };

    TZapisy& ZapsatRetezec(const QString& sekce, const QString& klic, const QString& hodnota);
    TZapisy& ZapsatCislo(const QString& sekce, const QString& klic, int hodnota);
    TZapisy& ZapsatLogickou(const QString& sekce, const QString& klic, bool hodnota);

    const QList<TZapis>& Polozky() const { return m_polozky; }

private:
    QList<TZapis> m_polozky;
};

// The bytes of a profile file ("INI") and the rules by which Windows' profile functions read and rewrite
// them: sections and keys match without regard to case, values are trimmed, ";" lines are comments. A
// write replaces the key's line in place (or adds the key after the last key of its section, or adds the
// section at the end) and leaves every other line byte for byte. The file keeps its encoding, except
// that it moves to UTF-8, text kept, when Windows-1250 cannot hold a new value or when the new bytes
// would read as another encoding than the one they were written in.
class TObsahIni {
public:
    explicit TObsahIni(const QByteArray& data = {});

    // The value as it is read, cut to NejdelsiHodnota; nothing when the section or the key is missing.
    std::optional<QString> Hodnota(const QString& sekce, const QString& klic) const;
    // Every key line of a section, as section and key, in the order of the file.
    QList<std::pair<QString, QString>> Klice() const;

    // Applies every write, or none when one of them holds a line break (a value cannot hold one: the
    // rest of it would be read as lines of its own).
    bool Zapsat(const TZapisy& zapisy);

    QByteArray Data() const;
    TKodovani Kodovani() const { return m_kodovani; }

    // The longest value that is read; a longer one is cut.
    static constexpr qsizetype NejdelsiHodnota = 2047;

private:
    // One line as stored: its bytes and its own line end (empty for a last line without one).
    struct TRadek {
        QByteArray obsah;
        QByteArray konec;
        bool novy = false; // added by a write
    };

    QString Text(qsizetype radek) const;
    qsizetype NajitSekci(const QString& sekce) const;
    QByteArray Zakodovat(const QString& text);
    void PrevestNa(TKodovani kodovani);
    void ZapsatJeden(const TZapisy::TZapis& zapis);
    void OddelitRadky();

    QList<TRadek> m_radky;
    TKodovani m_kodovani = TKodovani::Utf8;
};

// A profile file on disk. No copy is cached: every read and write goes to the file. Only a regular file
// is ever opened; anything else (a FIFO, a device, a folder) reads as a missing file and refuses writes.
class TIniSoubor {
public:
    explicit TIniSoubor(QString cesta);

    const QString& Cesta() const { return m_cesta; }

    QString CistRetezec(const QString& sekce, const QString& klic, const QString& vychozi) const;
    int CistCislo(const QString& sekce, const QString& klic, int vychozi) const;
    bool CistLogickou(const QString& sekce, const QString& klic, bool vychozi) const;

    // All the writes in one replacement of the file (ZapsatCelySoubor): after a kill at any moment the
    // file is the whole old or the whole new one. Throws TChyba "Unable to write to <path>" when the
    // file cannot be written; nothing is written then.
    void Zapsat(const TZapisy& zapisy);
    // One write, the same way.
    void ZapsatRetezec(const QString& sekce, const QString& klic, const QString& hodnota);
    void ZapsatCislo(const QString& sekce, const QString& klic, int hodnota);
    void ZapsatLogickou(const QString& sekce, const QString& klic, bool hodnota);

    static constexpr qsizetype NejdelsiHodnota = TObsahIni::NejdelsiHodnota;

private:
    QString m_cesta;
};

// Integer text as the profile layer reads it: decimal with an optional sign, or hexadecimal after "$"
// or after "0x"/"0X" (three characters at least); anything that is not a 32-bit integer gives vychozi.
int PrevestNaCislo(const QString& text, int vychozi);
