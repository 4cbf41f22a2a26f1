#pragma once

#include "PixelArithmetic.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

// A JPEG picture as loaded from a file: the whole file is read and its header
// checked at load; the pixels are decoded only when the picture is painted,
// straight at the painted size.
class JpegPicture {
public:
    // Reads `path` (relative to the working directory) and checks its header.
    // Throws PlatformError with "Cannot open file "<full path>". <reason>" or
    // "JPEG error #<libjpeg message code>". An empty file loads: it fails when
    // decoded, with JPEG error #42.
    static JpegPicture loadFile(const QString &path);

    // The same check for bytes already in memory (the card pictures).
    static JpegPicture fromData(QByteArray bytes);

    // Receives the decoded picture band by band; returning false ends the
    // decoding there.
    using BandSink = ::BandSink;

    // Decodes to exactly `size` device pixels, stretched without keeping the
    // proportions, and hands the rows to `sink` in bands of a few dozen
    // kilobytes as they are decoded. Uses libjpeg's DCT scaling down to
    // decodingScale(), then a Stretcher: an area average where the picture
    // shrinks, a blend where it grows; never a full-size buffer, nor one of
    // `size`. Throws
    // PlatformError("JPEG error #N") when the data cannot be decoded, possibly
    // after some bands; a file cut off inside its data decodes partly, without
    // error.
    void decodeBands(QSize size, const BandSink &sink) const;

    // The same, gathered into one picture of `size`.
    QImage decode(QSize size) const;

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

// Pictures larger than this are refused at load: decoding one would cost
// seconds per frame.
inline constexpr qint64 MaxPicturePixels = 256LL * 1024 * 1024;
// The most memory the decoder may take for one picture (progressive files keep
// all their coefficients); past it decoding fails with libjpeg's own error.
inline constexpr long MaxDecoderMemoryBytes = 256L * 1024 * 1024;
// The most 8 x 8 blocks the decoder may walk for one painting, summed over the
// scans of the picture (each scan walks all blocks of its components); past it
// decoding fails. A 12-megapixel progressive photo walks about 2.5 million.
inline constexpr qint64 MaxDecodeBlocks = 16LL * 1024 * 1024;
