/*
 * Turns setlist names into file paths in one folder, and reads setlists back from files. A name
 * goes through SouborProNazev, which makes it fit for a file name, and SouborPoPrejmenovani then
 * looks for a path no other setlist holds. A small pointer file in the same folder keeps the path
 * of the setlist opened last. Nacist needs no object and takes a playlist from any folder.
 */
#include "program/UlozisteProgramu.h"

#include "common/Soubory.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

const QString Pripona = QStringLiteral(".m3u8");
// Its text is one path. Setlist names lose their leading dots, so a setlist's file can't take this
// name.
const QString Ukazatel = QStringLiteral(".posledni");
// A playlist of thousands of entries is a few hundred KiB.
constexpr qint64 NejvetsiProgram = 16 * 1024 * 1024;

} // namespace

TUlozisteProgramu::TUlozisteProgramu(const QString& slozka)
    : m_slozka(slozka.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
                                      QStringLiteral("/Programy")
                                : QDir::cleanPath(slozka)) {
}

// Separators are replaced before leading dots are dropped: "../a/b" becomes "..-a-b", then "-a-b",
// and the file stays directly in m_slozka.
QString TUlozisteProgramu::SouborProNazev(const QString& nazev) const {
    QString jmeno = nazev.trimmed();
    for (QChar& znak : jmeno)
        if (znak == u'/' || znak == u'\\' || znak.unicode() < 32)
            znak = u'-';
    while (jmeno.startsWith(u'.'))
        jmeno.remove(0, 1);
    jmeno.truncate(200);
    if (jmeno.isEmpty())
        jmeno = QStringLiteral("Program");
    return m_slozka + u'/' + jmeno + Pripona;
}

bool TUlozisteProgramu::JeVeSlozce(const QString& soubor) const {
    return QDir::cleanPath(QFileInfo(soubor).absolutePath()) == m_slozka;
}

// The file's own current path counts as free, so saving under an unchanged name keeps it. An empty
// soubor is treated as a new setlist of the folder. If "Mix.m3u8" belongs to another setlist, "Mix
// (2).m3u8" is tried, then "Mix (3).m3u8".
QString TUlozisteProgramu::SouborPoPrejmenovani(const QString& soubor, const QString& nazev) const {
    if (!soubor.isEmpty() && !JeVeSlozce(soubor))
        return soubor;
    const QString novy = SouborProNazev(nazev);
    if (novy == soubor || !QFileInfo::exists(novy))
        return novy;
    // Another setlist has that name: a number after it.
    const QString zaklad = novy.chopped(Pripona.size());
    for (int i = 2;; ++i) {
        const QString dalsi = QStringLiteral("%1 (%2)%3").arg(zaklad).arg(i).arg(Pripona);
        if (dalsi == soubor || !QFileInfo::exists(dalsi))
            return dalsi;
    }
}

QString TUlozisteProgramu::Posledni() const {
    const auto data = PrecistBeznySoubor(m_slozka + u'/' + Ukazatel, nullptr, 64 * 1024);
    if (!data)
        return {};
    const QString soubor = QString::fromUtf8(*data).trimmed();
    return QFileInfo(soubor).isFile() ? soubor : QString();
}

void TUlozisteProgramu::NastavitPosledni(const QString& soubor) {
    if (Posledni() == soubor)
        return;
    QDir().mkpath(m_slozka);
    // Only which setlist opens at the next start: a folder that cannot be written keeps quiet here, the
    // setlist's own file says so.
    ZapsatCelySoubor(m_slozka + u'/' + Ukazatel, soubor.toUtf8() + '\n');
}

std::optional<TObsahProgramu> TUlozisteProgramu::Nacist(const QString& soubor, QString* chyba) {
    const auto data = PrecistBeznySoubor(soubor, chyba, NejvetsiProgram);
    if (!data)
        return std::nullopt;
    TObsahProgramu obsah = CistProgram(*data, QFileInfo(soubor).absolutePath());
    // A playlist without #PLAYLIST is named after its file: "Mix 1.2.m3u8" gives "Mix 1.2", as
    // only the last suffix is cut.
    if (obsah.Nazev.isEmpty())
        obsah.Nazev = QFileInfo(soubor).completeBaseName();
    return obsah;
}
