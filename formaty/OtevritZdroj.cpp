/*
 * Picks a song's source by its name: TDekoder directly, or one made by a function from a shared
 * library, which is searched for on first need and kept in g_jineFormaty. A function set through
 * NastavitJineFormaty before that is used as it is, and the search is skipped. With no function
 * from either, opening throws.
 */
#include "formaty/OtevritZdroj.h"

#include "common/Chyba.h"
#include "common/Skladby.h"
#include "media/Dekoder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <dlfcn.h>

namespace {

std::atomic<TOtevritJinyFormat> g_jineFormaty = nullptr;

// The program's own folder, and lib/kalvora beside its bin.
TOtevritJinyFormat NajitModul() {
    // The link resolves to the running binary, whatever the current folder is.
    const QString program = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    if (program.isEmpty())
        return nullptr;
    const QString slozka = QFileInfo(program).absolutePath();
    for (const QString& kde :
         {slozka, QDir::cleanPath(slozka + QStringLiteral("/../") + QStringLiteral(KALVORA_SLOZKA_MODULU))})
        if (const TOtevritJinyFormat otevrit = NacistModulJinychFormatu(kde))
            return otevrit;
    return nullptr;
}

} // namespace

TOtevritJinyFormat NacistModulJinychFormatu(const QString& slozka) {
    const QString cesta = slozka + u'/' + QLatin1String(ModulJinychFormatu);
    if (!QFileInfo(cesta).isFile())
        return nullptr;
    // Never unloaded: the sources it made may outlive whoever asked.
    void* modul = dlopen(QFile::encodeName(cesta).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!modul)
        return nullptr;
    // Null when the library lacks that name, so NajitModul goes on to the next folder.
    return reinterpret_cast<TOtevritJinyFormat>(dlsym(modul, "kalvora_otevrit_jiny_format"));
}

void NastavitJineFormaty(TOtevritJinyFormat otevrit) {
    g_jineFormaty = otevrit;
}

std::unique_ptr<TZdrojZvuku> OtevritZdroj(const QString& soubor) {
    if (!JeJinyFormat(soubor))
        return std::make_unique<TDekoder>(soubor);
    // The static keeps a failed search too, so a missing module is looked for once per process.
    if (!g_jineFormaty) {
        // Loading and the first songs' threads may race: each finds the same module.
        static const TOtevritJinyFormat nalezeny = NajitModul();
        g_jineFormaty = nalezeny;
    }
    // Read once, so that the pointer tested is the one called.
    if (const TOtevritJinyFormat otevrit = g_jineFormaty)
        return std::unique_ptr<TZdrojZvuku>(otevrit(soubor));
    throw ChybaOtevreniSkladby(soubor, QStringLiteral("chybí podpora jiných formátů než MP3."),
                               QStringLiteral("Program nenašel svou část pro jiné formáty (%1).")
                                   .arg(QLatin1String(ModulJinychFormatu)));
}
