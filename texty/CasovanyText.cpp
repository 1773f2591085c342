#include "texty/CasovanyText.h"

#include "common/Text.h"

#include <algorithm>
#include <array>
#include <optional>

namespace {

// The same reading serves decoded lines and the file's bytes: everything that makes a tag is ASCII, and
// a byte of a multi-byte letter (in UTF-8 or anything else) is never taken for one.
char16_t Znak(QStringView radek, qsizetype i) {
    return radek[i].unicode();
}
char16_t Znak(QByteArrayView radek, qsizetype i) {
    return char16_t(uchar(radek[i]));
}

bool JeCislice(char16_t z) {
    return z >= u'0' && z <= u'9';
}
bool JeMezera(char16_t z) {
    return z == u' ' || z == u'\t';
}

template <typename V> qsizetype PreskocitMezery(V radek, qsizetype i) {
    while (i < radek.size() && JeMezera(Znak(radek, i)))
        ++i;
    return i;
}

// Up to maximum digits from i; how many were read goes to pocet.
template <typename V> qint64 CistCislice(V radek, qsizetype& i, int maximum, int& pocet) {
    qint64 hodnota = 0;
    pocet = 0;
    while (i < radek.size() && pocet < maximum && JeCislice(Znak(radek, i))) {
        hodnota = hodnota * 10 + (Znak(radek, i) - u'0');
        ++i;
        ++pocet;
    }
    return hodnota;
}

struct TPrectenyCas {
    qint64 Ms;
    qsizetype Konec; // just after the closing bracket
};

// A time tag from i: the opening bracket, one to three digits of minutes, ':', one or two digits of
// seconds 0 to 59, optionally '.' and one to six digits of its fraction (milliseconds and finer, of which
// the milliseconds count), the closing bracket.
template <typename V>
std::optional<TPrectenyCas> CistCas(V radek, qsizetype i, char16_t oteviraci, char16_t zaviraci) {
    if (i >= radek.size() || Znak(radek, i) != oteviraci)
        return std::nullopt;
    ++i;
    int pocet = 0;
    const qint64 minuty = CistCislice(radek, i, 3, pocet);
    if (pocet == 0 || i >= radek.size() || Znak(radek, i) != u':')
        return std::nullopt;
    ++i;
    const qint64 sekundy = CistCislice(radek, i, 2, pocet);
    if (pocet == 0 || sekundy > 59)
        return std::nullopt;
    qint64 ms = (minuty * 60 + sekundy) * 1000;
    if (i < radek.size() && Znak(radek, i) == u'.') {
        ++i;
        const qint64 zlomek = CistCislice(radek, i, 6, pocet);
        if (pocet == 0)
            return std::nullopt;
        static constexpr std::array<int, 7> Nasobek{0, 100, 10, 1, 1, 1, 1};
        static constexpr std::array<int, 7> Delitel{1, 1, 1, 1, 10, 100, 1000};
        ms += zlomek * Nasobek[pocet] / Delitel[pocet];
    }
    if (i >= radek.size() || Znak(radek, i) != zaviraci)
        return std::nullopt;
    return TPrectenyCas{ms, i + 1};
}

bool JePismeno(char16_t z) {
    return (z >= u'a' && z <= u'z') || (z >= u'A' && z <= u'Z');
}

// The key in any letter case.
template <typename V> bool JeKlic(V radek, qsizetype od, qsizetype konec, const char* klic) {
    qsizetype i = od;
    for (; *klic; ++klic, ++i)
        if (i >= konec || (Znak(radek, i) | 0x20) != char16_t(*klic))
            return false;
    return i == konec;
}

struct TPrectenaHlavicka {
    qsizetype Konec;
    bool JePosun;
    qint64 Posun;
};

// A header tag from i: "[key:value]" whose key is ASCII letters only, in any case, with blanks allowed
// around the key and the value; lyrics services put tags of their own ("[tool:…]", "[hash:…]") there.
// An offset counts when its value is a whole number of milliseconds, with or without a sign.
template <typename V> std::optional<TPrectenaHlavicka> CistHlavicku(V radek, qsizetype i) {
    if (i >= radek.size() || Znak(radek, i) != u'[')
        return std::nullopt;
    const qsizetype klic = PreskocitMezery(radek, i + 1);
    qsizetype konecKlice = klic;
    while (konecKlice < radek.size() && JePismeno(Znak(radek, konecKlice)))
        ++konecKlice;
    const qsizetype dvojtecka = PreskocitMezery(radek, konecKlice);
    if (konecKlice == klic || dvojtecka >= radek.size() || Znak(radek, dvojtecka) != u':')
        return std::nullopt;
    qsizetype konec = dvojtecka + 1;
    while (konec < radek.size() && Znak(radek, konec) != u']')
        ++konec;
    if (konec >= radek.size())
        return std::nullopt;

    if (JeKlic(radek, klic, konecKlice, "offset")) {
        qsizetype j = PreskocitMezery(radek, dvojtecka + 1);
        bool zaporny = false;
        if (j < konec && (Znak(radek, j) == u'+' || Znak(radek, j) == u'-')) {
            zaporny = Znak(radek, j) == u'-';
            ++j;
        }
        int pocet = 0;
        // Nine digits are more than a song can need, and never overflow.
        const qint64 hodnota = CistCislice(radek, j, 9, pocet);
        if (pocet > 0 && PreskocitMezery(radek, j) == konec)
            return TPrectenaHlavicka{konec + 1, true, zaporny ? -hodnota : hodnota};
    }
    return TPrectenaHlavicka{konec + 1, false, 0};
}

// Byte-order marks at the start of a line: a file made of two files, each with its own mark, has one in
// front of the second file's first line, and a mark doubled at the start of a file leaves one in front of
// its first line once the decoder has dropped the first. U+FEFF shows nothing, so tags may follow it.
qsizetype DelkaZnacekPoradi(QStringView radek) {
    qsizetype i = 0;
    while (i < radek.size() && radek[i] == QChar(0xFEFF))
        ++i;
    return i;
}
// In the bytes only where they are UTF-8: in Windows-1250 the same bytes are three letters.
qsizetype DelkaZnacekPoradi(QByteArrayView radek, bool utf8) {
    qsizetype i = 0;
    while (utf8 && radek.sliced(i).startsWith("\xEF\xBB\xBF"))
        i += 3;
    return i;
}

template <typename V> TRozborRadku Rozebrat(V radek, qsizetype zacatek) {
    TRozborRadku rozbor;
    rozbor.Znacky = TUsek{zacatek, 0};
    // A timed line: time tags from its first character after blanks, blanks allowed between them.
    const qsizetype odsazeni = PreskocitMezery(radek, zacatek);
    qsizetype i = odsazeni;
    for (auto cas = CistCas(radek, odsazeni, u'[', u']'); cas;
         cas = CistCas(radek, PreskocitMezery(radek, i), u'[', u']')) {
        rozbor.Casy.append(cas->Ms);
        i = cas->Konec;
    }
    if (!rozbor.Casy.isEmpty()) {
        rozbor.Druh = TDruhRadku::Casovany;
        rozbor.Znacky = TUsek{odsazeni, i - odsazeni};
        // Word tags, and time tags inside the text as other programs write word times.
        while (i < radek.size()) {
            auto slovo = CistCas(radek, i, u'<', u'>');
            if (!slovo)
                slovo = CistCas(radek, i, u'[', u']');
            if (slovo) {
                rozbor.ZnackySlov.append(TUsek{i, slovo->Konec - i});
                rozbor.CasySlov.append(slovo->Ms);
                i = slovo->Konec;
            } else {
                ++i;
            }
        }
        return rozbor;
    }

    // A header line: nothing but header tags and blanks.
    TRozborRadku hlavicka = rozbor;
    hlavicka.Druh = TDruhRadku::Hlavicka;
    i = odsazeni;
    bool nejaka = false;
    while (i < radek.size()) {
        const auto znacka = CistHlavicku(radek, i);
        if (!znacka)
            return rozbor;
        if (znacka->JePosun && hlavicka.PocetPosunu++ == 0) {
            hlavicka.ZnackaPosunu = TUsek{i, znacka->Konec - i};
            hlavicka.Posun = znacka->Posun;
        }
        nejaka = true;
        i = PreskocitMezery(radek, znacka->Konec);
    }
    return nejaka ? hlavicka : rozbor;
}

} // namespace

TRozborRadku RozebratRadek(QStringView radek) {
    return Rozebrat(radek, DelkaZnacekPoradi(radek));
}
TRozborRadku RozebratRadek(QByteArrayView radek, bool utf8) {
    return Rozebrat(radek, DelkaZnacekPoradi(radek, utf8));
}

namespace {

// Where a line of more than NejdelsiZobrazenyRadek characters is cut: never inside a surrogate pair.
qsizetype Rez(QStringView radek) {
    qsizetype rez = NejdelsiZobrazenyRadek;
    if (radek[rez - 1].isHighSurrogate())
        --rez;
    return rez;
}

} // namespace

QString ZobrazenyRadek(const QString& radek) {
    if (radek.size() <= NejdelsiZobrazenyRadek)
        return radek;
    return radek.left(Rez(radek)) + u'…';
}

QString ZkratitDlouheRadky(const QString& text) {
    QString vysledek;
    bool zkraceno = false;
    for (qsizetype od = 0; od <= text.size();) {
        qsizetype konec = text.indexOf(u'\n', od);
        if (konec < 0)
            konec = text.size();
        const QStringView radek = QStringView(text).sliced(od, konec - od);
        if (radek.size() > NejdelsiZobrazenyRadek) {
            // The first long line: what comes before it is taken whole.
            if (!zkraceno)
                vysledek = text.left(od);
            zkraceno = true;
            vysledek += radek.first(Rez(radek));
            vysledek += u'…';
        } else if (zkraceno) {
            vysledek += radek;
        }
        if (zkraceno && konec < text.size())
            vysledek += u'\n';
        od = konec + 1;
    }
    return zkraceno ? vysledek : text;
}

bool JeRadekRovnitek(QStringView radek) {
    const QStringView jadro = radek.trimmed();
    return !jadro.isEmpty() && std::all_of(jadro.begin(), jadro.end(), [](QChar z) { return z == u'='; });
}

bool TCasovanyText::JeCasovany() const {
    return std::any_of(Radky.begin(), Radky.end(),
                       [](const TRadekTextu& radek) { return radek.Druh == TDruhRadku::Casovany; });
}

TCasovanyText RozebratCasovanyText(QStringView text) {
    TCasovanyText vysledek;
    vysledek.Radky.reserve(text.count(u'\n') + 1);
    for (qsizetype od = 0; od <= text.size();) {
        qsizetype konec = text.indexOf(u'\n', od);
        if (konec < 0)
            konec = text.size();
        const QStringView radek = text.sliced(od, konec - od);
        od = konec + 1;
        const TRozborRadku rozbor = RozebratRadek(radek);
        TRadekTextu novy;
        novy.Druh = rozbor.Druh;
        novy.Casy = rozbor.Casy;
        novy.Znacky = rozbor.Znacky;
        novy.ZnackySlov = rozbor.ZnackySlov;
        novy.ZnackaPosunu = rozbor.ZnackaPosunu;
        if (rozbor.Druh == TDruhRadku::Casovany) {
            qsizetype zacatek = rozbor.Znacky.Konec();
            for (qsizetype s = 0; s < rozbor.ZnackySlov.size(); ++s) {
                novy.Text += radek.sliced(zacatek, rozbor.ZnackySlov[s].Od - zacatek);
                novy.Slova.append(TSlovo{rozbor.CasySlov[s], novy.Text.size()});
                zacatek = rozbor.ZnackySlov[s].Konec();
            }
            novy.Text += radek.sliced(zacatek);
        } else if (rozbor.Druh == TDruhRadku::Text) {
            novy.Text = radek.toString();
        }
        if (rozbor.ZnackaPosunu.Delka > 0 && vysledek.RadekPosunu < 0) {
            vysledek.RadekPosunu = int(vysledek.Radky.size());
            vysledek.Posun = rozbor.Posun;
        }
        vysledek.Radky.append(std::move(novy));
    }
    vysledek.HlavickaSablony = vysledek.Radky.size() >= 2 && vysledek.Radky[0].Druh == TDruhRadku::Text &&
                               vysledek.Radky[1].Druh == TDruhRadku::Text &&
                               JeRadekRovnitek(vysledek.Radky[1].Text);
    return vysledek;
}

TCasovanyText RozebratCasovanySoubor(const QByteArray& data) {
    const QString text = TextPisne(data);
    return RozebratCasovanyText(text);
}

qint64 ZapisovatelnyCas(qint64 ms) {
    static constexpr qint64 Nejvic = (999 * 60 + 59) * 1000 + 990;
    return std::clamp<qint64>(ms, 0, Nejvic) / 10 * 10;
}

namespace {

QByteArray Znacka(qint64 ms, char oteviraci, char zaviraci) {
    const qint64 cas = ZapisovatelnyCas(ms);
    return oteviraci + QByteArray::number(cas / 60000).rightJustified(2, '0') + ':' +
           QByteArray::number(cas / 1000 % 60).rightJustified(2, '0') + '.' +
           QByteArray::number(cas / 10 % 100).rightJustified(2, '0') + zaviraci;
}

} // namespace

QByteArray ZnackaCasu(qint64 ms) {
    return Znacka(ms, '[', ']');
}
QByteArray ZnackaSlova(qint64 ms) {
    return Znacka(ms, '<', '>');
}
