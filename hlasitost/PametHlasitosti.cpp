/*
 * Loudness measures are held in a hash by path and mirrored in a JSON file. The constructor loads
 * the file; after that lookups and inserts work on the hash alone, under m_zamek, and an insert
 * marks it changed. Ulozit takes a snapshot and writes it without holding m_zamek, so lookups need
 * not wait for the disk. A key describes the file's present state, so the entry of a changed file
 * simply stops matching.
 */
#include "hlasitost/PametHlasitosti.h"

#include "common/Soubory.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

#include <cmath>

namespace {

// A cache that grew past this is not a cache of ours.
constexpr qint64 NejvetsiSoubor = 64 * 1024 * 1024;
// A file with another number is dropped whole, so a step from 1 to 2 has every song measured
// again.
constexpr int Verze = 1;

const QString Cesta = QStringLiteral("cesta");
const QString Velikost = QStringLiteral("velikost");
const QString Zmeneno = QStringLiteral("zmeneno");
const QString Lufs = QStringLiteral("lufs");
const QString Spicka = QStringLiteral("spicka");

bool JeUroven(const QJsonValue& hodnota) {
    return hodnota.isDouble() && hodnota.toDouble() >= NejnizsiUroven && hodnota.toDouble() < 100;
}

// Whole numbers that a double holds exactly.
bool JeCele(const QJsonValue& hodnota, double od) {
    // Beyond 2^53 neighbouring whole numbers share one double, so a size could come back as
    // another.
    constexpr double Nejvic = 9007199254740992.0; // 2^53
    const double d = hodnota.toDouble();
    return hodnota.isDouble() && d >= od && d <= Nejvic && std::floor(d) == d;
}

} // namespace

TKlicSouboru KlicSouboru(const QString& soubor) {
    const QFileInfo info(soubor);
    // A folder counts as not there as well.
    if (!info.isFile())
        return {info.absoluteFilePath(), -1, 0};
    return {info.absoluteFilePath(), info.size(), info.lastModified().toMSecsSinceEpoch()};
}

TZaznamyHlasitosti RozebratPametHlasitosti(const QByteArray& data) {
    TZaznamyHlasitosti zaznamy;
    QJsonParseError chyba;
    const QJsonDocument dokument = QJsonDocument::fromJson(data, &chyba);
    if (chyba.error != QJsonParseError::NoError || !dokument.isObject() ||
        dokument.object().value(QStringLiteral("verze")) != QJsonValue(Verze))
        return zaznamy;
    for (const QJsonValue& hodnota : dokument.object().value(QStringLiteral("skladby")).toArray()) {
        const QJsonObject o = hodnota.toObject();
        // A bad entry costs only itself. Times may be negative, for files dated before 1970.
        if (!o.value(Cesta).isString() || !JeCele(o.value(Velikost), 0) ||
            !JeCele(o.value(Zmeneno), -9007199254740992.0) || !JeUroven(o.value(Lufs)) ||
            !JeUroven(o.value(Spicka)))
            continue;
        // Of two entries with one path the later replaces the earlier.
        zaznamy.insert(o.value(Cesta).toString(), {qint64(o.value(Velikost).toDouble()),
                                                   qint64(o.value(Zmeneno).toDouble()),
                                                   {o.value(Lufs).toDouble(), o.value(Spicka).toDouble()}});
    }
    return zaznamy;
}

QByteArray ZapsatPametHlasitosti(const TZaznamyHlasitosti& zaznamy) {
    QJsonArray skladby;
    for (auto i = zaznamy.cbegin(); i != zaznamy.cend(); ++i)
        skladby.append(QJsonObject{{Cesta, i.key()},
                                   {Velikost, double(i->Velikost)},
                                   {Zmeneno, double(i->Zmeneno)},
                                   {Lufs, i->Hlasitost.Lufs},
                                   {Spicka, i->Hlasitost.SpickaDb}});
    return QJsonDocument(QJsonObject{{QStringLiteral("verze"), Verze}, {QStringLiteral("skladby"), skladby}})
        .toJson(QJsonDocument::Compact);
}

TPametHlasitosti::TPametHlasitosti(QString soubor) : m_soubor(std::move(soubor)) {
    // No lock is needed, as no other thread has the object yet. m_zmeneno stays false, since what
    // was just read needs no saving.
    if (const std::optional<QByteArray> data = PrecistBeznySoubor(m_soubor, nullptr, NejvetsiSoubor))
        m_zaznamy = RozebratPametHlasitosti(*data);
}

QString TPametHlasitosti::VychoziSoubor() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation))
        .filePath(QStringLiteral("hlasitost.json"));
}

std::optional<THlasitostSkladby> TPametHlasitosti::Najit(const QString& soubor) const {
    return Najit(KlicSouboru(soubor));
}

std::optional<THlasitostSkladby> TPametHlasitosti::Najit(const TKlicSouboru& klic) const {
    const std::lock_guard zamek(m_zamek);
    const auto zaznam = m_zaznamy.constFind(klic.Cesta);
    // A stale entry stays until Vlozit replaces it: measured at 5000 bytes, a file that now has
    // 5100 gives nullopt.
    if (klic.Velikost < 0 || zaznam == m_zaznamy.cend() || zaznam->Velikost != klic.Velikost ||
        zaznam->Zmeneno != klic.Zmeneno)
        return std::nullopt;
    return zaznam->Hlasitost;
}

void TPametHlasitosti::Vlozit(const TKlicSouboru& klic, const THlasitostSkladby& hlasitost) {
    if (klic.Velikost < 0)
        return;
    const std::lock_guard zamek(m_zamek);
    m_zaznamy.insert(klic.Cesta, {klic.Velikost, klic.Zmeneno, hlasitost});
    m_zmeneno = true;
}

int TPametHlasitosti::Pocet() const {
    const std::lock_guard zamek(m_zamek);
    return int(m_zaznamy.size());
}

bool TPametHlasitosti::Ulozit() {
    // Held to the end of the save and taken before m_zamek; the other methods take m_zamek alone,
    // so the two cannot deadlock.
    const std::lock_guard ukladani(m_ukladani);
    TZaznamyHlasitosti zaznamy;
    {
        const std::lock_guard zamek(m_zamek);
        if (!m_zmeneno)
            return true;
        zaznamy = m_zaznamy; // shared, not copied, until the next change
        // Cleared under the same lock as the snapshot: a Vlozit during the write sets it again,
        // and the next save takes that song too.
        m_zmeneno = false;
    }
    const QByteArray data = ZapsatPametHlasitosti(zaznamy);
    if (QDir().mkpath(QFileInfo(m_soubor).absolutePath()) && ZapsatCelySoubor(m_soubor, data))
        return true;
    const std::lock_guard zamek(m_zamek);
    // Without this the next call would return true without writing.
    m_zmeneno = true;
    return false;
}
