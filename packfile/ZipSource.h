#pragma once

#include <QByteArray>
#include <zip.h>

// The bytes of a pack file handed to libzip as a zip source that notes which
// bytes libzip reads: opening and reading one entry reads its local header and
// its data, so two entries whose spans meet share bytes (an overlapping-entry
// bomb). libzip 1.7 does not tell where an entry's local header lies; what it
// actually reads does, with its own parsing and no zip reading of ours.
class ZipSource {
public:
    explicit ZipSource(QByteArray bytes);

    // The archive over these bytes, or null with libzip's reason in `why` and
    // its error code in `code`. Close it before this source goes.
    zip_t *open(int flags, QString &why, int &code);

    // The bytes read since the last call, as [start, end).
    struct Span {
        qint64 start = -1;
        qint64 end = -1;
        bool empty() const { return end <= start; }
        bool meets(const Span &other) const {
            return !empty() && !other.empty() && start < other.end && other.start < end;
        }
    };
    Span takeSpan();

private:
    static zip_int64_t callback(void *self, void *data, zip_uint64_t length, zip_source_cmd_t cmd);
    zip_int64_t command(void *data, zip_uint64_t length, zip_source_cmd_t cmd);

    QByteArray m_bytes;
    qint64 m_at = 0;
    Span m_span;
    zip_error_t m_error;
};
