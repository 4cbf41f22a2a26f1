// The yardstick for start-up time and memory: a minimal Qt program that shows
// one window of the main window's size. FirstPaintExit ends it after its first
// painting, as it ends the program's own driver.

#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(845, 633);
    window.show();
    return app.exec();
}
