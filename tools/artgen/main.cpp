// kravix-artgen: draws the pictures and synthesises the sounds the dice simulator ships with,
// plus sample pictures for measurements and decoder tests.

#include "commands.h"

#include <QGuiApplication>
#include <QStringList>

#include <cstdio>
#include <exception>

namespace {

// Goes to stderr, because writeCards prints the paths it writes to stdout.
void usage() {
    std::fputs("usage: kravix-artgen cards <outdir>\n"
               "       kravix-artgen icon <outdir> <size>...\n"
               "       kravix-artgen faces <outdir>\n"
               "       kravix-artgen sounds <outdir>\n"
               "       kravix-artgen pack-list <out.txt>\n"
               "       kravix-artgen photo <out.jpg> <width> <height>\n"
               "       kravix-artgen variant <kind> <out.jpg>\n"
               "         kinds: baseline progressive arithmetic grayscale cmyk ycck precision12 "
               "huge\n",
               stderr);
}

// Takes the arguments without the program's name and returns the exit status: 2 for a command line
// it can't use, otherwise whatever the command returns. Exceptions from the commands pass through
// to main, which turns them into status 1.
int run(const QStringList &args) {
    if (args.size() < 2) {
        usage();
        return 2;
    }
    const QString &command = args[0];
    // The argument count is part of the match: "cards a b" gets past this block and ends at the
    // usage text.
    if (args.size() == 2) {
        if (command == QLatin1String("cards"))
            return artgen::writeCards(args[1]);
        if (command == QLatin1String("faces"))
            return artgen::writeFaces(args[1]);
        if (command == QLatin1String("sounds"))
            return artgen::writeSounds(args[1]);
        if (command == QLatin1String("pack-list"))
            return artgen::writePackList(args[1]);
    }
    if (command == QLatin1String("icon") && args.size() > 2) {
        QList<int> sizes;
        // All sizes are checked before writeIcon is called, so "icon out 16 999" ends with status
        // 2 and no icon.
        for (const QString &arg : args.mid(2)) {
            bool ok = false;
            const int size = arg.toInt(&ok);
            if (!ok || size < 1 || size > 256) {
                std::fputs("kravix-artgen: icon sizes must be between 1 and 256 pixels\n", stderr);
                return 2;
            }
            sizes.append(size);
        }
        return artgen::writeIcon(args[1], sizes);
    }
    if (command == QLatin1String("photo") && args.size() == 4) {
        bool okW = false, okH = false;
        const int width = args[2].toInt(&okW);
        const int height = args[3].toInt(&okH);
        // The upper limit also bounds memory: writePhoto holds 4 bytes per pixel, so 20000 x 20000
        // already takes 1.6 GB.
        if (!okW || !okH || width < 1 || height < 1 || width > 20000 || height > 20000) {
            std::fputs("kravix-artgen: photo size must be between 1 and 20000 pixels\n", stderr);
            return 2;
        }
        return artgen::writePhoto(args[1], width, height);
    }
    if (command == QLatin1String("variant") && args.size() == 3)
        return artgen::writeVariant(args[1], args[2]);
    usage();
    return 2;
}

} // namespace

int main(int argc, char **argv) {
    // Drawing needs a GUI application for fonts, but never a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt picks its platform plugin while this object is constructed, so the variable must be set
    // before it.
    QGuiApplication app(argc, argv);
    QStringList args = QGuiApplication::arguments();
    // The first entry is the program's name; without it args[0] is the command, as run expects.
    args.removeFirst();
    try {
        return run(args);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "kravix-artgen: %s\n", error.what());
        return 1;
    }
}
