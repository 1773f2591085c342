/*
 * Reads a song's lyrics file into a timing session and writes the session's stamps back over the
 * bytes that were read. NacistTextSkladby chooses the file and hands it to NacistText, which ends
 * in ZPrecteneho as TextZDat does; there one parse feeds both the session and the course for the
 * view. Both ways of saving run Prepsat over m_data, the bytes as read. Ulozit has two branches,
 * chosen by whether NastavitCil has made m_cil differ from m_soubor.
 */
#include "texty/RelaceCasovani.h"

#include "common/Chyba.h"
#include "common/Soubory.h"
#include "common/Text.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

// The parameters are moved from, so m_cil and m_casovani are built from the members m_soubor and
// m_data. This relies on the order in which the class declares them.
TRelaceCasovani::TRelaceCasovani(QString skladba, QString soubor, QByteArray data)
    : m_skladba(std::move(skladba)), m_soubor(std::move(soubor)), m_cil(m_soubor), m_data(std::move(data)),
      m_casovani(RozebratCasovanySoubor(m_data)) {
}

// The text must come from the same data, since Prepsat later applies the session to those bytes.
TRelaceCasovani::TRelaceCasovani(QString skladba, QString soubor, QByteArray data, TCasovanyText text)
    : m_skladba(std::move(skladba)), m_soubor(std::move(soubor)), m_cil(m_soubor), m_data(std::move(data)),
      m_casovani(std::move(text)) {
}

bool TRelaceCasovani::Posunout(int kroky) {
    if (!m_casovani.Text().JeCasovany())
        return false;
    m_casovani.Posunout(kroky);
    return true;
}

void TRelaceCasovani::Ulozit() const {
    if (m_cil != m_soubor) {
        const QString cil = QDir::toNativeSeparators(QFileInfo(m_cil).absoluteFilePath());
        // A lyrics file made meanwhile (by an editor, say) holds what someone wrote: it is not replaced.
        if (QFileInfo::exists(NajitSoubor(m_cil)))
            throw TChyba(
                QStringLiteral("Soubor %1 během přehrávání vznikl. Časování textu se do něj neuložilo, "
                               "aby se jeho obsah neztratil.")
                    .arg(cil));
        QString duvod;
        if (!ZapsatCelySoubor(m_cil, m_casovani.Prepsat(m_data), &duvod))
            throw TChyba(QStringLiteral("Časování textu nelze uložit do souboru %1: %2.").arg(cil, duvod));
        return;
    }
    const QString cesta = QDir::toNativeSeparators(QFileInfo(m_soubor).absoluteFilePath());
    // Whole contents are compared, not times or sizes, so a file saved again with the same bytes
    // still takes the timing.
    if (const std::optional<QByteArray> ted = PrecistBeznySoubor(m_soubor); ted && *ted != m_data)
        throw TChyba(QStringLiteral("Soubor %1 se během přehrávání změnil. Časování textu se neuložilo, aby "
                                    "se jeho změny neztratily.")
                         .arg(cesta));
    QString duvod;
    if (!ZapsatCelySoubor(m_soubor, m_casovani.Prepsat(m_data), &duvod))
        throw TChyba(
            QStringLiteral("Časování textu nelze uložit do souboru %1: %2. Soubor zůstal beze změny.")
                .arg(cesta, duvod));
}

void TRelaceCasovani::UlozitDo(const QString& cesta) const {
    const QFileInfo cil(cesta);
    // Canonical paths see through links and relative names. They are empty for a missing file, so
    // existence is asked first, or two missing files would count as the same one.
    if (cil.exists() && cil.canonicalFilePath() == QFileInfo(m_soubor).canonicalFilePath()) {
        Ulozit();
        return;
    }
    QString duvod;
    if (!ZapsatCelySoubor(cesta, m_casovani.Prepsat(m_data), &duvod))
        throw TChyba(QStringLiteral("Časování textu nelze uložit do souboru %1: %2.")
                         .arg(QDir::toNativeSeparators(cil.absoluteFilePath()), duvod));
}

namespace {

TTextPisne ZPrecteneho(QString zobrazeni, QByteArray data, const QString& skladba, const QString& soubor) {
    TTextPisne text{std::move(zobrazeni), nullptr, nullptr, {}};
    // The text that was read is the one the timed reader reads: it is decoded once.
    TCasovanyText casovany = RozebratCasovanyText(text.Zobrazeni);
    text.Casovani = std::make_unique<TRelaceCasovani>(skladba, soubor, std::move(data), std::move(casovany));
    text.Prubeh = std::make_unique<TPrubehTextu>(text.Casovani->Text());
    // Cut only after the parse, so that the session and the course keep the long lines whole.
    text.Zobrazeni = ZkratitDlouheRadky(text.Zobrazeni);
    return text;
}

} // namespace

TTextPisne NacistText(const QString& cesta, const QString& skladba) {
    std::optional<QByteArray> data;
    QString zobrazeni = NacistTextPisne(cesta, &data);
    // Without bytes zobrazeni is only a note, and both pointers stay null; callers must test them.
    if (!data)
        return TTextPisne{std::move(zobrazeni), nullptr, nullptr, {}};
    return ZPrecteneho(std::move(zobrazeni), std::move(*data), skladba, NajitSoubor(cesta));
}

TTextPisne TextZDat(QByteArray data, const QString& skladba, const QString& soubor) {
    QString zobrazeni = TextPisne(data);
    // TextPisne has to read data above, before it is moved from here.
    return ZPrecteneho(std::move(zobrazeni), std::move(data), skladba, soubor);
}

TTextPisne NacistTextSkladby(const QString& txt, const QString& mp3, const QString& skladba) {
    if (QFileInfo::exists(NajitSoubor(txt)))
        return NacistText(txt, skladba);
    // Named as the lyrics file is: a song of another format ("Píseň.flac") shares them with its MP3.
    const QString lrc = QFileInfo(txt).completeBaseName() + QStringLiteral(".lrc");
    // The first folder with the file wins. Only the last extension is replaced: "Píseň.live.txt"
    // looks for "Píseň.live.lrc".
    for (const QString& slozka : {QFileInfo(txt).path(), QFileInfo(mp3).path()}) {
        const QString cesta = NajitSoubor(QDir(slozka).filePath(lrc));
        if (!QFileInfo(cesta).isFile())
            continue;
        TTextPisne text = NacistText(cesta, skladba);
        text.Puvod = cesta;
        // An ".lrc" that could not be read has no session, yet its note is returned with Puvod
        // set.
        if (text.Casovani)
            text.Casovani->NastavitCil(txt);
        return text;
    }
    return NacistText(txt, skladba);
}
