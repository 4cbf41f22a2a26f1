#include "PackArchive.h"

#include "PackManifest.h"
#include "PlatformError.h"

#include <QSaveFile>
#include <QScopeGuard>
#include <zip.h>

namespace {
QString zipFailure(zip_error_t *error) {
    return QStringLiteral("Cannot write the pack: %1").arg(zip_error_strerror(error));
}

// Adds `bytes` as `name`, stored or deflated. libzip copies nothing: the bytes
// must live until the archive is closed.
void addEntry(zip_t *archive, const char *name, const QByteArray &bytes, bool deflate) {
    zip_source_t *source =
        zip_source_buffer(archive, bytes.constData(), zip_uint64_t(bytes.size()), 0);
    const zip_int64_t index =
        source ? zip_file_add(archive, name, source, ZIP_FL_ENC_UTF_8) : zip_int64_t(-1);
    if (index < 0) {
        if (source)
            zip_source_free(source);
        throw PlatformError(zipFailure(zip_get_error(archive)));
    }
    if (zip_set_file_compression(archive, zip_uint64_t(index),
                                 deflate ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0) != 0)
        throw PlatformError(zipFailure(zip_get_error(archive)));
}
} // namespace

QByteArray packFileBytes(const PackContents &contents) {
    zip_error_t error;
    zip_error_init(&error);
    auto finish = qScopeGuard([&] { zip_error_fini(&error); });
    zip_source_t *buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t *archive = buffer ? zip_open_from_source(buffer, ZIP_TRUNCATE, &error) : nullptr;
    if (!archive) {
        if (buffer)
            zip_source_free(buffer);
        throw PlatformError(zipFailure(&error));
    }
    zip_source_keep(buffer); // read back after the archive is closed
    auto dropBuffer = qScopeGuard([&] { zip_source_free(buffer); });
    {
        auto discard = qScopeGuard([&] { zip_discard(archive); });
        const QByteArray mimetype(PackMimeType);
        const QByteArray manifest = manifestJson(manifestFor(contents));
        const QByteArrayList names = [&] {
            QByteArrayList all;
            for (const QString &item : contents.items.keys())
                all << item.toUtf8();
            return all;
        }();
        addEntry(archive, MimetypeEntry, mimetype, false);
        addEntry(archive, ManifestEntry, manifest, true);
        if (!contents.previewPng.isEmpty())
            addEntry(archive, PreviewEntry, contents.previewPng, false);
        // Pictures and sounds are stored: they gain little from deflating, and
        // stay far from the expansion a reader refuses.
        for (const QByteArray &name : names)
            addEntry(archive, name.constData(), contents.items.value(QString::fromUtf8(name)),
                     false);
        if (zip_close(archive) != 0)
            throw PlatformError(zipFailure(zip_get_error(archive)));
        discard.dismiss();
    }
    zip_stat_t stat;
    if (zip_source_stat(buffer, &stat) != 0 || zip_source_open(buffer) != 0)
        throw PlatformError(zipFailure(zip_source_error(buffer)));
    QByteArray bytes(qsizetype(stat.size), Qt::Uninitialized);
    const zip_int64_t read = zip_source_read(buffer, bytes.data(), stat.size);
    zip_source_close(buffer);
    if (read != zip_int64_t(stat.size))
        throw PlatformError(zipFailure(zip_source_error(buffer)));
    return bytes;
}

void writePackFile(const QString &path, const PackContents &contents) {
    const QByteArray bytes = packFileBytes(contents);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw PlatformError(
            QStringLiteral("Cannot write the pack \"%1\": %2").arg(path, file.errorString()));
}
