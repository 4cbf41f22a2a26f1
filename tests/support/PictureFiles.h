#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QRect>

// Pictures a player may bring as faces, made by the tests themselves.

// A picture of `size` in `rest`, with `marker` over `markerRect`.
QImage markedPicture(QSize size, QRect markerRect, QColor marker, QColor rest);

// `image` in a format Qt writes ("png", "bmp", "tiff", "webp"), losslessly.
QByteArray encodedPicture(const QImage &image, const char *format);

// A baseline JPEG of `image` whose EXIF APP1 segment gives `orientation` (6:
// turn it 90 degrees clockwise to show it).
QByteArray jpegWithOrientation(const QImage &image, int orientation);

// A looping two-frame GIF89a, 4 x 4 pixels: the first frame all `first`, the
// second all `second`.
QByteArray twoFrameGif(QColor first, QColor second);

// A PNG whose header claims `width` x `height` pixels, and whose image data
// stops after two bytes.
QByteArray pngClaiming(int width, int height);

// The JPEG frame header's marker (0xC0 baseline, 0xC2 progressive, ...) and
// sample precision, or {0, 0} when there is none.
struct JpegFrame {
    int marker = 0;
    int precision = 0;
};
JpegFrame jpegFrame(const QByteArray &jpeg);
