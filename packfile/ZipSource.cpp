/*
 * Feeds an in-memory byte array to libzip through a callback and notes the range of bytes libzip
 * reads from it. open() registers the callback, and from then on libzip drives command(), which
 * moves one read position and widens m_span with each read. takeSpan() hands that range over and
 * starts an empty one, so calling it after each entry keeps one entry's bytes apart from the next.
 */
#include "ZipSource.h"

#include <QString>
#include <algorithm>
#include <cstring>

ZipSource::ZipSource(QByteArray bytes) : m_bytes(std::move(bytes)) {
    zip_error_init(&m_error);
}

zip_t *ZipSource::open(int flags, QString &why, int &code) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *source = zip_source_function_create(&ZipSource::callback, this, &error);
    zip_t *archive = source ? zip_open_from_source(source, ZIP_RDONLY | flags, &error) : nullptr;
    if (!archive) {
        why = QString::fromUtf8(zip_error_strerror(&error));
        code = zip_error_code_zip(&error);
        // The archive takes over the source only when opening succeeds; after a failure it is
        // still ours to free.
        if (source)
            zip_source_free(source);
    }
    zip_error_fini(&error);
    // Opening has already read the zip's directory; dropping that range lets the next takeSpan()
    // cover only later reads.
    m_span = {};
    return archive;
}

ZipSource::Span ZipSource::takeSpan() {
    return std::exchange(m_span, Span{});
}

zip_int64_t ZipSource::callback(void *self, void *data, zip_uint64_t length, zip_source_cmd_t cmd) {
    return static_cast<ZipSource *>(self)->command(data, length, cmd);
}

zip_int64_t ZipSource::command(void *data, zip_uint64_t length, zip_source_cmd_t cmd) {
    switch (cmd) {
    case ZIP_SOURCE_OPEN:
        m_at = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        const qint64 count = std::min<qint64>(qint64(std::min<zip_uint64_t>(length, 1 << 30)),
                                              m_bytes.size() - m_at);
        if (count <= 0)
            return 0;
        std::memcpy(data, m_bytes.constData() + m_at, size_t(count));
        // An empty span starts at -1, which std::min would keep, so the first read sets the start
        // itself. Reads of [100, 130) and [150, 400) give [100, 400), gap included.
        m_span.start = m_span.empty() ? m_at : std::min(m_span.start, m_at);
        m_span.end = std::max(m_span.end, m_at + count);
        m_at += count;
        return count;
    }
    case ZIP_SOURCE_CLOSE:
    case ZIP_SOURCE_FREE:
        return 0;
    case ZIP_SOURCE_STAT: {
        auto *stat = static_cast<zip_stat_t *>(data);
        zip_stat_init(stat);
        stat->size = zip_uint64_t(m_bytes.size());
        stat->valid |= ZIP_STAT_SIZE;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&m_error, data, length);
    case ZIP_SOURCE_SEEK: {
        // Resolves the offset against the start, the position or the end, and fails for a target
        // outside the bytes, so m_at stays within 0 and the size.
        const zip_int64_t to = zip_source_seek_compute_offset(
            zip_uint64_t(m_at), zip_uint64_t(m_bytes.size()), data, length, &m_error);
        if (to < 0)
            return -1;
        m_at = to;
        return 0;
    }
    case ZIP_SOURCE_TELL:
        return m_at;
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(
            ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR,
            ZIP_SOURCE_FREE, ZIP_SOURCE_SEEK, ZIP_SOURCE_TELL, ZIP_SOURCE_SUPPORTS, -1);
    default:
        zip_error_set(&m_error, ZIP_ER_INTERNAL, 0);
        return -1;
    }
}
