#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <cstdint>
#include <vector>

// What identifies a picture file's bytes: a 128-bit hash of all of them and
// their length. Names, sizes and times of files can lie; the bytes cannot.
struct BytesDigest {
    std::uint64_t low = 0;
    std::uint64_t high = 0;
    qsizetype length = 0;
    bool operator==(const BytesDigest &) const = default;
};
BytesDigest digestOf(const QByteArray &bytes);

// Face pictures decoded before, by the bytes they were decoded from and the
// size in device pixels they were decoded to: the same bytes always decode to
// the same pixels, so a roll or an overview that loads a file it has seen does
// not decode it again. Only whole, successful decodes are kept. The least
// recently used picture goes first when the cache is full.
class DecodeCache {
public:
    // The 24 faces at the die's and the overview's size, at two device pixel
    // ratios; at most 36 KiB each (96 x 96 pixels).
    static constexpr std::size_t Capacity = 24 * 2 * 2;

    // The picture decoded from `digest`'s bytes to `size`, or a null image.
    QImage find(const BytesDigest &digest, QSize size);
    void insert(const BytesDigest &digest, QSize size, const QImage &picture);

    std::size_t size() const { return m_entries.size(); }
    // Forgets every picture (the benchmarks time first decodes this way).
    void clear() { m_entries.clear(); }

private:
    struct Entry {
        BytesDigest digest;
        QSize size;
        QImage picture;
    };
    std::vector<Entry> m_entries; // the most recently used last
};

// The one cache of the process, shared by the dice and the overview.
DecodeCache &faceDecodeCache();
