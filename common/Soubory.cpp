#include "common/Soubory.h"

#include <QFileInfo>
#include <QSaveFile>

namespace {

bool JeSoubor(const QString& cesta) {
    const QFileInfo info(cesta);
    return info.exists() && !info.isDir();
}

} // namespace

QString NajitSoubor(const QString& cesta) {
    if (JeSoubor(cesta))
        return cesta;
    const qsizetype tecka = cesta.lastIndexOf(u'.');
    const qsizetype lomitko = cesta.lastIndexOf(u'/');
    if (tecka < 0 || tecka < lomitko)
        return cesta;

    // Positions of the extension's letters; each one is tried in both cases (2^n names, n is 3 here).
    QList<qsizetype> pismena;
    for (qsizetype i = tecka + 1; i < cesta.size(); ++i)
        if (cesta[i].toLower() != cesta[i].toUpper())
            pismena.append(i);
    if (pismena.size() > 8)
        return cesta;

    QString varianta = cesta;
    for (quint32 maska = 0; maska < (1u << pismena.size()); ++maska) {
        for (qsizetype j = 0; j < pismena.size(); ++j) {
            const QChar znak = cesta[pismena[j]];
            varianta[pismena[j]] = (maska & (1u << j)) ? znak.toUpper() : znak.toLower();
        }
        if (varianta != cesta && JeSoubor(varianta))
            return varianta;
    }
    return cesta;
}

bool SlozkaExistuje(const QString& cesta) {
    return !cesta.isEmpty() && QFileInfo(cesta).isDir();
}

bool ZapsatCelySoubor(const QString& cesta, const QByteArray& data, QString* chyba) {
    QSaveFile soubor(cesta);
    if (soubor.open(QIODevice::WriteOnly) && soubor.write(data) == data.size() && soubor.commit())
        return true;
    if (chyba)
        *chyba = soubor.errorString();
    return false;
}
