// JPEG output through libjpeg's compressor: every picture the art tool writes, and the tests'
// pictures.
#pragma once

#include <QImage>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

enum class JpegColour {
    YCbCr,     // colour, 4:2:0 chroma subsampling
    YCbCrFull, // colour, chroma at full resolution
    Grayscale, // single luminance channel
    Cmyk,      // four channels stored as CMYK with an Adobe marker
    Ycck,      // CMYK input transformed to YCCK by the library
};

struct JpegOptions {
    int quality = 90;
    JpegColour colour = JpegColour::YCbCr;
    bool progressive = false;
    bool arithmetic = false;
    std::optional<bool> adobeMarker; // unset: libjpeg writes one for CMYK and YCCK
};

// Compresses the image and returns the complete file contents. Throws std::runtime_error
// with libjpeg's message when the library reports an error.
std::vector<std::uint8_t> encodeJpeg(const QImage &image, const JpegOptions &options = {});

void writeJpeg(const QImage &image, const QString &path, const JpegOptions &options = {});

// Compresses CMYK samples exactly as given, four bytes a pixel, row after row, into a CMYK
// JPEG (options.colour is not read). options.adobeMarker says whether readers are told the
// inks are stored inverted.
std::vector<std::uint8_t> encodeCmykJpeg(int width, int height, std::vector<std::uint8_t> cmyk,
                                         const JpegOptions &options);
