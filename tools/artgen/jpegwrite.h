// JPEG output through libjpeg's compressor, used for every picture the generator writes.
#pragma once

#include <QImage>
#include <QString>

#include <cstdint>
#include <vector>

namespace artgen {

enum class JpegColour {
    YCbCr,     // colour, 4:2:0 chroma subsampling
    Grayscale, // single luminance channel
    Cmyk,      // four channels stored as CMYK with an Adobe marker
    Ycck,      // CMYK input transformed to YCCK by the library
};

struct JpegOptions {
    int quality = 90;
    JpegColour colour = JpegColour::YCbCr;
    bool progressive = false;
    bool arithmetic = false;
};

// Compresses the image and returns the complete file contents. Throws std::runtime_error
// with libjpeg's message when the library reports an error.
std::vector<std::uint8_t> encodeJpeg(const QImage &image, const JpegOptions &options = {});

void writeJpeg(const QImage &image, const QString &path, const JpegOptions &options = {});

} // namespace artgen
