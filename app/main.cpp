#include "common/Aplikace.h"
#include "common/Chranit.h"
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
