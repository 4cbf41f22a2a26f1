/*
 * Reads and writes files whole, turning a failure into a PlatformError that names the path.
 */
#include "PackFiles.h"

#include "PlatformError.h"
#include "RegularFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

QByteArray readWholeFile(const QString &path, qint64 maxBytes) {
    RegularFileRead read = readRegularFile(path, maxBytes);
    if (!read.failure.isEmpty())
        throw PlatformError(QStringLiteral("Cannot read \"%1\": %2")
                                .arg(QDir::toNativeSeparators(path), read.failure));
    return read.bytes;
}

void writeWholeFile(const QString &path, const QByteArray &bytes) {
    // The result can go unchecked: without the folder, the open below fails and throws.
    QDir().mkpath(QFileInfo(path).path());
    QSaveFile file(path);
    // A failed open or a short write leaves commit() uncalled, so the old file stays.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw PlatformError(QStringLiteral("Cannot write \"%1\": %2")
                                .arg(QDir::toNativeSeparators(path), file.errorString()));
}
