#include "settings/IniSoubor.h"

#include "common/Chyba.h"
#include "common/Soubory.h"
#include "common/Text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>

#include <limits>
#include <optional>

namespace {

const QByteArray BomUtf8("\xEF\xBB\xBF", 3);

// One line of the file as stored: its bytes and its own line end (empty for a last line without one),
// so that lines we do not touch are written back exactly as they were.
struct TRadek {
    QByteArray obsah;
    QByteArray konec;
};

struct TObsah {
    QList<TRadek> radky;
    TKodovani kodovani = TKodovani::Utf8;
};

enum class TDruhRadku { Jiny, Sekce, Klic };

struct TRozbor {
    TDruhRadku druh = TDruhRadku::Jiny;
    QString jmeno;
    QString hodnota;
};

std::optional<TObsah> NacistObsah(const QString& cesta) {
    TObsah obsah;
    QFile soubor(cesta);
    if (!soubor.exists())
        return obsah;
    if (!soubor.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray data = soubor.readAll();
    obsah.kodovani = RozpoznatKodovani(data);
    if (obsah.kodovani == TKodovani::Utf8SBom)
        data.remove(0, BomUtf8.size());

    qsizetype zacatek = 0;
    while (zacatek < data.size()) {
        qsizetype i = zacatek;
        while (i < data.size() && data[i] != '\n' && data[i] != '\r')
            ++i;
        TRadek radek{data.mid(zacatek, i - zacatek), {}};
        if (i < data.size()) {
            const qsizetype delka = (data[i] == '\r' && i + 1 < data.size() && data[i + 1] == '\n') ? 2 : 1;
            radek.konec = data.mid(i, delka);
            i += delka;
        }
        obsah.radky.append(std::move(radek));
        zacatek = i;
    }
    return obsah;
}

// The mark of a UTF-8 file is taken off before the file is cut into lines.
QString Dekodovat(const TRadek& radek, TKodovani kodovani) {
    return DekodovatText(radek.obsah, kodovani == TKodovani::Utf8SBom ? TKodovani::Utf8 : kodovani);
}

TRozbor Rozebrat(const QString& radek) {
    const QString text = radek.trimmed();
    TRozbor rozbor;
    if (text.startsWith(u';'))
        return rozbor;
    if (text.startsWith(u'[')) {
        const qsizetype konec = text.indexOf(u']');
        rozbor.druh = TDruhRadku::Sekce;
        rozbor.jmeno = text.mid(1, konec < 0 ? -1 : konec - 1).trimmed();
        return rozbor;
    }
    const qsizetype rovnitko = text.indexOf(u'=');
    if (rovnitko < 0)
        return rozbor;
    rozbor.druh = TDruhRadku::Klic;
    rozbor.jmeno = text.left(rovnitko).trimmed();
    rozbor.hodnota = text.mid(rovnitko + 1).trimmed();
    // Like Windows, a value in a matching pair of quotes is read without them.
    const QString& h = rozbor.hodnota;
    if (h.size() >= 2 && (h.front() == u'"' || h.front() == u'\'') && h.back() == h.front())
        rozbor.hodnota = h.mid(1, h.size() - 2);
    return rozbor;
}

bool StejneJmeno(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Index of the first line of the section's header, or -1.
qsizetype NajitSekci(const TObsah& obsah, const QString& sekce) {
    for (qsizetype i = 0; i < obsah.radky.size(); ++i) {
        const TRozbor r = Rozebrat(Dekodovat(obsah.radky[i], obsah.kodovani));
        if (r.druh == TDruhRadku::Sekce && StejneJmeno(r.jmeno, sekce))
            return i;
    }
    return -1;
}

QByteArray KonecRadkuSouboru(const TObsah& obsah) {
    for (const TRadek& radek : obsah.radky)
        if (!radek.konec.isEmpty())
            return radek.konec;
    return QByteArrayLiteral("\r\n");
}

QString ChybaZapisu(const QString& cesta) {
    return QStringLiteral("Unable to write to %1")
        .arg(QDir::toNativeSeparators(QFileInfo(cesta).absoluteFilePath()));
}

// The new lines are encoded in the file's own encoding; when Windows-1250 cannot hold a character of
// theirs, the whole file moves to UTF-8 rather than lose it.
QList<QByteArray> ZakodovatRadky(TObsah& obsah, const QStringList& radky) {
    QList<QByteArray> vysledek;
    for (const QString& radek : radky) {
        QByteArray data;
        if (!ZakodovatText(radek, obsah.kodovani, data)) {
            for (TRadek& stary : obsah.radky)
                stary.obsah = Dekodovat(stary, obsah.kodovani).toUtf8();
            obsah.kodovani = TKodovani::Utf8;
            return ZakodovatRadky(obsah, radky);
        }
        vysledek.append(data);
    }
    return vysledek;
}

void Ulozit(const QString& cesta, const TObsah& obsah) {
    const QFileInfo info(cesta);
    // Root may write over a file without write permission; the file's own bits still say "read-only".
    if (info.exists() && (!info.isWritable() || !(info.permissions() & QFileDevice::WriteOwner)))
        throw TChyba(ChybaZapisu(cesta));

    QByteArray data;
    if (obsah.kodovani == TKodovani::Utf8SBom)
        data = BomUtf8;
    for (const TRadek& radek : obsah.radky)
        data += radek.obsah + radek.konec;

    if (!ZapsatCelySoubor(cesta, data))
        throw TChyba(ChybaZapisu(cesta));
}

int Cislice(QChar znak, int zaklad) {
    const char16_t c = znak.unicode();
    const int hodnota = (c >= u'0' && c <= u'9')   ? c - u'0'
                        : (c >= u'a' && c <= u'f') ? c - u'a' + 10
                        : (c >= u'A' && c <= u'F') ? c - u'A' + 10
                                                   : zaklad;
    return hodnota < zaklad ? hodnota : -1;
}

} // namespace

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
    qint64 hodnota = 0;
    for (const QChar znak : zbytek) {
        const int cislice = Cislice(znak, zaklad);
        if (cislice < 0)
            return vychozi;
        hodnota = hodnota * zaklad + cislice;
        if (hodnota > mez)
            return vychozi;
    }
    if (zaklad == 16)
        hodnota = qint64(qint32(quint32(hodnota)));
    return int(zaporne ? -hodnota : hodnota);
}

TIniSoubor::TIniSoubor(QString cesta) : m_cesta(std::move(cesta)) {
}

QString TIniSoubor::CistRetezec(const QString& sekce, const QString& klic, const QString& vychozi) const {
    const std::optional<TObsah> obsah = NacistObsah(m_cesta);
    if (!obsah)
        return vychozi;
    const qsizetype zacatek = NajitSekci(*obsah, sekce);
    if (zacatek < 0)
        return vychozi;
    for (qsizetype i = zacatek + 1; i < obsah->radky.size(); ++i) {
        const TRozbor r = Rozebrat(Dekodovat(obsah->radky[i], obsah->kodovani));
        if (r.druh == TDruhRadku::Sekce)
            break;
        if (r.druh == TDruhRadku::Klic && StejneJmeno(r.jmeno, klic)) {
            QString hodnota = r.hodnota.left(NejdelsiHodnota);
            if (!hodnota.isEmpty() && hodnota.back().isHighSurrogate())
                hodnota.chop(1);
            return hodnota;
        }
    }
    return vychozi;
}

int TIniSoubor::CistCislo(const QString& sekce, const QString& klic, int vychozi) const {
    return PrevestNaCislo(CistRetezec(sekce, klic, QString()), vychozi);
}

bool TIniSoubor::CistLogickou(const QString& sekce, const QString& klic, bool vychozi) const {
    return CistCislo(sekce, klic, vychozi ? 1 : 0) != 0;
}

void TIniSoubor::ZapsatRetezec(const QString& sekce, const QString& klic, const QString& hodnota) {
    std::optional<TObsah> nacteny = NacistObsah(m_cesta);
    if (!nacteny)
        throw TChyba(ChybaZapisu(m_cesta));
    TObsah& obsah = *nacteny;
    const QByteArray konecRadku = KonecRadkuSouboru(obsah);
    const QString radekKlice = klic + u'=' + hodnota;

    const auto vlozit = [&](qsizetype kam, const QStringList& radky) {
        const QList<QByteArray> data = ZakodovatRadky(obsah, radky);
        if (kam > 0 && obsah.radky[kam - 1].konec.isEmpty())
            obsah.radky[kam - 1].konec = konecRadku;
        for (qsizetype j = 0; j < data.size(); ++j)
            obsah.radky.insert(kam + j, TRadek{data[j], konecRadku});
    };

    const qsizetype zacatek = NajitSekci(obsah, sekce);
    if (zacatek < 0) {
        QStringList radky{u'[' + sekce + u']', radekKlice};
        // A blank line keeps the new section apart from the one before it.
        if (!obsah.radky.isEmpty() && !Dekodovat(obsah.radky.back(), obsah.kodovani).trimmed().isEmpty())
            radky.prepend(QString());
        vlozit(obsah.radky.size(), radky);
    } else {
        qsizetype posledniKlic = zacatek;
        bool nahrazen = false;
        for (qsizetype i = zacatek + 1; i < obsah.radky.size(); ++i) {
            const TRozbor r = Rozebrat(Dekodovat(obsah.radky[i], obsah.kodovani));
            if (r.druh == TDruhRadku::Sekce)
                break;
            if (r.druh != TDruhRadku::Klic)
                continue;
            if (StejneJmeno(r.jmeno, klic)) {
                obsah.radky[i].obsah = ZakodovatRadky(obsah, {radekKlice}).front();
                nahrazen = true;
                break;
            }
            posledniKlic = i;
        }
        if (!nahrazen)
            vlozit(posledniKlic + 1, {radekKlice});
    }
    Ulozit(m_cesta, obsah);
}

void TIniSoubor::ZapsatCislo(const QString& sekce, const QString& klic, int hodnota) {
    ZapsatRetezec(sekce, klic, QString::number(hodnota));
}

void TIniSoubor::ZapsatLogickou(const QString& sekce, const QString& klic, bool hodnota) {
    ZapsatRetezec(sekce, klic, hodnota ? QStringLiteral("1") : QStringLiteral("0"));
}
