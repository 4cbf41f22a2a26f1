/*
 * Keeps decoded pictures in a vector running from least to most recently used, matched by the
 * digest of their file's bytes and the decoded size. Lookups reorder it too, and nothing locks it,
 * so all calls must come from one thread.
 */
#include "DecodeCache.h"

#include <algorithm>

// The hash is compiled in from the header, for the speed of inlined code and no
// library to ship.
#define XXH_INLINE_ALL
#include <xxhash.h>

BytesDigest digestOf(const QByteArray &bytes) {
    const XXH128_hash_t hash = XXH3_128bits(bytes.constData(), std::size_t(bytes.size()));
    return {hash.low64, hash.high64, bytes.size()};
}

QImage DecodeCache::find(const BytesDigest &digest, QSize size) {
    const auto found = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry &e) {
        return e.size == size && e.digest == digest;
    });
    if (found == m_entries.end())
        return {};
    // Moves the hit to the back: A B C with a hit on A becomes B C A.
    std::rotate(found, found + 1, m_entries.end());
    return m_entries.back().picture;
}

void DecodeCache::insert(const BytesDigest &digest, QSize size, const QImage &picture) {
    // This lookup also makes a duplicate the most recently used.
    if (!find(digest, size).isNull())
        return;
    if (m_entries.size() >= Capacity)
        m_entries.erase(m_entries.begin());
    m_entries.push_back({digest, size, picture});
}

DecodeCache &faceDecodeCache() {
    static DecodeCache cache;
    return cache;
}
