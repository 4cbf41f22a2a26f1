/*
 * Runs the pack commands without a window and tells the caller whether to end the process or go
 * on. runPackCommand scans the raw arguments first; if one is a pack command or a help option, it
 * creates a QCoreApplication, parses the line and passes it on to the check, install or save
 * function. Results go to standard output, refusals and errors to standard error. The exit status
 * is 0 on success or for help, 1 for a refused pack or a PlatformError, and 2 for a wrong command
 * line.
 */
#include "PackCommands.h"

#include "CurrentPack.h"
#include "PackFileReader.h"
#include "PackFileWriter.h"
#include "PackItems.h"
#include "PlatformError.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>
#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {
constexpr int UsageError = 2; // the exit status of a command line the program does not take

// The order matters: runCommand picks the function by position in this list, and takes the last
// entry as the save command without comparing it.
const QStringList CommandOptions{QStringLiteral("check-pack"), QStringLiteral("install-pack"),
                                 QStringLiteral("save-pack")};

// Flushes after each line, so that lines sent to the two streams come out in the order they were
// printed.
void print(FILE *stream, const QString &text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

// A program built for the window has no console of its own on Windows: its
// lines go to the console of the shell that started it.
void attachConsole() {
#ifdef Q_OS_WIN
    // This fails when the parent process has no console; the streams then stay as they were.
    if (AttachConsole(ATTACH_PARENT_PROCESS)) {
        std::freopen("CONOUT$", "w", stdout);
        std::freopen("CONOUT$", "w", stderr);
    }
#endif
}

// What the program takes, for a command line it does not.
void printUsage() {
    print(stderr,
          QStringLiteral("Usage: kravix-dice [FILE.kravixdice]\n"
                         "       kravix-dice --check-pack FILE\n"
                         "       kravix-dice --install-pack FILE\n"
                         "       kravix-dice --save-pack FILE [--name TEXT] [--author TEXT] "
                         "[--licence TEXT]\n"
                         "Try 'kravix-dice --help' for more."));
}

// Returns the status so that a caller can print the message and end with it in one return
// statement.
int usageError(const QString &message) {
    print(stderr, QStringLiteral("kravix-dice: %1").arg(message));
    printUsage();
    return UsageError;
}

// Matches "--check-pack" and "--check-pack=FILE", but not "--check-packs". The side options, such
// as --name, do not count: on their own they do not make a command line one of these commands.
bool isOurs(const QString &argument) {
    for (const QString &option : CommandOptions)
        if (argument == QLatin1String("--") + option ||
            argument.startsWith(QLatin1String("--") + option + QLatin1Char('=')))
            return true;
    return argument == QLatin1String("--help") || argument == QLatin1String("-h");
}

int checkPack(const QString &file) {
    const PackReading reading = readPackFile(file);
    if (!reading.ok()) {
        print(stderr, QStringLiteral("%1: refused:").arg(file));
        for (const QString &reason : reading.refusals)
            print(stderr, QStringLiteral("  ") + reason);
        return 1;
    }
    const PackContents &pack = reading.contents;
    int faces = 0;
    // isFaceItem counts as 0 or 1, and whatever is not a face is counted as a sound: 30 items with
    // 24 faces give 6 sounds.
    for (const QString &item : pack.items.keys())
        faces += isFaceItem(item);
    const qsizetype sounds = pack.items.size() - faces;
    print(stdout,
          QStringLiteral("%1: a pack of %2 faces and %3 sounds").arg(file).arg(faces).arg(sounds));
    print(stdout, QStringLiteral("  name: %1").arg(pack.info.name));
    print(stdout, QStringLiteral("  author: %1").arg(pack.info.author));
    print(stdout, QStringLiteral("  licence: %1").arg(pack.info.licence));
    print(stdout, QStringLiteral("  made: %1").arg(pack.info.made.toString(Qt::ISODate)));
    for (const QString &item : pack.items.keys())
        print(stdout, QStringLiteral("  ") + item);
    return 0;
}

int installPack(const QString &file) {
    const PackReading reading = readPackFile(file);
    if (!reading.ok()) {
        print(stderr, QStringLiteral("%1: refused, nothing installed:").arg(file));
        for (const QString &reason : reading.refusals)
            print(stderr, QStringLiteral("  ") + reason);
        return 1;
    }
    // The same install as the window's: into the player's own pack, made from
    // the pack this folder would play when there is none.
    CurrentPack pack(CurrentPack::placesForThisProcess());
    pack.playSomePackIfNone();
    pack.install(reading.contents);
    print(stdout, QStringLiteral("%1: installed %2 items into %3")
                      .arg(file)
                      .arg(reading.contents.items.size())
                      .arg(QDir::toNativeSeparators(pack.places().own)));
    return 0;
}

// The line on standard output comes after writePackFile has returned. If a PlatformError is thrown
// on the way, the line is not printed and runPackCommand reports the error.
int savePack(const QString &file, const PackInfo &info) {
    const PackContents pack = CurrentPack(CurrentPack::placesForThisProcess()).contents(info);
    writePackFile(file, pack);
    print(stdout, QStringLiteral("%1: saved %2 items from %3")
                      .arg(file)
                      .arg(pack.items.size())
                      .arg(QDir::toNativeSeparators(QDir::currentPath())));
    return 0;
}

int runCommand(const QCommandLineParser &parser) {
    QStringList given;
    for (const QString &option : CommandOptions)
        if (parser.isSet(option))
            given << option;
    // The file is the option's own value, so a positional argument is one too many. "--check-pack
    // a --save-pack b" sets two commands and is refused as well, before either runs.
    if (given.size() != 1 || !parser.positionalArguments().isEmpty())
        return usageError(QStringLiteral("give one of --check-pack, --install-pack or "
                                         "--save-pack, with one file"));
    const QString file = parser.value(given.first());
    if (given.first() == CommandOptions[0])
        return checkPack(file);
    if (given.first() == CommandOptions[1])
        return installPack(file);
    PackInfo info{parser.value(QStringLiteral("name")), parser.value(QStringLiteral("author")),
                  parser.value(QStringLiteral("licence")), QDateTime::currentDateTimeUtc()};
    // Without a --name, the pack is named after its file, less the last suffix:
    // "my.dice.kravixdice" becomes "my.dice".
    if (info.name.isEmpty())
        info.name = QFileInfo(file).completeBaseName();
    return savePack(file, info);
}
} // namespace

PackCommand runPackCommand(int argc, char *argv[]) {
    QString packFile;
    bool command = false;
    // Starts at 1 to skip the program's own name. If several pack files are given, the last one is
    // kept.
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        command = command || isOurs(argument);
        if (!argument.startsWith(QLatin1Char('-')) &&
            argument.endsWith(QLatin1String(PackSuffix), Qt::CaseInsensitive))
            packFile = argument;
    }
    // Returns before an application object exists: there can be only one at a time, and the window
    // needs its own. The path is made absolute here, against the folder the program was started
    // in.
    if (!command)
        return {std::nullopt,
                packFile.isEmpty() ? QString() : QFileInfo(packFile).absoluteFilePath()};

    // Must come before the parsing, since QCoreApplication::arguments() needs an application
    // object. It lives until this function returns, and each return below sets an exit code.
    QCoreApplication app(argc, argv);
    attachConsole();
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Kravix dice simulator: pack files"));
    parser.addHelpOption();
    parser.addOptions({
        {QStringLiteral("check-pack"),
         QStringLiteral("Prints what a pack holds, or why it is refused."), QStringLiteral("FILE")},
        {QStringLiteral("install-pack"),
         QStringLiteral("Installs a pack into the player's own pack."), QStringLiteral("FILE")},
        {QStringLiteral("save-pack"), QStringLiteral("Saves the pack in the current folder."),
         QStringLiteral("FILE")},
        {QStringLiteral("name"), QStringLiteral("The saved pack's name."), QStringLiteral("TEXT")},
        {QStringLiteral("author"), QStringLiteral("The saved pack's author."),
         QStringLiteral("TEXT")},
        {QStringLiteral("licence"),
         QStringLiteral("The saved pack's licence (CC0-1.0, CC-BY-4.0, …)."),
         QStringLiteral("TEXT")},
    });
    // parse() reports a bad command line by its result, where process() would print its own
    // message and end the program. Printing the error here keeps the usage text and status 2.
    if (!parser.parse(QCoreApplication::arguments()))
        return {usageError(parser.errorText()), {}};
    if (parser.isSet(QStringLiteral("help"))) {
        print(stdout, parser.helpText());
        return {0, {}};
    }
    try {
        return {runCommand(parser), {}};
    } catch (const PlatformError &error) {
        print(stderr, QStringLiteral("kravix-dice: %1").arg(error.message()));
        return {1, {}};
    }
}

// Stops at the first argument that begins with a dash. No value means that none was found and the
// window can start. An application object must exist, because the list comes from it.
std::optional<int> refuseUnknownOptions() {
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    for (const QString &argument : arguments)
        if (argument.startsWith(QLatin1Char('-'))) {
            attachConsole();
            return usageError(QStringLiteral("Unknown option '%1'.").arg(argument));
        }
    return std::nullopt;
}
