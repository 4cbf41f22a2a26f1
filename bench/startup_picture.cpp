// The yardstick for start-up time and memory: a minimal Qt program that does
// what the program must do before its first painting, and no more: draws a
// line of text and decodes and shows one card picture (534 x 730), loaded by
// Qt's own loader from the JPEG file. FirstPaintExit ends it after its first
// painting, as it ends the program's own driver.

#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("Single die throw (yellow)")));
    auto *card = new QLabel;
    card->setPixmap(QPixmap(QStringLiteral(KRAVIX_CARD_PICTURE)));
    layout->addWidget(card);
    window.show();
    return app.exec();
}
