/*
 * Reads a face file at each request, but hands out the earlier thumbnail while its bytes match and
 * something still holds it. Decoding waits until at() is asked for a size.
 */
#include "FaceThumbnails.h"

#include "FacePath.h"
#include "PlatformError.h"

QImage FaceThumbnail::at(QSize deviceSize) {
    if (m_failed || deviceSize.isEmpty())
        return {};
    if (m_image.size() != deviceSize) {
        try {
            m_image = m_picture.decode(deviceSize);
        } catch (const PlatformError &) {
            // Final for this thumbnail: later calls return a null image without decoding again, at
            // other sizes too.
            m_failed = true;
            m_image = {};
        } catch (const std::bad_alloc &) {
            m_failed = true;
            m_image = {};
        }
    }
    return m_image;
}

std::shared_ptr<FaceThumbnail> FaceThumbnails::forFace(DieColour colour, int face) {
    const QString source = facePath(colour, face);
    std::optional<JpegPicture> picture;
    try {
        picture = JpegPicture::loadFile(source);
    } catch (const PlatformError &) {
        return nullptr; // the die could not have loaded it either
    }
    // lock() gives null once the last owner has let go.
    if (std::shared_ptr<FaceThumbnail> latest = m_latest.value(source).lock())
        if (latest->picture().bytes() == picture->bytes())
            return latest;
    auto thumbnail = std::make_shared<FaceThumbnail>(std::move(*picture));
    m_latest.insert(source, thumbnail);
    return thumbnail;
}
