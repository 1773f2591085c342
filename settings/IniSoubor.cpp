/*
 * Reads and rewrites INI text as a list of raw lines, so that lines a write doesn't concern can go
 * back unchanged. TIniSoubor loads the file's bytes for each call and hands them to a TObsahIni,
 * which splits them into lines and decodes a line when it has to be examined. Reads look up a
 * key's text and convert it to a number or a flag on top of that. Writes are gathered in TZapisy,
 * applied to the lines in memory, and reach the disk as one block of bytes. The encoding is shared
 * by all lines, so a change of it has to convert every one of them.
 */
#include "settings/IniSoubor.h"

#include "common/Chyba.h"
#include "common/Soubory.h"
#include "common/Text.h"

#include <QDir>
#include <QFileInfo>

#include <limits>
#include <optional>

namespace {

const QByteArray BomUtf8("\xEF\xBB\xBF", 3);

enum class TDruhRadku { Jiny, Sekce, Klic };

// What one line means. jmeno is the section or key name, hodnota is filled for key lines, and a
// line of druh Jiny leaves both empty.
struct TRozbor {
    TDruhRadku druh = TDruhRadku::Jiny;
    QString jmeno;
    QString hodnota;
};

// The order of the tests decides the kind: ";a=b" is a comment and "[a=b]" a section, although
// both contain "=". A line without "=" is neither a section nor a key, and writes pass over it.
TRozbor Rozebrat(const QString& radek) {
    const QString text = radek.trimmed();
    TRozbor rozbor;
    if (text.startsWith(u';'))
        return rozbor;
    if (text.startsWith(u'[')) {
        const qsizetype konec = text.indexOf(u']');
        rozbor.druh = TDruhRadku::Sekce;
        // A header without "]" still counts, with the rest of the line as its name. For "[Pismo]"
        // the bracket is at 6, so five characters from index 1 are taken.
        rozbor.jmeno = text.mid(1, konec < 0 ? -1 : konec - 1).trimmed();
        return rozbor;
    }
    // The first "=" separates, so "a=b=c" is key "a" with value "b=c".
    const qsizetype rovnitko = text.indexOf(u'=');
    if (rovnitko < 0)
        return rozbor;
    rozbor.druh = TDruhRadku::Klic;
    rozbor.jmeno = text.left(rovnitko).trimmed();
    rozbor.hodnota = text.mid(rovnitko + 1).trimmed();
    // Like Windows, a value in a matching pair of quotes is read without them.
    const QString& h = rozbor.hodnota;
    // The length test keeps a value that is a single quote character from being taken as a pair.
    // Spaces inside the quotes survive, because trimming came before.
    if (h.size() >= 2 && (h.front() == u'"' || h.front() == u'\'') && h.back() == h.front())
        rozbor.hodnota = h.mid(1, h.size() - 2);
    return rozbor;
}

bool StejneJmeno(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool MaKonecRadku(const QString& text) {
    return text.contains(u'\n') || text.contains(u'\r');
}

QString ChybaZapisu(const QString& cesta) {
    return QStringLiteral("Unable to write to %1")
        .arg(QDir::toNativeSeparators(QFileInfo(cesta).absoluteFilePath()));
}

// Nothing for a file that exists but is no regular file or cannot be read; empty for a missing one.
std::optional<QByteArray> NacistData(const QString& cesta) {
    // A missing file counts as empty content, which lets the first write create it. A failed read
    // has to stay distinct from that, or a write would replace a file whose content was never
    // seen.
    if (!QFileInfo::exists(cesta))
        return QByteArray();
    return PrecistBeznySoubor(cesta);
}

// Gives the digit's value in the base zaklad, or -1. A character that is no digit gets the value
// zaklad itself and so fails the final comparison, as "a" (10) does in base 10.
int Cislice(QChar znak, int zaklad) {
    const char16_t c = znak.unicode();
    const int hodnota = (c >= u'0' && c <= u'9')   ? c - u'0'
                        : (c >= u'a' && c <= u'f') ? c - u'a' + 10
                        : (c >= u'A' && c <= u'F') ? c - u'A' + 10
                                                   : zaklad;
    return hodnota < zaklad ? hodnota : -1;
}

} // namespace

// The sign comes before the base mark: "-$10" gives -16. A lone "$" leaves no digits and gives
// vychozi. "0x" is too short for a prefix, so it is read as decimal and fails at "x".
int PrevestNaCislo(const QString& text, int vychozi) {
    QStringView zbytek(text);
    bool zaporne = false;
    if (!zbytek.isEmpty() && (zbytek.front() == u'-' || zbytek.front() == u'+')) {
        zaporne = zbytek.front() == u'-';
        zbytek = zbytek.sliced(1);
    }
    int zaklad = 10;
    if (zbytek.startsWith(u'$')) {
        zaklad = 16;
        zbytek = zbytek.sliced(1);
    } else if (zbytek.size() >= 3 && (zbytek.startsWith(u"0x") || zbytek.startsWith(u"0X"))) {
        zaklad = 16;
        zbytek = zbytek.sliced(2);
    }
    if (zbytek.isEmpty())
        return vychozi;
    // Hexadecimal may use all 32 bits (colour codes of system colours are 0xFF......).
    const qint64 mez =
        zaklad == 16 ? 0xFFFFFFFFLL : qint64(std::numeric_limits<int>::max()) + (zaporne ? 1 : 0);
    // The limit is tested after each digit, so hodnota is at most 0xFFFFFFFF before the next
    // multiplication, and 64 bits hold the result however long the text is.
    qint64 hodnota = 0;
    for (const QChar znak : zbytek) {
        const int cislice = Cislice(znak, zaklad);
        if (cislice < 0)
            return vychozi;
        hodnota = hodnota * zaklad + cislice;
        if (hodnota > mez)
            return vychozi;
    }
    // The 32 bits are taken as a signed number: "$FFFFFFFF" gives -1, and "$FF000005" gives
    // -16777211.
    if (zaklad == 16)
        hodnota = qint64(qint32(quint32(hodnota)));
    // The sign is applied in 64 bits, since 2147483648 from "-2147483648" doesn't fit an int until
    // it is negated.
    return int(zaporne ? -hodnota : hodnota);
}

// Returns the object itself so that calls can be chained. Entries are not merged: with two writes
// of the same key, the later one replaces the line the earlier one left.
TZapisy& TZapisy::ZapsatRetezec(const QString& sekce, const QString& klic, const QString& hodnota) {
    m_polozky.append(TZapis{sekce, klic, hodnota});
    return *this;
}

TZapisy& TZapisy::ZapsatCislo(const QString& sekce, const QString& klic, int hodnota) {
    return ZapsatRetezec(sekce, klic, QString::number(hodnota));
}

TZapisy& TZapisy::ZapsatLogickou(const QString& sekce, const QString& klic, bool hodnota) {
    return ZapsatRetezec(sekce, klic, hodnota ? QStringLiteral("1") : QStringLiteral("0"));
}

// Cuts bytes, not decoded text, and stores each line's end with it, so mixed line ends survive.
// "a=1\r\nb=2" becomes "a=1" with CR LF and "b=2" with an empty end. A line end at the very end of
// the data starts no further line.
TObsahIni::TObsahIni(const QByteArray& vstup) {
    m_kodovani = RozpoznatKodovani(vstup);
    const QByteArrayView data = m_kodovani == TKodovani::Utf8SBom
                                    ? QByteArrayView(vstup).sliced(BomUtf8.size())
                                    : QByteArrayView(vstup);
    qsizetype zacatek = 0;
    while (zacatek < data.size()) {
        qsizetype i = zacatek;
        while (i < data.size() && data[i] != '\n' && data[i] != '\r')
            ++i;
        TRadek radek{data.sliced(zacatek, i - zacatek).toByteArray(), {}};
        if (i < data.size()) {
            // CR LF has to be taken as one end; otherwise each such line would be followed by an
            // empty one.
            const qsizetype delka = (data[i] == '\r' && i + 1 < data.size() && data[i + 1] == '\n') ? 2 : 1;
            radek.konec = data.sliced(i, delka).toByteArray();
            i += delka;
        }
        m_radky.append(std::move(radek));
        zacatek = i;
    }
}

// The mark of a UTF-8 file is taken off before the file is cut into lines.
QString TObsahIni::Text(qsizetype radek) const {
    return DekodovatText(m_radky[radek].obsah,
                         m_kodovani == TKodovani::Utf8SBom ? TKodovani::Utf8 : m_kodovani);
}

// Index of the section's header line, or -1.
qsizetype TObsahIni::NajitSekci(const QString& sekce) const {
    // The first matching header wins. A later section of the same name is neither read by Hodnota
    // nor changed by a write.
    for (qsizetype i = 0; i < m_radky.size(); ++i) {
        const TRozbor r = Rozebrat(Text(i));
        if (r.druh == TDruhRadku::Sekce && StejneJmeno(r.jmeno, sekce))
            return i;
    }
    return -1;
}

std::optional<QString> TObsahIni::Hodnota(const QString& sekce, const QString& klic) const {
    const qsizetype zacatek = NajitSekci(sekce);
    if (zacatek < 0)
        return std::nullopt;
    for (qsizetype i = zacatek + 1; i < m_radky.size(); ++i) {
        const TRozbor r = Rozebrat(Text(i));
        if (r.druh == TDruhRadku::Sekce)
            break;
        if (r.druh == TDruhRadku::Klic && StejneJmeno(r.jmeno, klic)) {
            QString hodnota = r.hodnota.left(NejdelsiHodnota);
            // The cut may fall inside a surrogate pair. Its first half alone is no valid
            // character, so it goes too and the value has 2046 units.
            if (!hodnota.isEmpty() && hodnota.back().isHighSurrogate())
                hodnota.chop(1);
            return hodnota;
        }
    }
    return std::nullopt;
}

// Keys before the first header belong to no section and are left out. The optional tells that
// state from a header "[]", whose name is empty. Unlike Hodnota, this also lists keys of repeated
// sections.
QList<std::pair<QString, QString>> TObsahIni::Klice() const {
    QList<std::pair<QString, QString>> klice;
    std::optional<QString> sekce;
    for (qsizetype i = 0; i < m_radky.size(); ++i) {
        const TRozbor r = Rozebrat(Text(i));
        if (r.druh == TDruhRadku::Sekce)
            sekce = r.jmeno;
        else if (r.druh == TDruhRadku::Klic && sekce)
            klice.append({*sekce, r.jmeno});
    }
    return klice;
}

QByteArray TObsahIni::Data() const {
    QByteArray data;
    if (m_kodovani == TKodovani::Utf8SBom)
        data = BomUtf8;
    for (const TRadek& radek : m_radky)
        data += radek.obsah + radek.konec;
    return data;
}

// Text decodes with m_kodovani, so the old value must stay in place until the last line is
// converted. The lines become UTF-8 bytes whatever kodovani says, so only a UTF-8 kind may be
// passed.
void TObsahIni::PrevestNa(TKodovani kodovani) {
    for (qsizetype i = 0; i < m_radky.size(); ++i)
        m_radky[i].obsah = Text(i).toUtf8();
    m_kodovani = kodovani;
}

// A new line in the file's own encoding; when Windows-1250 cannot hold a character of it, the whole
// file moves to UTF-8 rather than lose it.
QByteArray TObsahIni::Zakodovat(const QString& text) {
    QByteArray data;
    if (!ZakodovatText(text, m_kodovani, data)) {
        PrevestNa(TKodovani::Utf8);
        data = text.toUtf8();
    }
    return data;
}

void TObsahIni::ZapsatJeden(const TZapisy::TZapis& zapis) {
    // New lines take the end of the first line that has one; CR LF serves a file without any.
    QByteArray konecRadku = QByteArrayLiteral("\r\n");
    for (const TRadek& radek : std::as_const(m_radky))
        if (!radek.konec.isEmpty()) {
            konecRadku = radek.konec;
            break;
        }
    const QString radekKlice = zapis.klic + u'=' + zapis.hodnota;

    const auto vlozit = [&](qsizetype kam, const QStringList& radky) {
        QList<QByteArray> data;
        for (const QString& radek : radky)
            data.append(Zakodovat(radek));
        // A last line without an end must get one first, or "a=1" and a new "b=2" would join into
        // "a=1b=2".
        if (kam > 0 && m_radky[kam - 1].konec.isEmpty())
            m_radky[kam - 1].konec = konecRadku;
        for (qsizetype j = 0; j < data.size(); ++j)
            m_radky.insert(kam + j, TRadek{data[j], konecRadku, true});
    };

    const qsizetype zacatek = NajitSekci(zapis.sekce);
    if (zacatek < 0) {
        // As Windows writes it: the new section right after the last line, without a blank line.
        vlozit(m_radky.size(), {u'[' + zapis.sekce + u']', radekKlice});
        return;
    }
    // Starts at the header, so a section without keys gets its first key right below it. With the
    // header at 4, keys at 5 and 6 and a blank line at 7, the new key goes in at 7 and the blank
    // line stays behind it.
    qsizetype posledniKlic = zacatek;
    for (qsizetype i = zacatek + 1; i < m_radky.size(); ++i) {
        const TRozbor r = Rozebrat(Text(i));
        if (r.druh == TDruhRadku::Sekce)
            break;
        if (r.druh != TDruhRadku::Klic)
            continue;
        if (StejneJmeno(r.jmeno, zapis.klic)) {
            // The whole line is replaced, so the key takes the spelling of the write and old
            // indentation goes; the line end stays. Encoding comes first because it may convert
            // all lines.
            const QByteArray data = Zakodovat(radekKlice);
            m_radky[i].obsah = data;
            return;
        }
        posledniKlic = i;
    }
    vlozit(posledniKlic + 1, {radekKlice});
}

// A line that ends in CR alone, followed by an empty line that ends in LF, would read as one line with
// CR LF: the empty line would be gone. Only lines that a write added can meet like that; they take an
// end that keeps both lines.
void TObsahIni::OddelitRadky() {
    // For example, "[A]\rk=1\n\n" gains "j=2" with the first line's CR, just before the empty line
    // with LF. The new line's end becomes CR LF, and the empty line remains a line.
    for (qsizetype i = 0; i + 1 < m_radky.size(); ++i) {
        TRadek& radek = m_radky[i];
        TRadek& dalsi = m_radky[i + 1];
        if (radek.konec != "\r" || !dalsi.obsah.isEmpty() || !dalsi.konec.startsWith('\n'))
            continue;
        if (dalsi.novy)
            dalsi.konec = QByteArrayLiteral("\r");
        else
            radek.konec = QByteArrayLiteral("\r\n");
    }
}

bool TObsahIni::Zapsat(const TZapisy& zapisy) {
    // Every entry is checked before the first is applied, so a refusal leaves the lines untouched.
    for (const TZapisy::TZapis& zapis : zapisy.Polozky())
        if (MaKonecRadku(zapis.sekce) || MaKonecRadku(zapis.klic) || MaKonecRadku(zapis.hodnota))
            return false;
    for (const TZapisy::TZapis& zapis : zapisy.Polozky())
        ZapsatJeden(zapis);
    OddelitRadky();
    // The encoding is found afresh at every read: bytes that would read as another encoding (Windows-1250
    // that happens to be valid UTF-8, say) would change the meaning of every other value.
    if (RozpoznatKodovani(Data()) != m_kodovani) {
        // Plain UTF-8 is tried first. The byte-order mark is added if the converted bytes still
        // read as something else, or if the file was plain UTF-8 already and had just been read
        // differently.
        const TKodovani puvodni = m_kodovani;
        PrevestNa(TKodovani::Utf8);
        if (RozpoznatKodovani(Data()) != TKodovani::Utf8 || puvodni == TKodovani::Utf8)
            m_kodovani = TKodovani::Utf8SBom;
    }
    return true;
}

TIniSoubor::TIniSoubor(QString cesta) : m_cesta(std::move(cesta)) {
}

// The default stands in for an unreadable file, a missing section or a missing key. A key that is
// there with nothing after "=" gives an empty string, not the default.
QString TIniSoubor::CistRetezec(const QString& sekce, const QString& klic, const QString& vychozi) const {
    const std::optional<QByteArray> data = NacistData(m_cesta);
    if (!data)
        return vychozi;
    return TObsahIni(*data).Hodnota(sekce, klic).value_or(vychozi);
}

// Empty text is no number, so a missing key, an empty value and text such as "abc" all end in
// vychozi.
int TIniSoubor::CistCislo(const QString& sekce, const QString& klic, int vychozi) const {
    return PrevestNaCislo(CistRetezec(sekce, klic, QString()), vychozi);
}

// Any number but 0 is true. A word such as "true" is no number and gives the default.
bool TIniSoubor::CistLogickou(const QString& sekce, const QString& klic, bool vychozi) const {
    return CistCislo(sekce, klic, vychozi ? 1 : 0) != 0;
}

// Starts from what the file holds now, so changes made to other keys since an earlier read are
// kept. Each check that can throw comes before the file is replaced.
void TIniSoubor::Zapsat(const TZapisy& zapisy) {
    const std::optional<QByteArray> data = NacistData(m_cesta);
    if (!data)
        throw TChyba(ChybaZapisu(m_cesta));
    TObsahIni obsah(*data);
    if (!obsah.Zapsat(zapisy))
        throw TChyba(QStringLiteral("Do souboru %1 nelze uložit hodnotu, která obsahuje konec řádku.")
                         .arg(QDir::toNativeSeparators(QFileInfo(m_cesta).absoluteFilePath())));

    const QFileInfo info(m_cesta);
    // Root may write over a file without write permission; the file's own bits still say "read-only".
    if (info.exists() && (!info.isWritable() || !(info.permissions() & QFileDevice::WriteOwner)))
        throw TChyba(ChybaZapisu(m_cesta));
    if (!ZapsatCelySoubor(m_cesta, obsah.Data()))
        throw TChyba(ChybaZapisu(m_cesta));
}

// Each single write reads and replaces the whole file. Values that must change together belong in
// one TZapisy, since two calls can leave the first stored without the second.
void TIniSoubor::ZapsatRetezec(const QString& sekce, const QString& klic, const QString& hodnota) {
    Zapsat(TZapisy().ZapsatRetezec(sekce, klic, hodnota));
}

void TIniSoubor::ZapsatCislo(const QString& sekce, const QString& klic, int hodnota) {
    Zapsat(TZapisy().ZapsatCislo(sekce, klic, hodnota));
}

void TIniSoubor::ZapsatLogickou(const QString& sekce, const QString& klic, bool hodnota) {
    Zapsat(TZapisy().ZapsatLogickou(sekce, klic, hodnota));
}
