#include "FaceThumbnails.h"

#include "PlatformError.h"

QImage FaceThumbnail::at(QSize deviceSize) {
    if (m_failed || deviceSize.isEmpty())
        return {};
    if (m_image.size() != deviceSize) {
        try {
            m_image = m_picture.decode(deviceSize);
        } catch (const PlatformError &) {
            m_failed = true;
            m_image = {};
        } catch (const std::bad_alloc &) {
            m_failed = true;
            m_image = {};
        }
    }
    return m_image;
}

std::shared_ptr<FaceThumbnail> FaceThumbnails::forPicture(const QString &source,
                                                          const JpegPicture &picture) {
    if (std::shared_ptr<FaceThumbnail> latest = m_latest.value(source).lock())
        if (latest->picture().bytes() == picture.bytes())
            return latest;
    auto thumbnail = std::make_shared<FaceThumbnail>(picture);
    m_latest.insert(source, thumbnail);
    return thumbnail;
}
