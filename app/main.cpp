#include "common/Aplikace.h"
#include "common/Chranit.h"
#include "common/Vzhled.h"
#include "forms/Hlavni_f.h"
#include "media/Ukonceni.h"

#include <QApplication>
#include <QIcon>

#include <memory>

namespace {

int Spustit(int argc, char* argv[]) {
    QApplication aplikace(argc, argv);
    NacistPreklady(aplikace);
    NacistPismaOken();
    // Message boxes and the standard dialogs keep the light look of the windows on a dark desktop theme.
    QApplication::setPalette(SvetlaPaleta());
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/kalvora.png")));

    std::unique_ptr<THlavni> hlavni;
    Chranit([&] { hlavni = std::make_unique<THlavni>(QApplication::applicationDirPath() + u'/'); });
    if (!hlavni)
        return 1;
    hlavni->show();
    return QApplication::exec();
}

} // namespace

int main(int argc, char* argv[]) {
    UkoncitProces(Spustit(argc, argv));
}
