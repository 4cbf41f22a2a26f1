#pragma once

#include "DieSlots.h"
#include "JpegPicture.h"

#include <QHash>
#include <QImage>
#include <memory>

// A face as the log shows it: the picture a die showed, decoded small when the
// log first paints it. Many log rows share one.
class FaceThumbnail {
public:
    explicit FaceThumbnail(JpegPicture picture) : m_picture(std::move(picture)) {}

    const JpegPicture &picture() const { return m_picture; }

    // The picture at `deviceSize`, decoded once per size; a null image when
    // it cannot be decoded (the die drew nothing either).
    QImage at(QSize deviceSize);

private:
    JpegPicture m_picture;
    QImage m_image;
    bool m_failed = false;
};

// Hands out one thumbnail per face file content: a face read again with the
// same bytes shares the thumbnail of the last read, so the log keeps each
// distinct picture once however many rows show it.
class FaceThumbnails {
public:
    // The face as its file holds it now; null when the file cannot be read.
    std::shared_ptr<FaceThumbnail> forFace(DieColour colour, int face);

private:
    QHash<QString, std::weak_ptr<FaceThumbnail>> m_latest; // by face file
};
