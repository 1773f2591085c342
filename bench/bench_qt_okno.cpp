// The floor of any Qt program with a window: a bare, maximized main window and nothing else. The media
// benchmark measures its memory beside the real program's.
//
// With --dve-okna it shows what the program shows while it plays, in plain Qt: a main window of the
// program's size with a line of text, and over it a maximized dialog with a few lines, so that a second
// window's backing store and the text machinery (fontconfig, FreeType, HarfBuzz and a font) count alike.

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QVBoxLayout>

int main(int argc, char** argv) {
    QApplication aplikace(argc, argv);
    const bool dveOkna = QApplication::arguments().contains(QStringLiteral("--dve-okna"));
    QMainWindow okno;
    okno.setWindowTitle(QStringLiteral("Holé okno Qt"));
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
