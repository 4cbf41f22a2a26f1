/*
 * Turns a pack's contents into zip bytes and saves them. The entries are gathered in memory in the
 * order they take in the file, the pack-file module zips them, and the result is written to disk.
 * A failure at any stage is thrown as PlatformError, and the bytes are complete before the target
 * path is touched.
 */
#include "PackFileWriter.h"

#include "Modules.h"
#include "PackManifest.h"
#include "PackZipModule.h"
#include "PlatformError.h"

#include <QSaveFile>

QByteArray packFileBytes(const PackContents &contents) {
    return packFileBytes(contents, moduleFolders());
}

QByteArray packFileBytes(const PackContents &contents, const QStringList &folders) {
    const auto entry = [](const QString &name, const QByteArray &bytes, bool deflate) {
        return ZipEntry{name, 0, deflate, bytes};
    };
    QList<ZipEntry> entries{
        entry(QLatin1String(MimetypeEntry), PackMimeType, false),
        entry(QLatin1String(ManifestEntry), manifestJson(manifestFor(contents)), true),
    };
    if (!contents.previewPng.isEmpty())
        entries.append(entry(QLatin1String(PreviewEntry), contents.previewPng, false));
    // Pictures and sounds are stored: they gain little from deflating, and
    // stay far from the expansion a reader refuses.
    for (auto item = contents.items.cbegin(); item != contents.items.cend(); ++item)
        entries.append(entry(item.key(), item.value(), false));
    QString error;
    auto *zip = loadModule<PackZipModule>(folders, QStringLiteral("kravix-dice-packfile"), error);
    if (!zip)
        throw PlatformError(
            QStringLiteral("Cannot write the pack: the pack-file module cannot be loaded (%1)")
                .arg(error));
    const ZipWriting writing = zip->zip(entries);
    if (!writing.failure.isEmpty())
        throw PlatformError(writing.failure);
    return writing.bytes;
}

void writePackFile(const QString &path, const PackContents &contents) {
    const QByteArray bytes = packFileBytes(contents);
    QSaveFile file(path);
    // The conditions stop at the first failure, and only commit() puts the new file in place. When
    // opening fails or a write falls short, the QSaveFile is destroyed uncommitted and an existing
    // pack at the path stays as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw PlatformError(
            QStringLiteral("Cannot write the pack \"%1\": %2").arg(path, file.errorString()));
}
