#include "program/SouborProgramu.h"

#include "common/Text.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <optional>

namespace {

const QString Hlavicka = QStringLiteral("#EXTM3U");
const QString Extinf = QStringLiteral("#EXTINF:");
const QString Nazev = QStringLiteral("#PLAYLIST:");
// Other players skip a directive they do not know; this one holds what only this program reads.
const QString Nase = QStringLiteral("#KALVORA-PROGRAM:");

// A Windows path (C:\..., \\server\...) names no file here.
bool JeCestaWindows(const QString& umisteni) {
    return (umisteni.size() >= 3 && umisteni[0].isLetter() && umisteni[1] == u':' &&
            (umisteni[2] == u'\\' || umisteni[2] == u'/')) ||
           umisteni.startsWith(QStringLiteral("\\\\"));
}

// One path for one file: cleanPath keeps a leading "//", which names the root here too.
QString Vycistit(const QString& cesta) {
    QString cista = QDir::cleanPath(cesta);
    while (cista.startsWith(QStringLiteral("//")))
        cista.remove(0, 1);
    return cista;
}

QString MistniCesta(const QString& umisteni, const QString& slozka) {
    if (umisteni.contains(QStringLiteral("://"))) {
        const QUrl url(umisteni);
        const QString soubor = url.isLocalFile() ? url.toLocalFile() : QString();
        // "file:" with a relative path (or Qt's resource path, ":/…") names no file of this computer.
        return !soubor.startsWith(u'/') ? QString() : Vycistit(soubor);
    }
    if (JeCestaWindows(umisteni))
        return {};
    if (umisteni.startsWith(u'/'))
        return Vycistit(umisteni);
    return Vycistit(slozka + u'/' + umisteni);
}

// The comma that ends the length and attributes: the first outside double quotes (an attribute's value
// may hold one), else the first.
qsizetype CarkaTitulku(QStringView text) {
    bool vUvozovkach = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'"')
            vUvozovkach = !vUvozovkach;
        else if (text[i] == u',' && !vUvozovkach)
            return i;
    }
    return text.indexOf(u',');
}

struct TExtinf {
    QString Radek;
    int Delka = -1;
    QString Atributy;
    QString Titulek;
};

TExtinf CistExtinf(const QString& radek) {
    TExtinf extinf;
    extinf.Radek = radek;
    const QStringView zbytek = QStringView(radek).mid(Extinf.size());
    const qsizetype carka = CarkaTitulku(zbytek);
    const QStringView pred = carka < 0 ? zbytek : zbytek.left(carka);
    if (carka >= 0)
        extinf.Titulek = zbytek.mid(carka + 1).toString();
    // The length: an optional minus and up to nine digits; what follows (a fraction, attributes) is
    // kept as it stood.
    qsizetype delka = pred.startsWith(u'-') ? 1 : 0;
    const qsizetype zacatekCislic = delka;
    while (delka < pred.size() && delka - zacatekCislic < 9 && pred[delka].isDigit() &&
           pred[delka].unicode() < 128)
        ++delka;
    if (delka > zacatekCislic) {
        extinf.Delka = pred.left(delka).toInt();
        extinf.Atributy = pred.mid(delka).toString();
    } else {
        extinf.Atributy = pred.toString();
    }
    return extinf;
}

void CistVolby(QStringView text, TObsahProgramu& obsah) {
    for (const QStringView cast : text.split(u';')) {
        const qsizetype rovnitko = cast.indexOf(u'=');
        if (rovnitko < 0)
            continue;
        const QStringView klic = cast.left(rovnitko);
        bool ok = false;
        const int hodnota = cast.mid(rovnitko + 1).toInt(&ok);
        if (!ok || hodnota < 0)
            continue;
        if (klic == u"aktualni")
            obsah.Aktualni = hodnota;
        else if (klic == u"pokracovat")
            obsah.Volby.PokracovatPo = std::min(hodnota, 3600);
        else if (klic == u"prubezne")
            obsah.Volby.Prubezne = hodnota != 0;
    }
}

QString NazevSouboru(const TPolozkaProgramu& polozka) {
    const QString cesta = polozka.Cesta.isEmpty() ? polozka.Umisteni : polozka.Cesta;
    QString jmeno = cesta.section(u'/', -1).section(u'\\', -1);
    if (const qsizetype tecka = jmeno.lastIndexOf(u'.'); tecka > 0)
        jmeno.truncate(tecka);
    return jmeno;
}

} // namespace

TObsahProgramu CistProgram(const QByteArray& data, const QString& slozka) {
    TObsahProgramu obsah;
    QString text = DekodovatText(data);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    QStringList predtim;
    std::optional<TExtinf> extinf;
    qsizetype mistoExtinf = 0;
    for (const QString& radek : text.split(u'\n')) {
        if (radek.trimmed().isEmpty())
            continue;
        if (radek.startsWith(u'#')) {
            if (radek == Hlavicka)
                continue;
            if (radek.startsWith(Nazev) && obsah.Nazev.isEmpty()) {
                obsah.Nazev = radek.mid(Nazev.size());
            } else if (radek.startsWith(Nase)) {
                CistVolby(QStringView(radek).mid(Nase.size()), obsah);
            } else if (radek.startsWith(Extinf)) {
                // It stays in its place among the other lines until an entry takes it, so that one
                // that none takes (another came after it) keeps its place.
                predtim.append(radek);
                extinf = CistExtinf(radek);
                mistoExtinf = predtim.size() - 1;
            } else {
                predtim.append(radek);
            }
            continue;
        }
        TPolozkaProgramu polozka;
        polozka.Umisteni = radek;
        polozka.Cesta = MistniCesta(radek, slozka);
        if (extinf) {
            predtim.removeAt(mistoExtinf);
            polozka.Titulek = extinf->Titulek;
            polozka.Delka = extinf->Delka;
            polozka.AtributyExtinf = extinf->Atributy;
            extinf.reset();
        }
        polozka.Predtim = std::exchange(predtim, {});
        obsah.Polozky.append(std::move(polozka));
    }
    obsah.Zaver = std::move(predtim);
    obsah.Aktualni = obsah.Polozky.isEmpty() ? 0 : std::min(obsah.Aktualni, int(obsah.Polozky.size()) - 1);
    return obsah;
}

QByteArray ZapsatProgram(const TObsahProgramu& obsah, const QString& slozka) {
    QString text = Hlavicka + u'\n';
    // A name is one line.
    QString nazev = obsah.Nazev;
    nazev.replace(u'\n', u' ').replace(u'\r', u' ');
    if (!nazev.isEmpty())
        text += Nazev + nazev + u'\n';
    text += Nase + QStringLiteral("aktualni=%1;pokracovat=%2;prubezne=%3\n")
                       .arg(obsah.Aktualni)
                       .arg(obsah.Volby.PokracovatPo)
                       .arg(obsah.Volby.Prubezne ? 1 : 0);
    const QDir kde(slozka);
    for (const TPolozkaProgramu& polozka : obsah.Polozky) {
        for (const QString& radek : polozka.Predtim)
            text += radek + u'\n';
        QString titulek = polozka.Titulek.isEmpty() ? NazevSouboru(polozka) : polozka.Titulek;
        titulek.replace(u'\n', u' ').replace(u'\r', u' ');
        QString extinf = Extinf + QString::number(polozka.Delka) + polozka.AtributyExtinf + u',' + titulek;
        // Attributes that would read back otherwise (a stray quote, digits that would join the length)
        // are another player's damage, and give way to the length and title.
        if (const TExtinf zpet = CistExtinf(extinf);
            zpet.Delka != polozka.Delka || zpet.Atributy != polozka.AtributyExtinf || zpet.Titulek != titulek)
            extinf = Extinf + QString::number(polozka.Delka) + u',' + titulek;
        text += extinf + u'\n';
        QString umisteni = polozka.Umisteni;
        if (!polozka.Cesta.isEmpty()) {
            umisteni = kde.relativeFilePath(polozka.Cesta);
            // A relative path must not read as a directive or as nothing.
            if (umisteni.isEmpty() || umisteni.startsWith(u'#') || umisteni.trimmed().isEmpty() ||
                JeCestaWindows(umisteni))
                umisteni = QStringLiteral("./") + umisteni;
            // A path with "://" in it would read back as an address: such a file is written as its URL.
            if (umisteni.contains(QStringLiteral("://")))
                umisteni = QUrl::fromLocalFile(polozka.Cesta).toString(QUrl::FullyEncoded);
        }
        text += umisteni + u'\n';
    }
    for (const QString& radek : obsah.Zaver)
        text += radek + u'\n';
    return text.toUtf8();
}

TPolozkaProgramu PolozkaProSoubor(const QString& cesta, const QString& titulek, int delka) {
    TPolozkaProgramu polozka;
    polozka.Cesta = Vycistit(QFileInfo(cesta).absoluteFilePath());
    polozka.Umisteni = polozka.Cesta;
    polozka.Titulek = titulek;
    polozka.Delka = delka;
    return polozka;
}
