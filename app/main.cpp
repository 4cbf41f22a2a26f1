#include "CurrentPack.h"
#include "FacesAndSoundsWindow.h"
#include "Game.h"
#include "PackCommands.h"
#include "PackSharing.h"
#include "SoundModule.h"
#include "Startup.h"
#include "ThrowLog.h"
#include "Unit1.h"
#include "Unit2.h"

#include <QApplication>
#include <QIcon>
#include <QScreen>
#include <memory>

namespace {
QIcon programIcon() {
    QIcon icon;
    for (int size : {KRAVIX_ICON_SIZES}) // pixels, from the build
        icon.addFile(QStringLiteral(":/icon/kravix-dice-%1.png").arg(size), QSize(size, size));
    return icon;
}
} // namespace

int main(int argc, char *argv[]) {
    // Pack commands run without a window; without arguments nothing is built here.
    QString packToOpen;
    if (argc > 1) {
        const PackCommand command = runPackCommand(argc, argv);
        if (command.exitCode)
            return *command.exitCode;
        packToOpen = command.packToOpen;
    }
    choosePlatformPlugin();
    QApplication app(argc, argv);
    if (const std::optional<int> refused = refuseUnknownOptions())
        return *refused;
    QApplication::setStyle(new ProgramStyle);
    // The pack played: the working directory's, or, for a pack file given to
    // the program, some pack (Windows starts a double-clicked file anywhere).
    CurrentPack pack(CurrentPack::placesForThisProcess());
    if (!packToOpen.isEmpty())
        pack.playSomePackIfNone();

    // Sounds wait for the first painting (or the first sound, should that come
    // sooner), so that start-up waits for neither the module nor the device.
    DeferredSoundOutput sound(soundModuleFolders());
    Game game(sound);
    TForm1 form1(game);
    TForm2 form2;
    form1.setOverview(&form2);
    form2.setPack(&pack);
    ThrowLog throwLog{CountsFile(CountsFile::defaultPath())};
    QObject::connect(&game, &Game::throwFinished, &throwLog, &ThrowLog::throwFinished);
    // Every view of the faces follows the pack's changes.
    QObject::connect(&pack, &CurrentPack::itemsChanged, &form1, &TForm1::packItemsChanged);
    QObject::connect(&pack, &CurrentPack::itemsChanged, &throwLog, &ThrowLog::packItemsChanged);
    QObject::connect(&form1, &TForm1::throwLogRequested, &throwLog, &ThrowLog::showWindow);
    // The "Faces and Sounds" window is made when it is first asked for (F8, or
    // the throw log's button): start-up builds none of its 66 items.
    std::unique_ptr<FacesAndSoundsWindow> facesAndSounds;
    const auto showFacesAndSounds = [&] {
        if (!facesAndSounds)
            facesAndSounds = std::make_unique<FacesAndSoundsWindow>(sound, pack);
        facesAndSounds->showWindow();
    };
    QObject::connect(&form1, &TForm1::facesAndSoundsRequested, showFacesAndSounds);
    QObject::connect(&throwLog, &ThrowLog::facesAndSoundsRequested, showFacesAndSounds);

    centreOnScreenOnceFramed(&form1);
    form1.show();
    // The icon needs Qt's image plugins, the sound device SDL's: neither has to
    // hold up the first sight of the window.
    afterFirstPaint(&form1, [&] {
        QApplication::setWindowIcon(programIcon());
        sound.open();
        // A pack install that a stopped process left half done is finished or undone.
        pack.recover();
        acceptPackDrops(pack);
        if (!packToOpen.isEmpty())
            openPackInteractive(&form1, pack, packToOpen);
    });
    return app.exec();
}
