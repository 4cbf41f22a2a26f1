/*
 * Draws a pack's faces into one picture, a grid six across in the order faceItems gives, and
 * encodes it as PNG in memory. A missing or undecodable face leaves its cell in the background
 * colour.
 */
#include "PackPreview.h"

#include "JpegPicture.h"
#include "PackItems.h"
#include "PlatformError.h"

#include <QBuffer>
#include <QPainter>

QImage packPreview(const QMap<QString, QByteArray> &items) {
    constexpr int Columns = 6;
    const QStringList faces = faceItems();
    // With 24 faces this is 6 * 48 = 288 pixels wide and 4 * 48 = 192 high.
    QImage preview(PreviewFaceSize * Columns, PreviewFaceSize * int(faces.size() / Columns),
                   QImage::Format_RGB32);
    preview.fill(Qt::lightGray);
    QPainter painter(&preview);
    for (qsizetype i = 0; i < faces.size(); ++i) {
        if (!items.contains(faces[i]))
            continue;
        try {
            const QImage face = JpegPicture::fromData(items.value(faces[i]))
                                    .decode(QSize(PreviewFaceSize, PreviewFaceSize));
            // For i = 8 the column is 8 % 6 = 2 and the row 8 / 6 = 1, so the face is drawn at
            // (96, 48).
            painter.drawImage(int(i % Columns) * PreviewFaceSize,
                              int(i / Columns) * PreviewFaceSize, face);
        } catch (const PlatformError &) {
            // Checked before it gets here; a face that fails stays grey.
        }
    }
    return preview;
}

QByteArray packPreviewPng(const QMap<QString, QByteArray> &items) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    packPreview(items).save(&buffer, "PNG");
    return png;
}
