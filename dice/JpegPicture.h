#pragma once

#include "Limits.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <climits>

class QPainter;

// A JPEG picture as loaded from a file: the whole file is read and its header
// checked at load; the pixels are decoded only when the picture is painted.
class JpegPicture {
public:
    // Reads `path` (relative to the working directory) and checks its header.
    // Throws PlatformError with "Cannot open file "<full path>". <reason>" (the
    // reason in the system's own words; anything but a regular file is refused
    // at once) or
    // "JPEG error #<libjpeg message code>". An empty file loads: it fails when
    // decoded, with JPEG error #42.
    static JpegPicture loadFile(const QString &path);

    // The same check for bytes already in memory (the card pictures).
    static JpegPicture fromData(QByteArray bytes);

    // Decodes to exactly `size` device pixels, stretched without keeping the
    // proportions: libjpeg's DCT scaling down to decodingScale(), then Qt's
    // smooth scaling. Throws PlatformError("JPEG error #N") when the data cannot
    // be decoded; a file cut off inside its data decodes partly, without error.
    QImage decode(QSize size) const;
    // Paints the picture stretched over `size` device pixels from the painter's
    // origin, band by band as it is decoded, with Qt's bilinear filter: a large
    // picture paints without a whole decoded copy. Decoding stops once the rows
    // above `rowsNeeded` are painted. Throws as decode(), possibly after painting
    // the bands above the fault.
    void paint(QPainter &painter, QSize size, int rowsNeeded = INT_MAX) const;

    QSize size() const { return m_size; }
    // The whole file as read.
    const QByteArray &bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
    QSize m_size; // as the header declares it; empty for an empty file
};

// The DCT scale, in eighths, at which a picture of `picture` pixels decodes for
// painting at `target`: the smallest of 1/8, 1/4, 1/2 and 1 that still covers
// `target` (libjpeg-turbo has vector code for these, plain C for the others).
int decodingScale(QSize picture, QSize target);

// How the four bytes C, M, Y, K of a CMYK row hold their inks.
enum class CmykInks {
    Plain,    // each byte is the amount of ink
    Inverted, // each byte is 255 minus the amount, as Adobe applications write them
};

// Converts one CMYK row (the bytes C, M, Y, K of each pixel) to RGB32 pixels in place.
void cmykToRgb32(QRgb *row, int width, CmykInks inks);

// The rows of decoded picture paint() holds at a time.
inline constexpr int PaintBandRows = 32;
