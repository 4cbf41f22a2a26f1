#include "AfterFirstPaint.h"
#include "ProgramStyle.h"
#include "SoundModule.h"
#include "Unit1.h"
#include "Unit2.h"

#include <QApplication>
#include <QIcon>
#include <QScreen>
#include <cstdio>

namespace {
// Sounds go to the SDL output of the sound module, which is loaded, and the
// device opened, once the main window has been painted (or at the first sound,
// should that come sooner), so that start-up waits for neither. Without the
// module the program says why once and stays silent.
class DeferredSoundOutput : public SoundOutput {
public:
    void open() {
        if (m_tried)
            return;
        m_tried = true;
        QString error;
        m_output = loadSoundModule(soundModuleFolders(), &error);
        if (!m_output)
            std::fprintf(stderr, "kravix-dice: no sound: %s\n", qPrintable(error));
    }
    void play(const QString &path, PlayMode mode) override {
        open();
        if (m_output)
            m_output->play(path, mode);
    }

private:
    bool m_tried = false;
    std::unique_ptr<SoundOutput> m_output;
};

QIcon programIcon() {
    QIcon icon;
    for (int size : {KRAVIX_ICON_SIZES}) // pixels, from the build
        icon.addFile(QStringLiteral(":/icon/kravix-dice-%1.png").arg(size), QSize(size, size));
    return icon;
}
} // namespace

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QApplication::setStyle(new ProgramStyle);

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
