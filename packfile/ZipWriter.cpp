/*
 * Builds a zip in memory with libzip and returns its bytes, or the text of the first failure.
 * Entries are only registered by addEntry(); zip_close() then reads, compresses and writes them
 * into a buffer source, which is read back afterwards. So the entries must stay unchanged until
 * the close, and the buffer must outlive the archive.
 */
#include "ZipWriter.h"

#include <QScopeGuard>
#include <zip.h>

namespace {
QString zipFailure(zip_error_t *error) {
    return QStringLiteral("Cannot write the pack: %1").arg(zip_error_strerror(error));
}

// Why adding `entry` failed, or an empty string. libzip copies nothing: the
// bytes must live until the archive is closed.
QString addEntry(zip_t *archive, const ZipEntry &entry) {
    zip_source_t *source =
        zip_source_buffer(archive, entry.bytes.constData(), zip_uint64_t(entry.bytes.size()), 0);
    const zip_int64_t index =
        source ? zip_file_add(archive, entry.name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8)
               : zip_int64_t(-1);
    if (index < 0) {
        // Only a successful zip_file_add takes over the source.
        if (source)
            zip_source_free(source);
        return zipFailure(zip_get_error(archive));
    }
    if (zip_set_file_compression(archive, zip_uint64_t(index),
                                 entry.compressed ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0) != 0)
        return zipFailure(zip_get_error(archive));
    return {};
}
} // namespace

ZipWriting zipEntries(const QList<ZipEntry> &entries) {
    ZipWriting writing;
    zip_error_t error;
    zip_error_init(&error);
    auto finish = qScopeGuard([&] { zip_error_fini(&error); });
    zip_source_t *buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t *archive = buffer ? zip_open_from_source(buffer, ZIP_TRUNCATE, &error) : nullptr;
    if (!archive) {
        if (buffer)
            zip_source_free(buffer);
        writing.failure = zipFailure(&error);
        return writing;
    }
    // The opened archive owns the first reference and drops it when closed or discarded; this
    // second one is released by dropBuffer.
    zip_source_keep(buffer); // read back after the archive is closed
    auto dropBuffer = qScopeGuard([&] { zip_source_free(buffer); });
    {
        // Declared after dropBuffer, so on an early return the archive goes before the buffer. A
        // failed zip_close leaves the archive open, so it still needs discarding; a successful one
        // frees it, hence the dismiss below.
        auto discard = qScopeGuard([&] { zip_discard(archive); });
        for (const ZipEntry &entry : entries) {
            writing.failure = addEntry(archive, entry);
            if (!writing.failure.isEmpty())
                return writing;
        }
        if (zip_close(archive) != 0) {
            writing.failure = zipFailure(zip_get_error(archive));
            return writing;
        }
        discard.dismiss();
    }
    zip_stat_t stat;
    if (zip_source_stat(buffer, &stat) != 0 || zip_source_open(buffer) != 0) {
        writing.failure = zipFailure(zip_source_error(buffer));
        return writing;
    }
    QByteArray bytes(qsizetype(stat.size), Qt::Uninitialized);
    const zip_int64_t read = zip_source_read(buffer, bytes.data(), stat.size);
    zip_source_close(buffer);
    // A short read counts as a failure too, so the result never holds part of an archive.
    if (read != zip_int64_t(stat.size))
        writing.failure = zipFailure(zip_source_error(buffer));
    else
        writing.bytes = std::move(bytes);
    return writing;
}
