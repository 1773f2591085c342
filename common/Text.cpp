/*
 * Turns the bytes of text files into QString and back, and builds the text shown for a song's
 * lyrics. Without a UTF-16 mark, bytes are tested for the UTF-8 mark, then for valid UTF-8, and
 * fall to Windows-1250 last. The lyrics path finds and reads the file, tests for UTF-16 before
 * anything else, cuts at the first NUL and evens out line ends; a failed read becomes a message in
 * place of the lyrics.
 */
#include "common/Text.h"

#include "common/Soubory.h"

#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>

namespace {

const QByteArray BomUtf8("\xEF\xBB\xBF", 3);

bool JePlatneUtf8(QByteArrayView data) {
    // Stateless makes a sequence cut off at the end an error, instead of being held back for a
    // next call.
    QStringDecoder dekoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // decode() converts lazily: the text must be taken for the error state to be known.
    [[maybe_unused]] const QString text = dekoder.decode(data);
    return !dekoder.hasError();
}

} // namespace

TKodovani RozpoznatKodovani(const QByteArray& data) {
    if (data.startsWith(BomUtf8))
        return TKodovani::Utf8SBom;
    // Empty data and plain ASCII are valid UTF-8, so they never come out as Windows-1250.
    return JePlatneUtf8(data) ? TKodovani::Utf8 : TKodovani::Windows1250;
}

QString DekodovatText(const QByteArray& data, TKodovani kodovani) {
    switch (kodovani) {
    case TKodovani::Utf8SBom:
        // The caller names the encoding, so data may be shorter than the mark; min keeps sliced()
        // within it, and two bytes give an empty text.
        return QString::fromUtf8(QByteArrayView(data).sliced(std::min<qsizetype>(data.size(), 3)));
    case TKodovani::Utf8:
        return QString::fromUtf8(data);
    case TKodovani::Windows1250:
        break;
    }
    QStringDecoder dekoder("windows-1250");
    return dekoder.decode(data);
}

QString DekodovatText(const QByteArray& data, TKodovani* kodovani) {
    const TKodovani zjistene = RozpoznatKodovani(data);
    if (kodovani)
        *kodovani = zjistene;
    return DekodovatText(data, zjistene);
}

bool ZakodovatText(const QString& text, TKodovani kodovani, QByteArray& vysledek) {
    // Both UTF-8 kinds give the same bytes, without a mark.
    if (kodovani != TKodovani::Windows1250) {
        vysledek = text.toUtf8();
        return true;
    }
    QStringEncoder koder("windows-1250");
    QByteArray data = koder.encode(text);
    // The encoder puts a substitute where a character has no code; a round trip shows it.
    if (koder.hasError() || DekodovatText(data, TKodovani::Windows1250) != text)
        return false;
    vysledek = std::move(data);
    return true;
}

TPoradiUtf16 RozpoznatUtf16(QByteArrayView data) {
    if (data.startsWith("\xFF\xFE"))
        return TPoradiUtf16::LittleEndian;
    if (data.startsWith("\xFE\xFF"))
        return TPoradiUtf16::BigEndian;
    return TPoradiUtf16::Zadne;
}

QString JednotkyUtf16(QByteArrayView data, TPoradiUtf16 poradi) {
    // Two bytes of mark go off first: 7 bytes make (7 - 2) / 2 = 2 units and the last byte is
    // dropped. Empty data would give -1, hence the max.
    const qsizetype jednotek = std::max<qsizetype>(0, (data.size() - 2) / 2);
    QString text(jednotek, Qt::Uninitialized);
    char16_t* cil = reinterpret_cast<char16_t*>(text.data());
    const bool le = poradi == TPoradiUtf16::LittleEndian;
    for (qsizetype i = 0; i < jednotek; ++i) {
        const uchar a = uchar(data[2 + 2 * i]);
        const uchar b = uchar(data[3 + 2 * i]);
        // Bytes 5A 01 are 0x015A in little endian and 0x5A01 in big endian.
        cil[i] = le ? char16_t(a | b << 8) : char16_t(b | a << 8);
    }
    return text;
}

QByteArray BajtyUtf16(QStringView jednotky, TPoradiUtf16 poradi) {
    QByteArray data(jednotky.size() * 2, Qt::Uninitialized);
    const bool le = poradi == TPoradiUtf16::LittleEndian;
    for (qsizetype i = 0; i < jednotky.size(); ++i) {
        const char16_t z = jednotky[i].unicode();
        data[2 * i + (le ? 0 : 1)] = char(z & 0xFF);
        data[2 * i + (le ? 1 : 0)] = char(z >> 8);
    }
    return data;
}

QString TextPisne(const QByteArray& data) {
    QString text;
    // Must come before the cut at a zero byte: in UTF-16 a plain "A" already holds one, and the
    // text would end there.
    if (const TPoradiUtf16 poradi = RozpoznatUtf16(data); poradi != TPoradiUtf16::Zadne) {
        text = JednotkyUtf16(data, poradi);
        if (const qsizetype nula = text.indexOf(QChar(u'\0')); nula >= 0)
            text.truncate(nula);
    } else {
        // Cut first, so that whatever follows the NUL cannot change how the text is decoded.
        const qsizetype nula = data.indexOf('\0');
        text = DekodovatText(nula < 0 ? data : data.left(nula));
    }
    // Pairs go first; otherwise the CR of each pair would become a line break of its own and
    // double the lines.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

QString NacistTextPisne(const QString& cesta, std::optional<QByteArray>* data) {
    const QString nalezeny = NajitSoubor(cesta);
    QString duvod;
    qint64 velikost = -1;
    std::optional<QByteArray> precteno = PrecistBeznySoubor(nalezeny, &duvod, NejvetsiTextPisne, &velikost);
    if (data)
        *data = precteno;
    if (precteno)
        return TextPisne(*precteno);
    if (velikost >= 0) {
        // Tenths of a megabyte, rounded by adding half a megabyte before the division: 4718592
        // bytes give 45, shown as "4,5", and 5242880 give 50, shown as "5".
        const qint64 desetiny = (velikost * 10 + 512 * 1024) / (1024 * 1024);
        const QString mb = desetiny % 10 ? QStringLiteral("%1,%2").arg(desetiny / 10).arg(desetiny % 10)
                                         : QString::number(desetiny / 10);
        return QStringLiteral("Soubor s texty je příliš velký (%1 MB).\n(%2)").arg(mb, nalezeny);
    }
    // exists() follows symbolic links, so a link whose target is gone is reported as not found.
    if (!QFileInfo::exists(nalezeny))
        return QStringLiteral("Soubor s texty nebyl nalezen.\n(%1)").arg(cesta);
    return QStringLiteral("Soubor s texty nelze přečíst: %1.\n(%2)").arg(duvod, nalezeny);
}
