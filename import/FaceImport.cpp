#include "FaceImport.h"

#include "Limits.h"
#include "PlatformError.h"
#include "RegularFile.h"

#include <QBuffer>
#include <QColorSpace>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

// The decoder's memory, in MiB: the largest picture accepted at four bytes a pixel.
constexpr int DecoderMemoryMiB = int((MaxImportedPicturePixels * 4) >> 20) + 1;

[[noreturn]] void refuse(const QString &path, const QString &reason) {
    throw PlatformError(
        QStringLiteral("Cannot use \"%1\" as a face: %2.").arg(QFileInfo(path).fileName(), reason));
}

QString unreadableReason(const QString &path, const QString &failure) {
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return QStringLiteral("there is no such file");
    if (info.exists() && !info.isFile())
        return QStringLiteral("it is not a regular file");
    if (info.isFile() && info.size() > MaxPictureFileBytes)
        return QStringLiteral("the file is larger than %1 MiB").arg(MaxPictureFileBytes >> 20);
    return failure;
}

// The size a picture is decoded at: its short side brought down to the face's
// size, so that a photo's JPEG decodes straight to about that size.
QSize decodingSize(QSize size) {
    const int shortSide = std::min(size.width(), size.height());
    if (shortSide <= ImportedFaceSize)
        return size;
    const double scale = double(ImportedFaceSize) / shortSide;
    return {std::max(ImportedFaceSize, int(std::ceil(size.width() * scale))),
            std::max(ImportedFaceSize, int(std::ceil(size.height() * scale)))};
}

QImage readPicture(const QString &path, QByteArray bytes) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    reader.setAllocationLimit(DecoderMemoryMiB);
    if (!reader.canRead())
        refuse(path, QStringLiteral("it is not a picture this program can read"));
    const QSize size = reader.size(); // from the header, before anything is decoded
    if (qint64(size.width()) * size.height() > MaxImportedPicturePixels)
        refuse(path, QStringLiteral("it has %1 × %2 pixels, more than %3 megapixels")
                         .arg(size.width())
                         .arg(size.height())
                         .arg(MaxImportedPicturePixels / 1'000'000));
    if (size.isValid())
        reader.setScaledSize(decodingSize(size));
    QImage picture = reader.read(); // an animation's first frame
    if (picture.isNull())
        refuse(path, QStringLiteral("the picture is damaged (%1)").arg(reader.errorString()));
    return picture;
}

// The centre square, scaled smoothly to the face's size, in sRGB, on white.
QImage faceOf(const QImage &picture) {
    const int side = std::min(picture.width(), picture.height());
    QImage square =
        picture.copy((picture.width() - side) / 2, (picture.height() - side) / 2, side, side)
            .scaled(ImportedFaceSize, ImportedFaceSize, Qt::IgnoreAspectRatio,
                    Qt::SmoothTransformation);
    if (square.colorSpace().isValid())
        square.convertToColorSpace(QColorSpace::SRgb);
    QImage face(square.size(), QImage::Format_RGB32);
    face.fill(Qt::white);
    QPainter(&face).drawImage(0, 0, square);
    return face;
}

} // namespace

QByteArray faceFromPicture(const QString &path) {
    RegularFileRead file = readRegularFile(path, MaxPictureFileBytes);
    if (!file.failure.isEmpty())
        refuse(path, unreadableReason(path, file.failure));
    const QImage face = faceOf(readPicture(path, std::move(file.bytes)));
    // Baseline, 8 bits, as the program's own loader reads every face.
    QByteArray jpeg;
    QBuffer out(&jpeg);
    out.open(QIODevice::WriteOnly);
    QImageWriter writer(&out, "jpeg");
    writer.setQuality(ImportedFaceQuality);
    writer.setProgressiveScanWrite(false);
    writer.setOptimizedWrite(false);
    if (!writer.write(face))
        throw PlatformError(QStringLiteral("Cannot write the face made of \"%1\": %2")
                                .arg(QFileInfo(path).fileName(), writer.errorString()));
    return jpeg;
}
