// The floor of any Qt program with a window: a bare, maximized main window and nothing else. The media
// benchmark measures its memory beside the real program's.
//
// With --dve-okna it shows what the program shows while it plays, in plain Qt: a main window of the
// program's size with a line of text, and over it a maximized dialog with a few lines, so that a second
// window's backing store and the text machinery (fontconfig, FreeType, HarfBuzz and a font) count alike.
//
// With --menu-strom it is a main window of the program's size with a menu bar and an empty tree view:
// the floor for the time from the start to the program's main window.

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QTreeWidget>
#include <QVBoxLayout>

int main(int argc, char** argv) {
    QApplication aplikace(argc, argv);
    const bool dveOkna = QApplication::arguments().contains(QStringLiteral("--dve-okna"));
    QMainWindow okno;
    okno.setWindowTitle(QStringLiteral("Holé okno Qt"));
    if (QApplication::arguments().contains(QStringLiteral("--menu-strom"))) {
        for (const QString& nabidka :
             {QStringLiteral("&Soubor"), QStringLiteral("&Nastavení"), QStringLiteral("Nápo&věda")})
            okno.menuBar()->addMenu(nabidka)->addAction(QStringLiteral("Konec"));
        auto* strom = new QTreeWidget(&okno);
        strom->setHeaderHidden(true);
        okno.setCentralWidget(strom);
        okno.resize(484, 491 + okno.menuBar()->sizeHint().height());
        okno.show();
        return QApplication::exec();
    }
    if (!dveOkna) {
        okno.showMaximized();
        return QApplication::exec();
    }
    okno.setCentralWidget(new QLabel(QStringLiteral("Žluťoučký kůň úpěl ďábelské ódy"), &okno));
    okno.resize(484, 512);
    okno.show();
    QDialog dialog(&okno);
    dialog.setWindowTitle(QStringLiteral("Píseň"));
    auto* rozvrzeni = new QVBoxLayout(&dialog);
    for (const QString& radek : {QStringLiteral("0:00:00"), QStringLiteral("Letí, letí kometa"),
                                 QStringLiteral("nad střechami měst")})
        rozvrzeni->addWidget(new QLabel(radek, &dialog));
    dialog.showMaximized();
    return QApplication::exec();
}
