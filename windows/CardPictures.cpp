#include "CardPictures.h"

#include <QResource>

JpegPicture cardPicture(const char *resource) {
    // The cards are stored as they are (a JPEG does not compress): their bytes
    // are decoded where they lie, not copied first.
    const QResource card(QString::fromLatin1(resource));
    if (card.compressionAlgorithm() != QResource::NoCompression)
        return JpegPicture::fromData(card.uncompressedData());
    return JpegPicture::fromData(
        QByteArray::fromRawData(reinterpret_cast<const char *>(card.data()), card.size()));
}
