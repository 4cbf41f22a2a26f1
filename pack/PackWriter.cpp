#include "PackArchive.h"

#include "Modules.h"
#include "PackFileModule.h"
#include "PackManifest.h"
#include "PlatformError.h"

#include <QSaveFile>

QByteArray packFileBytes(const PackContents &contents) {
    return packFileBytes(contents, moduleFolders());
}

QByteArray packFileBytes(const PackContents &contents, const QStringList &folders) {
    QList<PackFileEntry> entries{
        {MimetypeEntry, PackMimeType, false},
        {ManifestEntry, manifestJson(manifestFor(contents)), true},
    };
    if (!contents.previewPng.isEmpty())
        entries.append({PreviewEntry, contents.previewPng, false});
    // Pictures and sounds are stored: they gain little from deflating, and
    // stay far from the expansion a reader refuses.
    for (auto item = contents.items.cbegin(); item != contents.items.cend(); ++item)
        entries.append({item.key().toUtf8(), item.value(), false});
    // libzip lives in a module, loaded on the first pack file written or read
    // and kept: the program starts without it.
    QString error;
    const auto zip = reinterpret_cast<PackZipFunction>(resolveModuleEntry(
        folders, QStringLiteral(KRAVIX_PACKFILE_MODULE_NAME), PackZipEntryPoint, error));
    if (!zip)
        throw PlatformError(
            QStringLiteral("Cannot write the pack: the pack-file module cannot be loaded (%1)")
                .arg(error));
    PackFileWriting writing;
    zip(entries, writing);
    if (!writing.failure.isEmpty())
        throw PlatformError(writing.failure);
    return writing.bytes;
}

void writePackFile(const QString &path, const PackContents &contents) {
    const QByteArray bytes = packFileBytes(contents);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw PlatformError(
            QStringLiteral("Cannot write the pack \"%1\": %2").arg(path, file.errorString()));
}
