// The floor of any Qt program with a window: a bare, maximized main window and nothing else. The media
// benchmark measures its memory beside the real program's.

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication aplikace(argc, argv);
    QMainWindow okno;
    okno.setWindowTitle(QStringLiteral("Holé okno Qt"));
    okno.showMaximized();
    return QApplication::exec();
}
