/*
 * Turns the command line into a TPrikazovaRadka, whose Co says whether to start, answer or refuse.
 * RozebratPrikazovouRadku only sorts the arguments and never looks at the disk; OveritSkladbu
 * checks a given file there, and OveritGrafiku looks for a sign of a display. They print nothing
 * and do not exit: the text and the status go back to the caller. Refusals over arguments or the
 * song carry status 2, a missing display status 1.
 */
#include "common/PrikazovaRadka.h"

#include "common/Aplikace.h"

#include <QFileInfo>

namespace {

QString Napoveda(const QString& program) {
    return QStringLiteral("Použití: %1 [--help | --version | SKLADBA.mp3 | PROGRAM.m3u8]\n"
                          "\n"
                          "Přehrává MP3 skladby jedné složky a ukazuje k nim texty písní z druhé složky.\n"
                          "Se souborem SKLADBA.mp3 ukáže skladby jeho složky (jen pro tento běh, nastavení\n"
                          "se nemění) a rovnou ho přehraje. Se seznamem skladeb PROGRAM.m3u8 (nebo .m3u)\n"
                          "ho otevře jako program večera, připravený k přehrání klávesou Enter.\n"
                          "Obě složky a zavírání přehrávače se nastavují v nabídce Nástroje → Nastavení,\n"
                          "písmo a barvy textů v nabídce Nástroje → Nastavení písma. Vše se ukládá do\n"
                          "souboru Kalvora.ini vedle programu, nebo do ~/.config/Kalvora/, když je\n"
                          "program nainstalovaný nebo do jeho složky nelze zapisovat.\n"
                          "\n"
                          "  --help     vypíše tuto nápovědu a skončí\n"
                          "  --version  vypíše verzi programu a skončí\n"
                          "\n"
                          "Klávesy přehrávače, časované texty a další podrobnosti: man %1\n")
        .arg(program);
}

} // namespace

TPrikazovaRadka RozebratPrikazovouRadku(const QStringList& argumenty, const QString& program,
                                        const QString& verze) {
    // A pass of its own, so that "-x --version" answers instead of refusing "-x". It gives "--" no
    // meaning: "-- --help" still prints the help.
    for (const QString& argument : argumenty) {
        if (argument == QLatin1String("--version"))
            return {TPrikazovaRadka::Druh::Odpovedet,
                    QStringLiteral("%1 %2\n").arg(QString::fromLatin1(NazevAplikace), verze), 0};
        if (argument == QLatin1String("--help"))
            return {TPrikazovaRadka::Druh::Odpovedet, Napoveda(program), 0};
    }
    const auto odmitnout = [&](const QString& text) {
        return TPrikazovaRadka{TPrikazovaRadka::Druh::Odmitnout,
                               text + QStringLiteral("\nNápovědu vypíše příkaz %1 --help.\n").arg(program),
                               2};
    };
    TPrikazovaRadka prikaz;
    bool volby = true;
    for (const QString& argument : argumenty) {
        // Only the first "--" is dropped. After it "-a.mp3" is a song name, and so is a second
        // "--".
        if (volby && argument == QLatin1String("--")) {
            volby = false;
            continue;
        }
        // An empty argument is refused even after "--", because an empty Skladba means that no
        // song was given.
        if ((volby && argument.startsWith(u'-')) || argument.isEmpty())
            return odmitnout(QStringLiteral("%1: neznámý argument „%2“.").arg(program, argument));
        if (!prikaz.Skladba.isEmpty())
            return odmitnout(
                QStringLiteral("%1: přehrát lze jen jednu skladbu, „%2“ je navíc.").arg(program, argument));
        prikaz.Skladba = argument;
    }
    return prikaz;
}

TPrikazovaRadka OveritSkladbu(const QString& soubor, const QString& program) {
    const QFileInfo info(soubor);
    const auto odmitnout = [&](const QString& proc) {
        // The arg with two values fills both places in one pass, so a "%1" inside the file name
        // stays as typed.
        return TPrikazovaRadka{TPrikazovaRadka::Druh::Odmitnout,
                               QStringLiteral("%1: %2\n").arg(program, proc.arg(soubor)), 2};
    };
    // QFileInfo follows symbolic links, so a link whose target is gone is reported as not
    // existing.
    if (!info.exists())
        return odmitnout(QStringLiteral("soubor „%1“ neexistuje."));
    // A playlist opens as the setlist.
    const bool seznam = info.fileName().endsWith(QLatin1String(".m3u8"), Qt::CaseInsensitive) ||
                        info.fileName().endsWith(QLatin1String(".m3u"), Qt::CaseInsensitive);
    // A folder named "x.mp3" passes the test for existence and is refused here by isFile.
    if (!info.isFile() || (!seznam && !info.fileName().endsWith(QLatin1String(".mp3"), Qt::CaseInsensitive)))
        return odmitnout(QStringLiteral("„%1“ není soubor MP3 ani program (.m3u8)."));
    TPrikazovaRadka prikaz;
    prikaz.Skladba = info.absoluteFilePath();
    return prikaz;
}

TPrikazovaRadka OveritGrafiku(const QStringList& argumenty, const QString& program,
                              const QProcessEnvironment& prostredi) {
    // A variable set to an empty value counts as not set.
    for (const char* promenna : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        if (!prostredi.value(QString::fromLatin1(promenna)).isEmpty())
            return {};
    // This needs the list from before Qt takes its own options out, or "-platform" would no longer
    // be in it.
    if (argumenty.contains(QLatin1String("-platform")) || argumenty.contains(QLatin1String("--platform")))
        return {};
    return {TPrikazovaRadka::Druh::Odmitnout,
            QStringLiteral("%1: okno nelze otevřít, chybí grafické prostředí (není nastavena proměnná "
                           "DISPLAY ani WAYLAND_DISPLAY).\n")
                .arg(program),
            1};
}
