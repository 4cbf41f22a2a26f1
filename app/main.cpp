#include "AfterFirstPaint.h"
#include "HintTimingStyle.h"
#include "SdlSoundOutput.h"
#include "Unit1.h"
#include "Unit2.h"

#include <QApplication>
#include <QIcon>
#include <QScreen>

namespace {
// Sounds go to SDL once the device is open; the device is opened once the main
// window has been painted, so that start-up does not wait for it.
class DeferredSoundOutput : public SoundOutput {
public:
    void open() {
        if (!m_output)
            m_output = std::make_unique<SdlSoundOutput>();
    }
    void play(const QString &path, PlayMode mode) override {
        open();
        m_output->play(path, mode);
    }

private:
    std::unique_ptr<SdlSoundOutput> m_output;
};

QIcon programIcon() {
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icon/kravix-dice-%1.png").arg(size), QSize(size, size));
    return icon;
}
} // namespace

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QApplication::setStyle(new HintTimingStyle);

    DeferredSoundOutput sound;
    TForm1 form1(sound);
    TForm2 form2;
    form1.setOverview(&form2);

    if (QScreen *screen = form1.screen())
        form1.move(screen->availableGeometry().center() - form1.rect().center());
    form1.show();
    // The icon needs Qt's image plugins, the sound device SDL's: neither has to
    // hold up the first sight of the window.
    afterFirstPaint(&form1, [&sound] {
        QApplication::setWindowIcon(programIcon());
        sound.open();
    });
    return app.exec();
}
