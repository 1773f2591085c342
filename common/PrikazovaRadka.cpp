#include "common/PrikazovaRadka.h"

#include "common/Aplikace.h"

namespace {

QString Napoveda(const QString& program) {
    return QStringLiteral("Použití: %1 [--help | --version]\n"
                          "\n"
                          "Přehrává MP3 skladby jedné složky a ukazuje k nim texty písní z druhé složky.\n"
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
    for (const QString& argument : argumenty) {
        if (argument == QLatin1String("--version"))
            return {TPrikazovaRadka::Druh::Odpovedet,
                    QStringLiteral("%1 %2\n").arg(QString::fromLatin1(NazevAplikace), verze), 0};
        if (argument == QLatin1String("--help"))
            return {TPrikazovaRadka::Druh::Odpovedet, Napoveda(program), 0};
    }
    if (argumenty.isEmpty())
        return {};
    return {TPrikazovaRadka::Druh::Odmitnout,
            QStringLiteral("%1: neznámý argument „%2“.\nNápovědu vypíše příkaz %1 --help.\n")
                .arg(program, argumenty.first()),
            2};
}

TPrikazovaRadka OveritGrafiku(const QStringList& argumenty, const QString& program,
                              const QProcessEnvironment& prostredi) {
    for (const char* promenna : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        if (!prostredi.value(QString::fromLatin1(promenna)).isEmpty())
            return {};
    if (argumenty.contains(QLatin1String("-platform")) || argumenty.contains(QLatin1String("--platform")))
        return {};
    return {TPrikazovaRadka::Druh::Odmitnout,
            QStringLiteral("%1: okno nelze otevřít, chybí grafické prostředí (není nastavena proměnná "
                           "DISPLAY ani WAYLAND_DISPLAY).\n")
                .arg(program),
            1};
}
