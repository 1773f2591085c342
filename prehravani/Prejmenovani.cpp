#include "prehravani/Prejmenovani.h"

#include "common/Chyba.h"
#include "common/Skladby.h"
#include "common/Soubory.h"
#include "prehravani/Skladba.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <sys/stat.h>

const QStringList TPrejmenovaniSkladby::PriponyTextu{QStringLiteral(".txt"), QStringLiteral(".lrc")};

namespace {

QString Nativne(const QString& cesta) {
    return QDir::toNativeSeparators(QFileInfo(cesta).absoluteFilePath());
}

bool Existuje(const QString& cesta, struct stat& stav) {
    return ::lstat(QFile::encodeName(cesta).constData(), &stav) == 0;
}

// A file already there under the new name, in any letter case of its extension, other than the file
// itself (a file system that ignores case finds the file under its new name when only the case changes).
bool JinySouborTamJe(const QString& z, const QString& na) {
    struct stat zdroj {};
    struct stat cil {};
    const QString nalezeny = NajitSoubor(na);
    if (!Existuje(nalezeny, cil))
        return false;
    return !Existuje(z, zdroj) || zdroj.st_dev != cil.st_dev || zdroj.st_ino != cil.st_ino;
}

void OveritJmeno(const QString& jmeno) {
    if (jmeno.isEmpty())
        throw TChyba(QStringLiteral("Název skladby nesmí být prázdný."));
    if (jmeno.contains(u'/'))
        throw TChyba(QStringLiteral("Název skladby nesmí obsahovat znak „/“."));
    if (std::any_of(jmeno.begin(), jmeno.end(),
                    [](QChar znak) { return znak.category() == QChar::Other_Control; }))
        throw TChyba(QStringLiteral("Název skladby nesmí obsahovat konec řádku ani jiné řídicí znaky."));
    // The song list leaves hidden files out.
    if (jmeno.startsWith(u'.'))
        throw TChyba(
            QStringLiteral("Název skladby nesmí začínat tečkou: skladba by se v seznamu neukázala."));
}

struct TPrejmenovani {
    QString Z;
    QString Na;
};

// The file cesta (found in any letter case of its extension) under the new song name, with its own
// extension as it is stored.
TPrejmenovani Soubor(const QString& cesta, qsizetype delkaPripony, const QString& slozka,
                     const QString& nove) {
    const QString nalezeny = NajitSoubor(cesta);
    return {nalezeny, slozka + nove + nalezeny.right(delkaPripony)};
}

// Whether a song file other than the file soubor has the name zaklad with an extension of a song: its
// lyrics are those of the song soubor too.
bool SdiliTexty(const QString& slozka, const QString& zaklad, const QString& soubor) {
    QStringList pripony{QStringLiteral(".mp3")};
    for (const char* pripona : PriponyJinychFormatu)
        pripony.append(QLatin1String(pripona));
    for (const QString& pripona : std::as_const(pripony)) {
        const QString jiny = NajitSoubor(slozka + zaklad + pripona);
        if (QFileInfo(jiny).fileName() != soubor && QFileInfo::exists(jiny))
            return true;
    }
    return false;
}

} // namespace

void TPrejmenovaniSkladby::Sledovat(TSledovani sledovani) {
    m_sledovani.append(std::move(sledovani));
}

QString TPrejmenovaniSkladby::Prejmenovat(const TINI& ini, const QString& stare, const QString& nove) const {
    const QString slozkaMp3 = SlozkaProCesty(ini.ZdrojMP3);
    const QString slozkaTextu = SlozkaProCesty(ini.ZdrojTXT);
    // A song of another format keeps its extension, typed or not; its lyrics are those of its name
    // without it, and follow it only when no other song file has that name.
    const bool jinyFormat = SkladbaZeSlozek(ini, stare).Mp3 == slozkaMp3 + stare;
    const QString pripona = jinyFormat ? stare.mid(JmenoSkladby(stare).size()) : QString();
    QString zaklad = nove.trimmed();
    if (jinyFormat && zaklad.endsWith(pripona, Qt::CaseInsensitive))
        zaklad.chop(pripona.size());
    const QString jmeno = zaklad + pripona;
    if (jmeno == stare)
        return stare;
    OveritJmeno(zaklad);

    const QString mp3 = QStringLiteral(".mp3");
    QList<TPrejmenovani> soubory{jinyFormat ? Soubor(slozkaMp3 + stare, 0, slozkaMp3, jmeno)
                                            : Soubor(slozkaMp3 + stare + mp3, mp3.size(), slozkaMp3, jmeno)};
    if (!QFileInfo(soubory.front().Z).isFile())
        throw TChyba(QStringLiteral("Soubor %1 nelze přejmenovat: soubor neexistuje.")
                         .arg(Nativne(soubory.front().Z)));
    // The lyrics files in the lyrics folder, and the .lrc beside the MP3: every place lyrics are read from.
    const QString stareTexty = jinyFormat ? JmenoSkladby(stare) : stare;
    QList<std::pair<QString, QString>> texty;
    for (const QString& priponaTextu : PriponyTextu)
        texty.append({slozkaTextu, priponaTextu});
    if (slozkaMp3 != slozkaTextu)
        texty.append({slozkaMp3, QStringLiteral(".lrc")});
    if (jinyFormat && SdiliTexty(slozkaMp3, stareTexty, stare))
        texty.clear();
    for (const auto& [slozka, priponaTextu] : std::as_const(texty)) {
        const TPrejmenovani text = Soubor(slozka + stareTexty + priponaTextu, priponaTextu.size(), slozka,
                                          jinyFormat ? zaklad : jmeno);
        if (QFileInfo(text.Z).isFile())
            soubory.append(text);
    }
    for (const TPrejmenovani& soubor : std::as_const(soubory))
        if (JinySouborTamJe(soubor.Z, soubor.Na))
            throw TChyba(QStringLiteral("Skladbu nelze přejmenovat: soubor %1 už existuje.")
                             .arg(Nativne(NajitSoubor(soubor.Na))));

    for (qsizetype i = 0; i < soubory.size(); ++i) {
        QString duvod;
        if (PrejmenovatSoubor(soubory[i].Z, soubory[i].Na, &duvod))
            continue;
        QString text = QStringLiteral("Soubor %1 nelze přejmenovat: %2.").arg(Nativne(soubory[i].Z), duvod);
        // Back to the old names, the last renamed first.
        QStringList nevraceno;
        for (qsizetype j = i - 1; j >= 0; --j)
            if (!PrejmenovatSoubor(soubory[j].Na, soubory[j].Z))
                nevraceno.append(Nativne(soubory[j].Na));
        if (nevraceno.isEmpty())
            text += QStringLiteral(" Skladba zůstala beze změny.");
        else
            text += (nevraceno.size() == 1
                         ? QStringLiteral(" Soubor %1 se nepodařilo vrátit k původnímu názvu.")
                         : QStringLiteral(" Soubory %1 se nepodařilo vrátit k původním názvům."))
                        .arg(nevraceno.join(QStringLiteral(", ")));
        throw TChyba(text);
    }
    for (const TSledovani& sledovani : m_sledovani)
        sledovani(stare, jmeno);
    return jmeno;
}
