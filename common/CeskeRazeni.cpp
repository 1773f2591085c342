#include "common/CeskeRazeni.h"

#include <QVarLengthArray>

#include <algorithm>
#include <array>

namespace {

// Weights are UTF-16 units. The levels are separated by a unit below every weight, so that a key whose
// level ends first sorts first.
constexpr char16_t KonecUrovne = 0x0001;
constexpr char16_t Bezna = 0x0005;        // secondary and tertiary weight of an unmarked, lower-case element
constexpr char16_t Varianta = 0x0006;     // tertiary weight of a letter written another way (ß for ss, …)
constexpr char16_t Velke = 0x0007;        // tertiary weight of an upper-case letter
constexpr char16_t Mezera = 0x0100;       // every kind of space
constexpr char16_t Znamenko = 0x0200;     // + position in ZnamenkaAscii
constexpr char16_t JineZnamenko = 0x0400; // followed by the code point: signs outside the table
constexpr char16_t Cislo = 0x0800;        // followed by the digit count and the digits
constexpr char16_t Cislice = 0x0010;      // + digit value, + digit count
constexpr char16_t Pismeno = 0x1000;      // + position in the Czech alphabet
constexpr char16_t JinePismeno = 0x2000;  // + plane, followed by the low 16 bits: letters of other scripts

// Punctuation and signs in the order of the Unicode collation's root table, typographic dashes and quotes
// beside their plain forms.
constexpr std::u16string_view ZnamenkaAscii =
    u"_-\u2013\u2014,;:!?.'\u2018\u2019\u201A\"\u201C\u201D\u201E\u00AB\u00BB()[]{}@*/\\&#%`^+<=>|~$";

// The Czech alphabet's letters as the order knows them; "ch" is handled where it is read.
constexpr std::u16string_view Abeceda = u"abc\u010Ddefgh\1ijklmnopqr\u0159s\u0161tuvwxyz\u017E";
constexpr char16_t PoradiCh = char16_t(Abeceda.find(u'\1'));

char16_t VahaPismena(char16_t pismeno) {
    return char16_t(Pismeno + Abeceda.find(pismeno));
}

// Secondary weights of the combining marks in the root table's order; other marks after them.
char16_t VahaZnaminka(char32_t znak) {
    constexpr std::array<char32_t, 10> poradi{0x0301, 0x0300, 0x0306, 0x0302, 0x030C,
                                              0x030A, 0x0308, 0x030B, 0x0303, 0x0307};
    for (size_t i = 0; i < poradi.size(); ++i)
        if (poradi[i] == znak)
            return char16_t(0x0010 + i);
    return char16_t(0x0100 + (znak & 0x0FFF));
}

// Latin letters with no decomposition, written as the letters they sort with, with a secondary weight
// that tells them from those letters: after the first letter (ø is o with a stroke), and for ß, æ and œ
// one above every mark's, as the root table has it.
struct TRozepsanePismeno {
    std::u16string_view pismena;
    char16_t znaminko = 0;
};

constexpr char16_t Preskrtnuti = 0x001A; // after the ten marks of VahaZnaminka
constexpr char16_t Slitek = 0x7000;

TRozepsanePismeno RozepsanePismeno(char32_t maly) {
    switch (maly) {
    case 0x00DF:
        return {u"ss", Slitek};
    case 0x00E6:
        return {u"ae", Slitek};
    case 0x0153:
        return {u"oe", Slitek};
    case 0x00F8:
        return {u"o", Preskrtnuti};
    case 0x0142:
        return {u"l", Preskrtnuti};
    case 0x0111:
        return {u"d", Preskrtnuti};
    case 0x00F0:
        return {u"d", Preskrtnuti};
    case 0x00FE:
        return {u"th", Slitek};
    case 0x0131:
        return {u"i", Preskrtnuti};
    default:
        return {};
    }
}

// The canonical decompositions of the Latin letters below the combining marks (U+0300), where nearly
// every letter of a Czech name lies, made once: the first unit is the length.
using TRozklad = std::array<char16_t, 4>;
constexpr char16_t ZacatekZnaminek = 0x0300;

const std::array<TRozklad, ZacatekZnaminek>& RozkladyLatinky() {
    static const auto tabulka = [] {
        std::array<TRozklad, ZacatekZnaminek> rozklady{};
        for (char16_t u = 0; u < ZacatekZnaminek; ++u) {
            const QString rozlozeny = QString(QChar(u)).normalized(QString::NormalizationForm_D);
            if (rozlozeny.size() >= qsizetype(rozklady[u].size()))
                continue; // none in this range; such a letter is simply kept whole
            rozklady[u][0] = char16_t(rozlozeny.size());
            std::copy(rozlozeny.utf16(), rozlozeny.utf16() + rozlozeny.size(), rozklady[u].begin() + 1);
        }
        return rozklady;
    }();
    return tabulka;
}

class TKlic {
public:
    explicit TKlic(QStringView text) {
        // Letters with marks are taken apart (č is c with a caron), so that each mark is seen on its own.
        if (std::all_of(text.begin(), text.end(), [](QChar znak) { return znak.unicode() < 0x80; })) {
            m_text = text;
        } else if (std::all_of(text.begin(), text.end(),
                               [](QChar znak) { return znak.unicode() < ZacatekZnaminek; })) {
            const auto& rozklady = RozkladyLatinky();
            m_rozlozeny.reserve(2 * text.size());
            for (const QChar znak : text) {
                const TRozklad& rozklad = rozklady[znak.unicode()];
                if (rozklad[0] == 0)
                    m_rozlozeny += znak;
                else
                    m_rozlozeny.append(reinterpret_cast<const QChar*>(rozklad.data() + 1), rozklad[0]);
            }
            m_text = m_rozlozeny;
        } else {
            // Marks of their own may need putting in canonical order, which only the full form does.
            m_rozlozeny = text.toString().normalized(QString::NormalizationForm_D);
            m_text = m_rozlozeny;
        }
        m_prvni.reserve(3 * m_text.size() + 2);
    }

    QString Klic() {
        qsizetype i = 0;
        while (i < m_text.size())
            i = Prvek(i);
        m_prvni.reserve(m_prvni.size() + m_druha.size() + m_treti.size() + 2);
        m_prvni += KonecUrovne;
        m_prvni.append(reinterpret_cast<const QChar*>(m_druha.data()), m_druha.size());
        m_prvni += KonecUrovne;
        m_prvni.append(reinterpret_cast<const QChar*>(m_treti.data()), m_treti.size());
        return m_prvni;
    }

private:
    char32_t ZnakNa(qsizetype i, qsizetype& dalsi) const {
        const QChar znak = m_text[i];
        if (znak.isHighSurrogate() && i + 1 < m_text.size() && m_text[i + 1].isLowSurrogate()) {
            dalsi = i + 2;
            return QChar::surrogateToUcs4(znak, m_text[i + 1]);
        }
        dalsi = i + 1;
        return znak.unicode();
    }

    void Pridat(char16_t prvni, char16_t treti = Bezna) {
        m_prvni += prvni;
        m_druha.append(Bezna);
        m_treti.append(treti);
    }

    // One element from position i: a letter (perhaps "ch" or one of č ř š ž), a number, a sign or a mark.
    // Returns where the next one begins.
    qsizetype Prvek(qsizetype i) {
        qsizetype dalsi = i;
        const char32_t znak = ZnakNa(i, dalsi);
        const QChar::Category druh = QChar::category(znak);
        if (druh == QChar::Mark_NonSpacing || druh == QChar::Mark_SpacingCombining ||
            druh == QChar::Mark_Enclosing) {
            m_druha.append(VahaZnaminka(znak));
            return dalsi;
        }
        if (QChar::isDigit(znak))
            return CisloOd(i);
        if (QChar::isSpace(znak)) {
            Pridat(Mezera, znak == u' ' ? Bezna : Varianta);
            return dalsi;
        }
        if (QChar::isLetter(znak))
            return PismenoOd(znak, dalsi);
        if (druh == QChar::Other_Control || druh == QChar::Other_Format)
            return dalsi;
        if (znak == 0x2026) { // an ellipsis sorts as three full stops
            for (int tecka = 0; tecka < 3; ++tecka)
                Pridat(char16_t(Znamenko + ZnamenkaAscii.find(u'.')), Varianta);
            return dalsi;
        }
        const size_t kde = znak <= 0xFFFF ? ZnamenkaAscii.find(char16_t(znak)) : ZnamenkaAscii.npos;
        if (kde != ZnamenkaAscii.npos) {
            Pridat(char16_t(Znamenko + kde));
        } else {
            Pridat(JineZnamenko);
            m_prvni += char16_t(znak & 0xFFFF);
        }
        return dalsi;
    }

    qsizetype PismenoOd(char32_t znak, qsizetype dalsi) {
        const char16_t treti = QChar::isUpper(znak) || QChar::isTitleCase(znak) ? Velke : Bezna;
        const char32_t maly = QChar::toLower(znak);
        if (maly == u'c' || maly == u'r' || maly == u's' || maly == u'z') {
            if (dalsi < m_text.size() && m_text[dalsi].unicode() == 0x030C) {
                constexpr std::u16string_view sHackem = u"\u010D\u0159\u0161\u017E";
                Pridat(VahaPismena(sHackem[std::u16string_view(u"crsz").find(char16_t(maly))]), treti);
                return dalsi + 1;
            }
            if (maly == u'c' && dalsi < m_text.size() && m_text[dalsi].toLower() == u'h') {
                // The two letters' cases in turn: ch, cH, Ch, CH.
                Pridat(char16_t(Pismeno + PoradiCh), treti);
                m_treti.append(m_text[dalsi].isUpper() ? Velke : Bezna);
                return dalsi + 1;
            }
        }
        if (maly >= u'a' && maly <= u'z') {
            Pridat(VahaPismena(char16_t(maly)), treti);
            return dalsi;
        }
        if (const TRozepsanePismeno jako = RozepsanePismeno(maly); !jako.pismena.empty()) {
            for (size_t i = 0; i < jako.pismena.size(); ++i) {
                Pridat(VahaPismena(jako.pismena[i]), treti == Velke ? Velke : Varianta);
                if (i == 0)
                    m_druha.append(jako.znaminko);
            }
            return dalsi;
        }
        Pridat(char16_t(JinePismeno + (maly >> 16)), treti);
        m_prvni += char16_t(maly & 0xFFFF);
        return dalsi;
    }

    // A run of digits as one element: its significant digits' count, then the digits, so that shorter
    // numbers come first and numbers of one length compare digit by digit.
    qsizetype CisloOd(qsizetype i) {
        QString cislice;
        qsizetype dalsi = i;
        for (qsizetype j = i; j < m_text.size(); j = dalsi) {
            const char32_t znak = ZnakNa(j, dalsi);
            if (!QChar::isDigit(znak))
                break;
            const int hodnota = QChar::digitValue(znak);
            if (hodnota != 0 || !cislice.isEmpty())
                cislice += char16_t(Cislice + hodnota);
            i = dalsi;
        }
        if (cislice.isEmpty())
            cislice += Cislice; // all zeros: the number 0
        Pridat(Cislo);
        m_prvni += char16_t(Cislice + cislice.size());
        m_prvni += cislice;
        return i;
    }

    QString m_rozlozeny;
    QStringView m_text;
    QString m_prvni;
    // The lower levels, before they are appended to the first: most names fit without a heap block.
    QVarLengthArray<char16_t, 128> m_druha, m_treti;
};

} // namespace

QString KlicCeskehoRazeni(QStringView text) {
    return TKlic(text).Klic();
}
