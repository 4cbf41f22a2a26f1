/*
 * Makes a sound from a recording's path: reads the file within its size limit, loads the converter
 * module and gives it the bytes. A refusal at any of these steps is thrown as a PlatformError
 * whose reason ends the same sentence. The file is read first, so one that cannot be read is
 * refused without loading the module.
 */
#include "SoundImport.h"

#include "Limits.h"
#include "Modules.h"
#include "PlatformError.h"
#include "RegularFile.h"
#include "SoundConversion.h"

#include <QFileInfo>
#include <cerrno>
#include <cstring>

namespace {
// The reason a file could not be read, in words that follow "it".
QString readFailure(const QString &failure) {
    if (failure == QStringLiteral("Not a regular file"))
        return QStringLiteral("it is not a regular file");
    // Told apart by its text, so it matches only a failure worded exactly as strerror(EFBIG). The
    // shift by 20 turns bytes into MiB.
    if (failure == QString::fromLocal8Bit(std::strerror(EFBIG)))
        return QStringLiteral("it is larger than %1 MiB").arg(MaxSoundFileBytes >> 20);
    return QStringLiteral("it cannot be read (%1)").arg(failure);
}
} // namespace

ImportedSound soundFromRecording(const QString &path, const SoundImportOptions &options) {
    return soundFromRecording(path, options, moduleFolders());
}

ImportedSound soundFromRecording(const QString &path, const SoundImportOptions &options,
                                 const QStringList &folders) {
    // Builds the exception and leaves the throw to the caller; only the file's name is shown,
    // without its folder.
    const auto refused = [&](const QString &reason) {
        return PlatformError(QStringLiteral("Cannot use \"%1\" as a sound: %2.")
                                 .arg(QFileInfo(path).fileName(), reason));
    };
    const RegularFileRead read = readRegularFile(path, MaxSoundFileBytes);
    if (!read.failure.isEmpty())
        throw refused(readFailure(read.failure));
    QString error;
    auto *converter =
        loadModule<RecordingConverter>(folders, QStringLiteral("kravix-dice-import"), error);
    if (!converter)
        throw refused(QStringLiteral("the sound converter cannot be loaded (%1)").arg(error));
    const SoundConversion conversion = converter->convert(read.bytes, options);
    if (!conversion.failure.isEmpty())
        throw refused(conversion.failure);
    return conversion.sound;
}
