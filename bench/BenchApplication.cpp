#include "BenchApplication.h"

#include <QFileInfo>
#include <cstdio>
#include <cstdlib>

namespace {

// Set before Qt and SDL read them, that is before the application object is made.
int &withOffscreenPlatform(int &argc) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("SDL_AUDIODRIVER", "dummy");
    return argc;
}

} // namespace

BenchApplication::BenchApplication(int &argc, char **argv)
    : QApplication(withOffscreenPlatform(argc), argv) {
    if (QFileInfo::exists(QStringLiteral("dice/yellow_side_1.jpg")))
        return;
    std::fputs("no sample faces in ./dice: run in the build tree's run folder\n", stderr);
    std::exit(2);
}
