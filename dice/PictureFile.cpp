/*
 * Reads a picture file whole, up to a size limit, turning any reported failure into a
 * PlatformError.
 */
#include "PictureFile.h"

#include "PlatformError.h"
#include "RegularFile.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString openFailure(const QString &path, const QString &reason) {
    const QString full = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    // One arg call fills both places, so a "%2" within the path stays as it is.
    return QStringLiteral("Cannot open file \"%1\". %2").arg(full, reason);
}

} // namespace

QByteArray readPictureFile(const QString &path) {
    RegularFileRead read = readRegularFile(path, MaxPictureFileBytes);
    // Success is judged by the empty failure text alone, not by the bytes.
    if (!read.failure.isEmpty())
        throw PlatformError(openFailure(path, read.failure));
    return std::move(read.bytes);
}
