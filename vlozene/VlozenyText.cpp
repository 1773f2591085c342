/*
 * Finds a song's lyrics inside its MP3 when no lyrics file supplies them. NajitTextSkladby asks
 * the file lookup first, then PrecistVlozenyText, which reads the ID3v2 tag and prefers USLT text
 * to SYLT entries. The latter pass through LrcZeSylt, so both kinds reach TextZDat as one string
 * of lines. The frame name goes along as Puvod, and PopisPuvodu tells it from a file name by its
 * prefix.
 */
#include "vlozene/VlozenyText.h"

#include "common/Skladby.h"
#include "common/Soubory.h"
#include "common/Text.h"

#include <QFile>
#include <QFileInfo>

#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/synchronizedlyricsframe.h>
#include <taglib/unsynchronizedlyricsframe.h>

namespace {

QString ZTagLib(const TagLib::String& text) {
    return QString::fromStdString(text.to8Bit(true));
}

// Lines as the lyrics reader takes them.
QString SjednotitKonce(QString text) {
    // The pair goes first: replaced singly, its two characters would give two line ends with an
    // empty line between.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

} // namespace

QString LrcZeSylt(const QList<TRadekSylt>& radky) {
    QStringList lrc;
    for (const TRadekSylt& radek : radky) {
        // Out-of-range times are pinned, not dropped: a negative one becomes 00:00.000 and the
        // highest is 999:59.999. For 83456 ms the parts below are 1, 23 and 456, giving
        // [01:23.456].
        const qint64 cas = std::clamp<qint64>(radek.Cas, 0, (999 * 60 + 59) * 1000 + 999);
        const QString znacka = QStringLiteral("[%1:%2.%3]")
                                   .arg(cas / 60000, 2, 10, QChar(u'0'))
                                   .arg(cas / 1000 % 60, 2, 10, QChar(u'0'))
                                   .arg(cas % 1000, 3, 10, QChar(u'0'));
        QString text = radek.Text;
        text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        text.replace(u'\r', u' ');
        text.replace(u'\n', u' ');
        lrc.append(znacka + text.trimmed());
    }
    return lrc.join(u'\n');
}

std::optional<TVlozenyText> PrecistVlozenyText(const QString& mp3) {
    // TagLib opens what it is given: a FIFO or a device would block or never end.
    if (!QFileInfo(mp3).isFile())
        return std::nullopt;
    // False skips the audio properties; only the tag is needed.
    TagLib::MPEG::File soubor(QFile::encodeName(mp3).constData(), false);
    if (!soubor.isValid() || !soubor.hasID3v2Tag())
        return std::nullopt;
    // The map and its frames belong to soubor, so their text is copied into QStrings before
    // returning. A USLT frame holding only blanks is passed over and the next one tried.
    const TagLib::ID3v2::FrameListMap& ramce = soubor.ID3v2Tag()->frameListMap();
    if (const auto uslt = ramce.find("USLT"); uslt != ramce.end())
        for (const TagLib::ID3v2::Frame* ramec : uslt->second)
            if (const auto* text = dynamic_cast<const TagLib::ID3v2::UnsynchronizedLyricsFrame*>(ramec))
                if (const QString slova = SjednotitKonce(ZTagLib(text->text())); !slova.trimmed().isEmpty())
                    return TVlozenyText{slova, QStringLiteral("ID3v2 USLT")};
    if (const auto sylt = ramce.find("SYLT"); sylt != ramce.end())
        for (const TagLib::ID3v2::Frame* ramec : sylt->second) {
            const auto* text = dynamic_cast<const TagLib::ID3v2::SynchronizedLyricsFrame*>(ramec);
            // Stamps counted in MPEG frames would be wrong as the milliseconds of TRadekSylt.
            if (!text ||
                text->timestampFormat() != TagLib::ID3v2::SynchronizedLyricsFrame::AbsoluteMilliseconds)
                continue;
            QList<TRadekSylt> radky;
            for (const auto& radek : text->synchedText())
                radky.append(TRadekSylt{ZTagLib(radek.text), qint64(radek.time)});
            if (!radky.isEmpty())
                return TVlozenyText{LrcZeSylt(radky), QStringLiteral("ID3v2 SYLT")};
        }
    return std::nullopt;
}

TTextPisne NajitTextSkladby(const QString& txt, const QString& mp3, const QString& skladba) {
    TTextPisne text = NacistTextSkladby(txt, mp3, skladba);
    // An existing txt ends the search even without Casovani, so embedded lyrics do not displace
    // it.
    if (text.Casovani || QFileInfo::exists(NajitSoubor(txt)) || JeJinyFormat(mp3))
        return text;
    const std::optional<TVlozenyText> vlozeny = PrecistVlozenyText(NajitSoubor(mp3));
    if (!vlozeny)
        return text;
    // Kept as UTF-8, the encoding the new lyrics file gets.
    TTextPisne novy = TextZDat(vlozeny->Text.toUtf8(), skladba, QString());
    novy.Casovani->NastavitCil(txt);
    novy.Puvod = vlozeny->Ramec;
    return novy;
}

QString PopisPuvodu(const QString& puvod) {
    if (puvod.isEmpty())
        return QString();
    if (puvod.startsWith(QStringLiteral("ID3v2 ")))
        return QStringLiteral("Text uložený ve skladbě (%1)").arg(puvod);
    return QStringLiteral("Text ze souboru %1").arg(puvod);
}
