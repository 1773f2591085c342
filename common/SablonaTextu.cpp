/*
 * Builds the starting text of a lyrics file from the file's name and writes it, turning a failed
 * write into a TChyba with the path and the reason.
 */
#include "common/SablonaTextu.h"

#include "common/Chyba.h"
#include "common/Formatovani.h"
#include "common/Soubory.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <QTextBoundaryFinder>

int PocetZnaku(const QString& text) {
    QTextBoundaryFinder hranice(QTextBoundaryFinder::Grapheme, text);
    int pocet = 0;
    // An "e" followed by a combining accent is passed in one step and counts once; an empty text
    // gives 0.
    while (hranice.toNextBoundary() > 0)
        ++pocet;
    return pocet;
}

QByteArray SablonaTextu(const QString& titul) {
    const QStringList radky{titul, RetezecZnaku(u'=', PocetZnaku(titul)), QString(), QString()};
    QByteArray data;
    for (const QString& radek : radky)
        data += radek.toUtf8() + "\r\n";
    return data;
}

void ZapsatSablonuTextu(const QString& cesta) {
    const QFileInfo soubor(cesta);
    QString chyba;
    // completeBaseName removes only the last extension: "A.B.txt" gets the title "A.B".
    if (!ZapsatCelySoubor(cesta, SablonaTextu(soubor.completeBaseName()), &chyba))
        throw TChyba(QStringLiteral("Soubor %1 nelze vytvořit: %2")
                         .arg(QDir::toNativeSeparators(soubor.absoluteFilePath()), chyba));
}
