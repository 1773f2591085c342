#include "okna/Otevrit.h"

#include "okna/Dialogy.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace {

const QString Otvirac = QStringLiteral("xdg-open");

// A one-letter scheme is a Windows drive ("C:/..."), and an existing file wins over a name that merely
// looks like an address.
bool JeAdresa(const QString& soubor) {
    const QUrl adresa(soubor, QUrl::StrictMode);
    return adresa.isValid() && adresa.scheme().size() > 1 && !QFileInfo::exists(soubor);
}

// What the desktop's opener is given: a web address as it stands, anything else as an absolute path, so
// that no argument can start with "-" and be taken for an option.
QString ArgumentOtvirace(const QString& soubor) {
    return JeAdresa(soubor) ? soubor : QDir::current().absoluteFilePath(soubor);
}

// How a launch ended, when it did not end well.
enum class TSelhani { Chybi, Nespusten, Ukoncen, Kod };

QString Popis(const QString& co) {
    if (JeAdresa(co))
        return QStringLiteral("Adresu %1").arg(co);
    if (co.endsWith(u'/') || QFileInfo(co).isDir())
        return QStringLiteral("Složku %1").arg(QDir::toNativeSeparators(co));
    return QStringLiteral("Soubor %1").arg(QDir::toNativeSeparators(co));
}

QString Duvod(const QString& program, TSelhani selhani, int kod) {
    const QString jmeno = QFileInfo(program).fileName();
    switch (selhani) {
    case TSelhani::Chybi:
        return QStringLiteral("v systému chybí program %1").arg(jmeno);
    case TSelhani::Nespusten:
        return QStringLiteral("program %1 se nepodařilo spustit").arg(jmeno);
    case TSelhani::Ukoncen:
        return QStringLiteral("program %1 byl násilně ukončen").arg(jmeno);
    case TSelhani::Kod:
        break;
    }
    // The exit codes of xdg-open, as its manual page gives them.
    if (jmeno == Otvirac) {
        switch (kod) {
        case 2:
            return QStringLiteral("na disku není");
        case 3:
            return QStringLiteral("v systému chybí program, který by to otevřel");
        case 4:
            return QStringLiteral("program, který to měl otevřít, selhal");
        default:
            break;
        }
    }
    return QStringLiteral("program %1 skončil s chybou %2").arg(jmeno).arg(kod);
}

// The messages wait for the event loop, so that a launch never opens a box in the middle of the command
// that asked for it, and come one after another, never a box over a box.
void Ohlasit(const QString& co, const QString& program, TSelhani selhani, int kod = 0) {
    static QStringList cekajici;
    static bool ohlasuje = false;
    cekajici.append(QStringLiteral("%1 nelze otevřít: %2.").arg(Popis(co), Duvod(program, selhani, kod)));
    if (ohlasuje)
        return;
    ohlasuje = true;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] {
            while (!cekajici.isEmpty())
                Zprava(cekajici.takeFirst());
            ohlasuje = false;
        },
        Qt::QueuedConnection);
}

// A program given with a folder is that file; a bare name is looked up on PATH.
QString NajitProgram(const QString& program) {
    if (!program.contains(u'/'))
        return QStandardPaths::findExecutable(program);
    const QFileInfo soubor(QDir::current().absoluteFilePath(program));
    return soubor.isFile() && soubor.isExecutable() ? soubor.absoluteFilePath() : QString();
}

// Starts the program without waiting for it: its end, whenever it comes, is heard on the event loop.
// The process object belongs to the application and goes once the program has ended.
bool Spustit(const QString& program, const QString& argument, const QString& co) {
    const QString cesta = NajitProgram(program);
    if (cesta.isEmpty()) {
        Ohlasit(co, program, TSelhani::Chybi);
        return false;
    }
    auto* proces = new QProcess(QCoreApplication::instance());
    proces->setProgram(cesta);
    proces->setArguments({argument});
    proces->setStandardInputFile(QProcess::nullDevice());
    proces->setProcessChannelMode(QProcess::ForwardedChannels);
    QObject::connect(proces, &QProcess::errorOccurred, proces,
                     [proces, program, co](QProcess::ProcessError chyba) {
                         if (chyba != QProcess::FailedToStart)
                             return;
                         Ohlasit(co, program, TSelhani::Nespusten);
                         proces->deleteLater();
                     });
    QObject::connect(proces, &QProcess::finished, proces,
                     [proces, program, co](int kod, QProcess::ExitStatus stav) {
                         if (stav != QProcess::NormalExit)
                             Ohlasit(co, program, TSelhani::Ukoncen);
                         else if (kod != 0)
                             Ohlasit(co, program, TSelhani::Kod, kod);
                         proces->deleteLater();
                     });
    proces->start();
    return true;
}

} // namespace

bool Otevrit(const QString& soubor, const QString& parametry) {
    if (soubor.isEmpty())
        return false;
    if (!parametry.isEmpty())
        return Spustit(soubor, parametry, parametry);
    const QString argument = ArgumentOtvirace(soubor);
    return Spustit(Otvirac, argument, argument);
}
