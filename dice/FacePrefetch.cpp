/*
 * Decodes file by file on a worker thread and queues each result to this object's own thread,
 * which fills the cache and counts down. A failed file queues an empty result, so the count still
 * reaches zero.
 */
#include "FacePrefetch.h"

#include "DecodeCache.h"
#include "JpegPicture.h"
#include "PlatformError.h"

#include <QImage>
#include <QMetaObject>
#include <new>

FacePrefetch::~FacePrefetch() {
    // The worker uses this object, so it must end while the members still exist; Qt drops calls
    // still queued for a destroyed object.
    if (m_thread.joinable()) {
        m_thread.request_stop();
        m_thread.join();
    }
}

void FacePrefetch::start(const QStringList &paths, const QList<QSize> &requested) {
    if (m_started)
        return;
    // Equal sizes are merged, as each would cost another decode.
    QList<QSize> sizes;
    for (const QSize size : requested)
        if (!sizes.contains(size))
            sizes.append(size);
    m_started = true;
    m_pending = int(paths.size());
    if (paths.isEmpty()) {
        // With no paths the signal comes before start() returns, so connect to it beforehand.
        emit allDecoded();
        return;
    }
    m_thread = std::jthread([this, paths, sizes](std::stop_token stop) {
        for (const QString &path : paths) {
            if (stop.stop_requested())
                return;
            BytesDigest digest;
            QList<QImage> pictures;
            try {
                const JpegPicture picture = JpegPicture::loadFile(path);
                digest = digestOf(picture.bytes());
                for (const QSize size : sizes)
                    pictures.append(picture.decode(size));
            } catch (const PlatformError &) {
                // Also drops the sizes of this file that had already succeeded.
                pictures.clear(); // only whole, good decodes are kept
            } catch (const std::bad_alloc &) {
                pictures.clear();
            }
            // The cache belongs to the message loop's thread.
            QMetaObject::invokeMethod(
                this,
                [this, digest, sizes, pictures] {
                    // An empty size decodes to a null image, which find() could not tell from a
                    // miss.
                    for (qsizetype i = 0; i < pictures.size(); ++i)
                        if (!pictures[i].isNull())
                            faceDecodeCache().insert(digest, sizes[i], pictures[i]);
                    if (--m_pending == 0)
                        emit allDecoded();
                },
                Qt::QueuedConnection);
        }
    });
}
