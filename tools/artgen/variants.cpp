// Decoder test pictures: one small die face in each JPEG coding the decoder must read or refuse.

#include "FileOutput.h"
#include "JpegWriter.h"
#include "commands.h"
#include "dicepaint.h"

#include <QImage>
#include <QLatin1String>

#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace artgen {
namespace {

// Byte offset of the first frame header (SOF0) in a JPEG stream, found by walking the markers.
std::size_t findBaselineFrameHeader(const std::vector<std::uint8_t> &jpeg) {
    std::size_t pos = 2;
    while (pos + 4 <= jpeg.size()) {
        if (jpeg[pos] != 0xFF)
            break;
        const std::uint8_t marker = jpeg[pos + 1];
        const std::size_t length = (std::size_t(jpeg[pos + 2]) << 8) | jpeg[pos + 3];
        if (marker == 0xC0)
            return pos;
        if (marker == 0xDA)
            break;
        pos += 2 + length;
    }
    throw std::runtime_error("no baseline frame header in the encoded picture");
}

} // namespace

int writeVariant(const QString &kind, const QString &outFile) {
    const QImage face = dieFaceImage(64, DieColour::Blue, 5);
    JpegOptions options;
    if (kind == QLatin1String("baseline")) {
    } else if (kind == QLatin1String("progressive")) {
        options.progressive = true;
    } else if (kind == QLatin1String("arithmetic")) {
        options.arithmetic = true;
    } else if (kind == QLatin1String("grayscale")) {
        options.colour = JpegColour::Grayscale;
    } else if (kind == QLatin1String("cmyk")) {
        options.colour = JpegColour::Cmyk;
    } else if (kind == QLatin1String("ycck")) {
        options.colour = JpegColour::Ycck;
    } else if (kind == QLatin1String("precision12")) {
        // libjpeg here only encodes 8-bit samples; turning the frame header into a 12-bit
        // extended sequential one is enough for a decoder to refuse the file.
        std::vector<std::uint8_t> bytes = encodeJpeg(face, options);
        const std::size_t sof = findBaselineFrameHeader(bytes);
        bytes[sof + 1] = 0xC1;
        bytes[sof + 4] = 12;
        writeBytes(outFile, bytes);
        return 0;
    } else if (kind == QLatin1String("huge")) {
        // A small valid picture whose frame header claims 65500 x 65500 pixels.
        std::vector<std::uint8_t> bytes = encodeJpeg(face, options);
        const std::size_t sof = findBaselineFrameHeader(bytes);
        for (std::size_t field : {sof + 5, sof + 7}) {
            bytes[field] = 65500 >> 8;
            bytes[field + 1] = 65500 & 0xFF;
        }
        writeBytes(outFile, bytes);
        return 0;
    } else {
        std::fprintf(stderr, "kravix-artgen: unknown variant '%s'\n", qPrintable(kind));
        return 2;
    }
    writeJpeg(face, outFile, options);
    return 0;
}

} // namespace artgen
