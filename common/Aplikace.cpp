/*
 * Process-wide helpers for startup and for Qt's surroundings: a title made from the program's
 * name, limits on the heap glibc holds on to, Czech texts for Qt's own widgets, and a patch of a
 * TrueType font held in memory. TitulAplikace reads QCoreApplication's name at the moment of the
 * call, so the name has to be set before it. NacistPreklady changes the default locale and the
 * application's list of translators. PismoSCelymiZnaky looks tables up through NajitTabulku, which
 * checks their bounds, and only then overwrites fields at fixed offsets inside them.
 */
#include "common/Aplikace.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QtEndian>

#include <algorithm>
#include <memory>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

QString TitulZNazvuSouboru(const QString& cestaKProgramu) {
    QString nazev = QFileInfo(cestaKProgramu).fileName();
    const qsizetype tecka = nazev.indexOf(u'.');
    // The first dot counts, not the last: "/opt/KALVORA.bin.exe" becomes "KALVORA" here and
    // "Kalvora" below. A name that starts with a dot ends up empty.
    if (tecka >= 0)
        nazev.truncate(tecka);
    if (nazev.size() > 1)
        nazev = nazev.left(1) + nazev.mid(1).toLower();
    return nazev;
}

void VratitUvolnenouPamet() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void OmezitDrzenouPamet() {
#if defined(__GLIBC__)
    // glibc's defaults; set, they are no longer raised.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024);
#endif
}

QString TitulAplikace() {
    return TitulZNazvuSouboru(QCoreApplication::applicationName());
}

namespace {

// Texts that Qt's Czech translation words otherwise or lacks: Czech Windows calls the cancel button
// "Storno" (Qt's Czech says "Zrušit"), and the file dialogs' folders have no Czech type.
class TDoplnenePreklady : public QTranslator {
public:
    using QTranslator::QTranslator;
    // No translation file is loaded into this object, so the base class would call it empty, and
    // Qt announces no language change for an empty translator.
    bool isEmpty() const override { return false; }
    QString translate(const char* kontext, const char* text, const char*, int) const override {
        static const struct {
            const char* kontext;
            const char* text;
            const char16_t* preklad;
        } Preklady[] = {
            {"QPlatformTheme", "Cancel", u"Storno"},
            {"QAbstractFileIconProvider", "Folder", u"Složka"},
            {"QAbstractFileIconProvider", "Drive", u"Jednotka"},
        };
        for (const auto& p : Preklady)
            if (qstrcmp(kontext, p.kontext) == 0 && qstrcmp(text, p.text) == 0)
                return QString::fromUtf16(p.preklad);
        // A null string, unlike an empty one, makes Qt ask the translator installed before this
        // one.
        return {};
    }
};

} // namespace

void NacistPreklady(QCoreApplication& aplikace) {
    QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
    const QString slozka = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    QList<const char*> moduly{"qtbase"};
#ifdef KALVORA_ZVUK_QT
    // Texts of Qt Multimedia only where its sound output is built in.
    moduly.append("qtmultimedia");
#endif
    for (const char* modul : moduly) {
        auto preklad = std::make_unique<QTranslator>();
        if (preklad->load(QLocale(QLocale::Czech), QString::fromLatin1(modul), QStringLiteral("_"), slozka)) {
            // installTranslator takes no ownership, so the application becomes the parent before
            // the pointer is released. A translator that fails to load is deleted by the
            // unique_ptr.
            preklad->setParent(&aplikace);
            QCoreApplication::installTranslator(preklad.release());
        }
    }
    // Installed last, so asked first.
    QCoreApplication::installTranslator(new TDoplnenePreklady(&aplikace));
}

namespace {

// Where a table of a TrueType file lies: its offset and length, or nothing.
struct TTabulka {
    qsizetype zacatek = -1;
    qsizetype delka = 0;
    qsizetype zaznam = -1; // the table's record in the table directory
};

// The directory starts at byte 12 with records of 16 bytes, and the table count is at byte 4. The
// second record (i = 1) thus begins at 28, with its table's offset at 36 and length at 40.
TTabulka NajitTabulku(const QByteArray& data, QByteArrayView znacka) {
    if (data.size() < 12)
        return {};
    const auto* bajty = reinterpret_cast<const uchar*>(data.constData());
    const int pocet = qFromBigEndian<quint16>(bajty + 4);
    for (int i = 0; i < pocet; ++i) {
        const qsizetype zaznam = 12 + 16 * qsizetype(i);
        if (zaznam + 16 > data.size())
            return {};
        if (QByteArrayView(data).sliced(zaznam, 4) != znacka)
            continue;
        const qsizetype zacatek = qFromBigEndian<quint32>(bajty + zaznam + 8);
        const qsizetype delka = qFromBigEndian<quint32>(bajty + zaznam + 12);
        // A table reaching past the end of the data counts as not found, so callers may rely on
        // the returned range.
        if (zacatek + delka > data.size())
            return {};
        return {zacatek, delka, zaznam};
    }
    return {};
}

// Offsets inside the tables (OpenType: head, hhea, OS/2).
constexpr qsizetype HeadYMax = 42;
constexpr qsizetype HheaAscender = 4;
constexpr qsizetype Os2FsSelection = 62;
constexpr qsizetype Os2WinAscent = 74;
constexpr quint16 UseTypoMetrics = 1u << 7;

} // namespace

QByteArray PismoSCelymiZnaky(QByteArray data) {
    const TTabulka head = NajitTabulku(data, "head");
    const TTabulka hhea = NajitTabulku(data, "hhea");
    const TTabulka os2 = NajitTabulku(data, "OS/2");
    // A missing table has length 0 and fails here too, before anything is written. OS/2 needs 76
    // bytes, which also covers the flags at 62.
    if (head.delka < HeadYMax + 2 || hhea.delka < HheaAscender + 2 || os2.delka < Os2WinAscent + 2)
        return data;
    // The non-const data() detaches the shared array, so the caller's copy keeps its bytes.
    // Nothing below resizes the array, so the pointer stays valid.
    auto* bajty = reinterpret_cast<uchar*>(data.data());
    const qint16 vrchol = qFromBigEndian<qint16>(bajty + head.zacatek + HeadYMax);
    const qint16 stoupani = qFromBigEndian<qint16>(bajty + hhea.zacatek + HheaAscender);
    // The ascent is only ever raised: a top of 2000 over an ascent of 1800 gives 2000, while an
    // ascent already higher stays.
    const qint16 noveStoupani = std::max(vrchol, stoupani);
    qToBigEndian<qint16>(noveStoupani, bajty + hhea.zacatek + HheaAscender);
    qToBigEndian<quint16>(quint16(noveStoupani), bajty + os2.zacatek + Os2WinAscent);
    const quint16 volby = qFromBigEndian<quint16>(bajty + os2.zacatek + Os2FsSelection);
    qToBigEndian<quint16>(volby & ~UseTypoMetrics, bajty + os2.zacatek + Os2FsSelection);
    // A table of length zero counts as missing.
    for (const char* znacka : {"EBLC", "EBDT", "EBSC"}) {
        // Only the length in the directory record is cleared; the table's bytes stay, so no other
        // offset moves.
        const TTabulka bitmapy = NajitTabulku(data, znacka);
        if (bitmapy.zaznam >= 0)
            qToBigEndian<quint32>(0, bajty + bitmapy.zaznam + 12);
    }
    return data;
}
