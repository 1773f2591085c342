/*
 * Remembers a tuning per song and keeps it in a JSON file. The caller's thread changes only the
 * map and raises m_verze; a writer thread notices that m_zapsano differs, writes a snapshot and
 * then catches m_zapsano up. One mutex guards the map and the counters, and one condition variable
 * wakes both the writer and those waiting in Pockat.
 */
#include "prehravani/PametLadeni.h"

#include "common/Soubory.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <optional>

namespace {

const QString Klic = QStringLiteral("ladeni");

} // namespace

QMap<QString, TLadeni> RozebratPametLadeni(const QByteArray& data, bool* poskozeno) {
    QMap<QString, TLadeni> ladeni;
    QJsonParseError chyba{};
    const QJsonDocument dokument = QJsonDocument::fromJson(data, &chyba);
    const bool vadny = chyba.error != QJsonParseError::NoError || !dokument.isObject() ||
                       !dokument.object().value(Klic).isArray();
    if (poskozeno)
        *poskozeno = vadny;
    if (vadny)
        return ladeni;
    for (const QJsonValue& polozka : dokument.object().value(Klic).toArray()) {
        const QJsonObject zaznam = polozka.toObject();
        const QJsonValue skladba = zaznam.value(QStringLiteral("skladba"));
        const QJsonValue pultony = zaznam.value(QStringLiteral("pultony"));
        const QJsonValue tempo = zaznam.value(QStringLiteral("tempo"));
        // One malformed entry is skipped and the others are still read.
        if (!skladba.isString() || !pultony.isDouble() || !tempo.isDouble())
            continue;
        const TLadeni hodnota = TLadeni{pultony.toInt(), tempo.toInt()}.Omezene();
        // An original tuning is the same as no entry, so it is not kept.
        if (!hodnota.JePuvodni())
            ladeni.insert(skladba.toString(), hodnota);
    }
    return ladeni;
}

QByteArray ZapsatPametLadeni(const QMap<QString, TLadeni>& ladeni) {
    QJsonArray seznam;
    for (auto i = ladeni.constBegin(); i != ladeni.constEnd(); ++i) {
        const TLadeni hodnota = i.value().Omezene();
        if (hodnota.JePuvodni())
            continue;
        seznam.append(QJsonObject{{QStringLiteral("skladba"), i.key()},
                                  {QStringLiteral("pultony"), hodnota.Pultony},
                                  {QStringLiteral("tempo"), hodnota.Tempo}});
    }
    return QJsonDocument(QJsonObject{{Klic, seznam}}).toJson(QJsonDocument::Indented);
}

TPametLadeni::TPametLadeni(QString soubor) : m_soubor(std::move(soubor)) {
    if (const std::optional<QByteArray> data = PrecistBeznySoubor(m_soubor))
        m_ladeni = RozebratPametLadeni(*data, &m_poskozeny);
    // Started last, so the map and the damage flag are filled before the writer can read them.
    m_zapisovac = std::thread([this] { Zapisovat(); });
}

TPametLadeni::~TPametLadeni() {
    {
        const std::lock_guard zamek(m_zamek);
        // Set under the lock, so the writer cannot miss it between testing its condition and
        // falling asleep.
        m_konec = true;
    }
    m_zmena.notify_all();
    m_zapisovac.join();
}

TLadeni TPametLadeni::Ladeni(const QString& skladba) const {
    const std::lock_guard zamek(m_zamek);
    return m_ladeni.value(skladba);
}

void TPametLadeni::Nastavit(const QString& skladba, const TLadeni& ladeni) {
    const TLadeni hodnota = ladeni.Omezene();
    {
        const std::lock_guard zamek(m_zamek);
        // A missing song reads as a default TLadeni, so setting that value for it changes nothing
        // and causes no write.
        if (m_ladeni.value(skladba) == hodnota)
            return;
        if (hodnota.JePuvodni())
            m_ladeni.remove(skladba);
        else
            m_ladeni.insert(skladba, hodnota);
        ++m_verze;
    }
    // The writer and Pockat share this condition variable, so waking just one thread could wake
    // the wrong one.
    m_zmena.notify_all();
}

void TPametLadeni::Prejmenovat(const QString& puvodni, const QString& nove) {
    {
        const std::lock_guard zamek(m_zamek);
        if (!m_ladeni.contains(puvodni) || puvodni == nove)
            return;
        // A tuning already stored under the new name is replaced.
        m_ladeni.insert(nove, m_ladeni.take(puvodni));
        ++m_verze;
    }
    m_zmena.notify_all();
}

void TPametLadeni::Pockat() {
    std::unique_lock zamek(m_zamek);
    m_zmena.wait(zamek, [this] { return m_zapsano == m_verze; });
}

// The newest values go into the file; changes that came meanwhile are written together.
void TPametLadeni::Zapisovat() {
    std::unique_lock zamek(m_zamek);
    for (;;) {
        m_zmena.wait(zamek, [this] { return m_konec || m_zapsano != m_verze; });
        // The end comes only when nothing is left to write, so a change made just before
        // destruction still goes through a write.
        if (m_zapsano == m_verze)
            return;
        const quint64 verze = m_verze;
        const QByteArray data = ZapsatPametLadeni(m_ladeni);
        // The flag is cleared as it is read, so only the first write moves the damaged file aside.
        const bool zachovat = std::exchange(m_poskozeny, false);
        // The disk work runs without the lock, so Ladeni and Nastavit do not wait for it; from
        // here only the copies are used.
        zamek.unlock();
        if (zachovat) {
            // The first free name is taken: ".poskozeny", then ".poskozeny-2", so earlier damaged
            // files stay.
            QString stranou = m_soubor + QStringLiteral(".poskozeny");
            for (int i = 2; QFileInfo::exists(stranou); ++i)
                stranou = m_soubor + QStringLiteral(".poskozeny-%1").arg(i);
            QFile::rename(m_soubor, stranou);
        }
        // A file that cannot be written keeps the values for this run only.
        ZapsatCelySoubor(m_soubor, data);
        zamek.lock();
        // The snapshot's version, not the current one: if 5 was written while changes raised
        // m_verze to 7, the loop runs once more and writes both together.
        m_zapsano = verze;
        m_zmena.notify_all();
    }
}
