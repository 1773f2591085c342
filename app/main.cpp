#include "common/Aplikace.h"
#include "common/PrikazovaRadka.h"
#include "common/Verze.h"
#include "forms/Hlavni_f.h"
#include "media/Ukonceni.h"
#include "media/ZvukovyVystup.h"
#include "okna/Aplikace.h"
#include "okna/Chranit.h"
#include "okna/Vzhled.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QIcon>

#include <cstdio>
#include <memory>

namespace {

// Prints the answer or the refusal and gives the exit status.
int Vypsat(const TPrikazovaRadka& prikaz) {
    std::fputs(prikaz.Text.toLocal8Bit().constData(),
               prikaz.Co == TPrikazovaRadka::Druh::Odpovedet ? stdout : stderr);
    return prikaz.KodUkonceni;
}

int Spustit(int argc, char* argv[]) {
    const QString program = QFileInfo(QFile::decodeName(argv[0])).fileName();
    // --version and --help answer before Qt starts, so they work without a display.
    QStringList argumenty;
    for (int i = 1; i < argc; ++i)
        argumenty << QString::fromLocal8Bit(argv[i]);
    const auto predem = RozebratPrikazovouRadku(argumenty, program, ZjistitVerzi());
    if (predem.Co == TPrikazovaRadka::Druh::Odpovedet)
        return Vypsat(predem);
    // Without a display Qt takes no options that could matter, so a refusal of the arguments is final.
    if (const auto grafika = OveritGrafiku(argumenty, program, QProcessEnvironment::systemEnvironment());
        grafika.Co != TPrikazovaRadka::Druh::Spustit)
        return Vypsat(predem.Co == TPrikazovaRadka::Druh::Odmitnout ? predem : grafika);

    QApplication aplikace(argc, argv);
    // What Qt left of the command line after taking its own options.
    auto zbytek = RozebratPrikazovouRadku(QCoreApplication::arguments().mid(1), program, ZjistitVerzi());
    if (zbytek.Co == TPrikazovaRadka::Druh::Spustit && !zbytek.Skladba.isEmpty())
        zbytek = OveritSkladbu(zbytek.Skladba, program);
    if (zbytek.Co != TPrikazovaRadka::Druh::Spustit)
        return Vypsat(zbytek);
    // Beside the fonts and the window, which the loader then does not hold up.
    NacistZvukovyVystupPredem();
    NastavitAplikaci();
    NacistPreklady(aplikace);
    NacistPismaOken();
    // Message boxes and the standard dialogs keep the light look of the windows on a dark desktop theme.
    QApplication::setPalette(SvetlaPaleta());
    // The drawing that is installed in the icon theme, in the sizes window managers show: the larger
    // ones would stay in memory all the time, for desktops that take a large icon from the desktop
    // entry anyway.
    QIcon ikona;
    for (const int velikost : {16, 32, 48, 64})
        ikona.addFile(QStringLiteral(":/ikony/%1.png").arg(velikost));
    QApplication::setWindowIcon(ikona);

    std::unique_ptr<THlavni> hlavni;
    Chranit([&] {
        hlavni = std::make_unique<THlavni>(QApplication::applicationDirPath() + u'/', TZavislosti{},
                                           zbytek.Skladba);
    });
    if (!hlavni)
        return 1;
    hlavni->show();
    return QApplication::exec();
}

} // namespace

int main(int argc, char* argv[]) {
    OmezitDrzenouPamet();
    UkoncitProces(Spustit(argc, argv));
}
