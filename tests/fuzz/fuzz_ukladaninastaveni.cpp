// Saving a settings file on disk, in a folder of its own for each input: the new bytes, or the old ones
// whole when the save fails, and never a temporary file left behind, whatever the folder and the file
// allow (a read-only folder writes in place), through a second name or a symbolic link.
// Input: one byte of the case's bits (below), the file's bytes up to the first NUL; after it, writes
// separated by NUL, each one byte that picks the key and the value in UTF-8. Run as root, the save runs
// as the user nobody, for whom a read-only folder is read-only.

#include "common/Chyba.h"
#include "common/Soubory.h"
#include "settings/IniSoubor.h"
#include "tests/fuzz/Fuzz.h"

#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace {

enum : uchar {
    SlozkaJenCteni = 1, // the folder cannot be written
    SouborJenCteni = 2, // the file cannot be written
    DruheJmeno = 4,     // a hard link to the file
    PresOdkaz = 8,      // saved through a symbolic link
    Nedokonceny = 16,   // a temporary file of a save that was killed lies beside it
    BezSouboru = 32,    // no file yet
};

constexpr uid_t Nikdo = 65534;

const QString Jmeno = QStringLiteral("Kalvora.ini");

// The folder that the inputs' folders are made in, which the user nobody can pass through.
QString Koren() {
    static QTemporaryDir koren;
    static const bool pristupny = ::chmod(QFile::encodeName(koren.path()).constData(), 0711) == 0;
    KONTROLA(pristupny);
    return koren.path();
}

QByteArray Nazev(const QString& cesta) {
    return QFile::encodeName(cesta);
}

void Napsat(const QString& cesta, const QByteArray& data) {
    QFile soubor(cesta);
    KONTROLA(soubor.open(QIODevice::WriteOnly | QIODevice::Truncate) && soubor.write(data) == data.size());
}

QByteArray Precist(const QString& cesta) {
    QFile soubor(cesta);
    return soubor.open(QIODevice::ReadOnly) ? soubor.readAll() : QByteArray();
}

void Vlastnit(const QString& cesta, bool root) {
    if (root)
        KONTROLA(::lchown(Nazev(cesta).constData(), Nikdo, Nikdo) == 0);
}

// While it lives, the process acts as the user nobody (when it is root).
class TJakoNikdo {
public:
    explicit TJakoNikdo(bool root) : m_root(root) {
        if (m_root)
            KONTROLA(::setegid(Nikdo) == 0 && ::seteuid(Nikdo) == 0);
    }
    ~TJakoNikdo() {
        if (m_root)
            KONTROLA(::seteuid(0) == 0 && ::setegid(0) == 0);
    }
    TJakoNikdo(const TJakoNikdo&) = delete;
    TJakoNikdo& operator=(const TJakoNikdo&) = delete;

private:
    bool m_root;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* vstup, size_t velikost) {
    if (velikost == 0)
        return 0;
    const uchar pripad = vstup[0];
    const QByteArray data = Vstup(vstup + 1, velikost - 1);
    const qsizetype nula = data.indexOf('\0');
    const QByteArray puvodni = nula < 0 ? data : data.left(nula);
    const bool existuje = !(pripad & BezSouboru);
    const bool root = ::geteuid() == 0;

    static const QList<std::pair<QString, QString>> klice{
        {QStringLiteral("Nastaveni"), QStringLiteral("ZdrojMP3")},
        {QStringLiteral("Pismo"), QStringLiteral("Velikost")},
        {QStringLiteral("Jine"), QStringLiteral("Klic")}};
    TZapisy zapisy;
    if (nula >= 0)
        for (const QByteArray& kus : data.mid(nula + 1).split('\0'))
            if (!kus.isEmpty()) {
                const auto& [sekce, klic] = klice[uchar(kus[0]) % klice.size()];
                zapisy.ZapsatRetezec(sekce, klic, QString::fromUtf8(kus.mid(1)));
            }

    // The case's folder, made anew.
    const QString slozka = Koren() + QStringLiteral("/pripad");
    ::chmod(Nazev(slozka).constData(), 0755);
    QDir(slozka).removeRecursively();
    KONTROLA(QDir().mkpath(slozka));
    const QString soubor = slozka + u'/' + Jmeno;
    const QString odkaz = slozka + QStringLiteral("/odkaz.ini");
    const QString druhe = slozka + QStringLiteral("/druhe.ini");
    const QString nedokonceny = slozka + u'/' + u'.' + Jmeno + QStringLiteral(".kalvora-abc123");
    if (existuje) {
        Napsat(soubor, puvodni);
        Vlastnit(soubor, root);
        KONTROLA(::chmod(Nazev(soubor).constData(), pripad & SouborJenCteni ? 0444 : 0640) == 0);
        if (pripad & DruheJmeno)
            KONTROLA(::link(Nazev(soubor).constData(), Nazev(druhe).constData()) == 0);
    }
    if (pripad & PresOdkaz) {
        KONTROLA(::symlink(Jmeno.toUtf8().constData(), Nazev(odkaz).constData()) == 0);
        Vlastnit(odkaz, root);
    }
    if (pripad & Nedokonceny) {
        KONTROLA(JeDocasnySoubor(QFileInfo(nedokonceny).fileName(), Jmeno));
        Napsat(nedokonceny, "[Nastaveni]\r\nZdrojMP3=nedokonce");
        Vlastnit(nedokonceny, root);
    }
    Vlastnit(slozka, root);
    KONTROLA(::chmod(Nazev(slozka).constData(), pripad & SlozkaJenCteni ? 0555 : 0755) == 0);
    struct stat pred {};
    if (existuje)
        KONTROLA(::stat(Nazev(soubor).constData(), &pred) == 0);

    // What the bytes become, by the rules of the file's contents alone.
    TObsahIni obsah(existuje ? puvodni : QByteArray());
    const bool lzeZapsat = obsah.Zapsat(zapisy);
    bool ulozeno = true;
    {
        const TJakoNikdo nikdo(root);
        try {
            TIniSoubor(pripad & PresOdkaz ? odkaz : soubor).Zapsat(zapisy);
        } catch (const TChyba&) {
            ulozeno = false;
        }
    }
    // Saved exactly when the values can be written and the file can be: in a folder that can be
    // written, or in place; a read-only file is never written over, not even by root.
    const bool ocekavano =
        lzeZapsat && !(existuje && (pripad & SouborJenCteni)) && (!(pripad & SlozkaJenCteni) || existuje);
    KONTROLA(ulozeno == ocekavano);
    if (ulozeno || existuje)
        KONTROLA(Precist(soubor) == (ulozeno ? obsah.Data() : puvodni));
    else
        KONTROLA(!QFileInfo::exists(soubor));
    if (existuje && (pripad & DruheJmeno))
        KONTROLA(Precist(druhe) == Precist(soubor));
    if (pripad & PresOdkaz)
        KONTROLA(QFileInfo(odkaz).isSymLink());
    if (ulozeno && existuje) {
        struct stat po {};
        KONTROLA(::stat(Nazev(soubor).constData(), &po) == 0);
        KONTROLA(po.st_uid == pred.st_uid && po.st_gid == pred.st_gid);
        KONTROLA((po.st_mode & 07777) == (pred.st_mode & 07777));
        KONTROLA(po.st_nlink == pred.st_nlink);
    }
    // No temporary file of this save is left; one of a killed save goes when a new one is made beside it.
    for (const QString& jmeno : QDir(slozka).entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (JeDocasnySoubor(jmeno, Jmeno))
            KONTROLA(slozka + u'/' + jmeno == nedokonceny &&
                     (!ulozeno || (pripad & (SlozkaJenCteni | DruheJmeno))));
    // So that the folder can go at the end of the run, whoever runs it.
    ::chmod(Nazev(slozka).constData(), 0755);
    return 0;
}
