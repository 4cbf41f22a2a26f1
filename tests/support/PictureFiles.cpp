#include "PictureFiles.h"

#include "JpegWriter.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>

namespace {

void appendBigEndian32(QByteArray &bytes, quint32 value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.append(char((value >> shift) & 0xff));
}

void appendLittleEndian16(QByteArray &bytes, int value) {
    bytes.append(char(value & 0xff));
    bytes.append(char((value >> 8) & 0xff));
}

// PNG's chunk checksum: CRC-32 over the type and data.
quint32 crc32(const QByteArray &bytes) {
    quint32 crc = 0xffffffffu;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void appendPngChunk(QByteArray &png, const char *type, const QByteArray &data) {
    appendBigEndian32(png, quint32(data.size()));
    const QByteArray typed = QByteArray(type) + data;
    png.append(typed);
    appendBigEndian32(png, crc32(typed));
}

// A 4 x 4 frame of colour `index` as GIF's LZW codes of 3 bits, least
// significant bit first: each pixel a literal, the table cleared every two
// pixels so that the codes never widen.
QByteArray lzwFrame(int index) {
    constexpr int Clear = 4, End = 5, Bits = 3;
    QList<int> codes;
    for (int pair = 0; pair < 8; ++pair)
        codes << Clear << index << index;
    codes << End;
    QByteArray data;
    quint32 buffer = 0;
    int held = 0;
    for (const int code : codes) {
        buffer |= quint32(code) << held;
        held += Bits;
        while (held >= 8) {
            data.append(char(buffer & 0xff));
            buffer >>= 8;
            held -= 8;
        }
    }
    if (held > 0)
        data.append(char(buffer & 0xff));
    return data;
}

} // namespace

QImage markedPicture(QSize size, QRect markerRect, QColor marker, QColor rest) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(rest);
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(markerRect, marker);
    return image;
}

QByteArray encodedPicture(const QImage &image, const char *format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(100); // lossless WebP
    if (!writer.write(image))
        qFatal("cannot write a %s picture: %s", format, qPrintable(writer.errorString()));
    return bytes;
}

QByteArray jpegWithOrientation(const QImage &image, int orientation) {
    const std::vector<std::uint8_t> encoded =
        encodeJpeg(image.convertToFormat(QImage::Format_RGB32));
    QByteArray jpeg(reinterpret_cast<const char *>(encoded.data()), qsizetype(encoded.size()));
    // APP1: "Exif", then a big-endian TIFF header and one IFD holding one
    // entry, the orientation (tag 0x0112, a SHORT).
    QByteArray exif("Exif\0\0MM\0\x2a\0\0\0\x08", 14);
    exif.append("\0\x01\x01\x12\0\x03\0\0\0\x01", 10);
    exif.append(char(0));
    exif.append(char(orientation));
    exif.append("\0\0\0\0\0\0", 6); // padding of the value, then no next IFD
    QByteArray segment("\xff\xe1", 2);
    segment.append(char((exif.size() + 2) >> 8));
    segment.append(char((exif.size() + 2) & 0xff));
    jpeg.insert(2, segment + exif); // right after the start of image
    return jpeg;
}

QByteArray twoFrameGif(QColor first, QColor second) {
    QByteArray gif("GIF89a");
    appendLittleEndian16(gif, 4);
    appendLittleEndian16(gif, 4);
    gif.append("\x80\0\0", 3); // a global table of two colours
    for (const QColor colour : {first, second})
        gif.append(char(colour.red())).append(char(colour.green())).append(char(colour.blue()));
    gif.append("\x21\xff\x0bNETSCAPE2.0\x03\x01\0\0\0", 19); // loop for ever
    for (int frame = 0; frame < 2; ++frame) {
        gif.append("\x21\xf9\x04\0", 4); // graphic control: no transparency
        appendLittleEndian16(gif, 10);   // shown for 0.1 s
        gif.append("\0\0", 2);
        gif.append(',');
        appendLittleEndian16(gif, 0);
        appendLittleEndian16(gif, 0);
        appendLittleEndian16(gif, 4);
        appendLittleEndian16(gif, 4);
        gif.append('\0');
        gif.append(char(2)); // the smallest LZW code size
        const QByteArray data = lzwFrame(frame);
        gif.append(char(data.size())).append(data).append('\0');
    }
    gif.append(';');
    return gif;
}

QByteArray pngClaiming(int width, int height) {
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    QByteArray header;
    appendBigEndian32(header, quint32(width));
    appendBigEndian32(header, quint32(height));
    header.append("\x08\x02\0\0\0", 5); // 8-bit RGB, no interlace
    appendPngChunk(png, "IHDR", header);
    appendPngChunk(png, "IDAT", QByteArray("\x78\x9c", 2)); // a zlib stream that stops at once
    appendPngChunk(png, "IEND", {});
    return png;
}

JpegFrame jpegFrame(const QByteArray &jpeg) {
    const auto byte = [&jpeg](qsizetype i) { return int(quint8(jpeg[i])); };
    for (qsizetype i = 2; i + 5 < jpeg.size() && byte(i) == 0xff;) {
        const int marker = byte(i + 1);
        if (marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc)
            return {marker, byte(i + 4)};
        i += 2 + (byte(i + 2) << 8 | byte(i + 3));
    }
    return {};
}
