// The settings layer: a profile file is loaded, every key read, a few keys written, and the result read
// again as a fresh start reads it.
// Input: the file's bytes up to the first NUL; after it, writes separated by NUL, each one byte that
// picks the key (below 128 a key of the file, else one of the program's keys) and the value in UTF-8.

#include "settings/IniSoubor.h"
#include "tests/fuzz/Fuzz.h"

#include <QHash>
#include <QList>
#include <QStringList>

namespace {

struct TKlic {
    QString sekce;
    QString klic;
};

const QList<TKlic> KliceProgramu{
    {"Nastaveni", "ZdrojMP3"}, {"Nastaveni", "ZdrojTXT"}, {"Nastaveni", "PoPrehraniZavritFRM"},
    {"Pismo", "Skript"},       {"Pismo", "Barva"},        {"Pismo", "Vyska"},
    {"Pismo", "Jmeno"},        {"Pismo", "Velikost"},     {"Pismo", "Tucne"},
    {"Pismo", "Kurziva"}};

QString Oznaceni(const QString& sekce, const QString& klic) {
    return sekce.toCaseFolded() + u'\n' + klic.toCaseFolded();
}

struct TRadek {
    QByteArray obsah;
    QByteArray konec;
};

// The lines of the file as stored, cut the way the profile layer cuts them (after a UTF-8 mark).
QList<TRadek> Radky(QByteArray data) {
    if (data.startsWith("\xEF\xBB\xBF"))
        data.remove(0, 3);
    QList<TRadek> radky;
    qsizetype i = 0;
    while (i < data.size()) {
        qsizetype j = i;
        while (j < data.size() && data[j] != '\n' && data[j] != '\r')
            ++j;
        TRadek radek{data.mid(i, j - i), {}};
        if (j < data.size()) {
            const qsizetype delka = data[j] == '\r' && j + 1 < data.size() && data[j + 1] == '\n' ? 2 : 1;
            radek.konec = data.mid(j, delka);
            j += delka;
        }
        radky.append(radek);
        i = j;
    }
    return radky;
}

// The value as a fresh read takes it, the same rules applied to a file of that one line.
QString PrectenaHodnota(const QString& hodnota) {
    TObsahIni jedna;
    KONTROLA(jedna.Zapsat(TZapisy().ZapsatRetezec(QStringLiteral("s"), QStringLiteral("k"), hodnota)));
    return TObsahIni(jedna.Data())
        .Hodnota(QStringLiteral("s"), QStringLiteral("k"))
        .value_or(QStringLiteral("?"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* vstup, size_t velikost) {
    const QByteArray data = Vstup(vstup, velikost);
    const qsizetype nula = data.indexOf('\0');
    const QByteArray soubor = nula < 0 ? data : data.left(nula);

    const TObsahIni puvodni(soubor);
    KONTROLA(puvodni.Data() == soubor);
    const QList<std::pair<QString, QString>> klice = puvodni.Klice();
    QHash<QString, std::optional<QString>> pred;
    for (const auto& [sekce, klic] : klice) {
        const std::optional<QString> hodnota = puvodni.Hodnota(sekce, klic);
        KONTROLA(!hodnota || hodnota->size() <= TObsahIni::NejdelsiHodnota);
        if (hodnota)
            PrevestNaCislo(*hodnota, 0);
        pred.insert(Oznaceni(sekce, klic), hodnota);
    }

    TZapisy zapisy;
    QHash<QString, QString> zapsane;
    bool koncemRadku = false;
    if (nula >= 0) {
        for (const QByteArray& kus : data.mid(nula + 1).split('\0')) {
            if (kus.isEmpty())
                continue;
            const auto vyber = uchar(kus[0]);
            const TKlic cil = vyber < 128 && !klice.isEmpty() ? TKlic{klice[vyber % klice.size()].first,
                                                                      klice[vyber % klice.size()].second}
                                                              : KliceProgramu[vyber % KliceProgramu.size()];
            const QString hodnota = QString::fromUtf8(kus.mid(1));
            koncemRadku = koncemRadku || hodnota.contains(u'\n') || hodnota.contains(u'\r');
            zapisy.ZapsatRetezec(cil.sekce, cil.klic, hodnota);
            zapsane.insert(Oznaceni(cil.sekce, cil.klic), hodnota);
        }
    }

    TObsahIni obsah = puvodni;
    const bool zapsano = obsah.Zapsat(zapisy);
    KONTROLA(zapsano == !koncemRadku);
    if (!zapsano) {
        KONTROLA(obsah.Data() == soubor);
        return 0;
    }

    // Read again from its bytes alone, as the next start reads it: the written values as written, every
    // other value as before.
    const TObsahIni znovu(obsah.Data());
    KONTROLA(znovu.Kodovani() == obsah.Kodovani());
    KONTROLA(znovu.Data() == obsah.Data());
    for (auto zapis = zapsane.cbegin(); zapis != zapsane.cend(); ++zapis) {
        const QStringList cast = zapis.key().split(u'\n');
        KONTROLA(znovu.Hodnota(cast[0], cast[1]) == PrectenaHodnota(zapis.value()));
    }
    for (auto hodnota = pred.cbegin(); hodnota != pred.cend(); ++hodnota) {
        if (zapsane.contains(hodnota.key()))
            continue;
        const QStringList cast = hodnota.key().split(u'\n');
        KONTROLA(znovu.Hodnota(cast[0], cast[1]) == hodnota.value());
    }

    // Every line that holds none of the written keys is still there, in its order: byte for byte while
    // the file keeps its encoding, the same text when it had to move to UTF-8.
    QStringList jmenaZapsanych;
    for (const QString& oznaceni : zapsane.keys())
        jmenaZapsanych.append(oznaceni.split(u'\n')[1]);
    const bool stejneKodovani = obsah.Kodovani() == puvodni.Kodovani();
    const auto text = [](const TRadek& radek, TKodovani kodovani) {
        return DekodovatText(radek.obsah, kodovani == TKodovani::Utf8SBom ? TKodovani::Utf8 : kodovani);
    };
    const QList<TRadek> nove = Radky(obsah.Data());
    const QList<TRadek> stare = Radky(soubor);
    qsizetype j = 0;
    for (qsizetype i = 0; i < stare.size(); ++i) {
        const QString radek = text(stare[i], puvodni.Kodovani()).trimmed();
        const qsizetype rovnitko = radek.indexOf(u'=');
        if (rovnitko >= 0 && !radek.startsWith(u';') && !radek.startsWith(u'[') &&
            jmenaZapsanych.contains(radek.left(rovnitko).trimmed().toCaseFolded()))
            continue;
        const auto stejny = [&](const TRadek& novy) {
            const bool obsahSedi = stejneKodovani
                                       ? novy.obsah == stare[i].obsah
                                       : text(novy, obsah.Kodovani()) == text(stare[i], puvodni.Kodovani());
            return obsahSedi && (novy.konec == stare[i].konec || stare[i].konec.isEmpty());
        };
        while (j < nove.size() && !stejny(nove[j]))
            ++j;
        KONTROLA(j < nove.size());
        ++j;
    }
    return 0;
}
