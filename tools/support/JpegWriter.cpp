/*
 * Turns a picture, or ready CMYK samples, into a complete JPEG in memory and, for writeJpeg(), on
 * disk. Samples are first packed into a SampleRows with the colour space they are in; compress()
 * then sets libjpeg up and feeds it those rows, and takeOutput() yields the bytes or throws. A
 * libjpeg error travels by longjmp() inside compress() and becomes a C++ exception only after that
 * function has returned.
 */
#include "JpegWriter.h"
#include "FileOutput.h"
#include "JpegErrors.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace {

// Pixel rows laid out exactly as libjpeg wants them, prepared before any libjpeg call so that
// nothing with a destructor lives in the frame that longjmp() may unwind.
struct SampleRows {
    JDIMENSION width = 0;
    JDIMENSION height = 0;
    int components = 0;
    J_COLOR_SPACE space = JCS_UNKNOWN;
    std::vector<JSAMPLE> samples;
};

// The image's rows in `format`, `components` bytes a pixel, packed without padding.
void copyRows(const QImage &image, QImage::Format format, int components, SampleRows &rows) {
    const QImage converted = image.convertToFormat(format);
    // Needs rows.width and rows.height set beforehand. QImage pads each scan line to a multiple of
    // 4 bytes: 5 RGB pixels take 16 bytes there but 15 here, hence the copy row by row.
    const std::size_t stride = std::size_t(rows.width) * std::size_t(components);
    rows.components = components;
    rows.samples.resize(stride * rows.height);
    for (int y = 0; y < converted.height(); ++y) {
        const uchar *line = converted.constScanLine(y);
        std::copy(line, line + stride, rows.samples.begin() + std::ptrdiff_t(y * stride));
    }
}

SampleRows prepareRows(const QImage &image, JpegColour colour) {
    SampleRows rows;
    rows.width = static_cast<JDIMENSION>(image.width());
    rows.height = static_cast<JDIMENSION>(image.height());
    switch (colour) {
    case JpegColour::YCbCr:
    case JpegColour::YCbCrFull:
        // Both kinds take the same RGB input; they part only in compress(), where the chroma
        // sampling is set.
        rows.space = JCS_RGB;
        copyRows(image, QImage::Format_RGB888, 3, rows);
        break;
    case JpegColour::Grayscale:
        rows.space = JCS_GRAYSCALE;
        copyRows(image, QImage::Format_Grayscale8, 1, rows);
        break;
    case JpegColour::Cmyk:
    case JpegColour::Ycck: {
        // Stored inverted, the way Adobe applications write CMYK JPEGs: every channel holds
        // 255 minus the ink amount, so the red value is recovered as C * K / 255.
        rows.components = 4;
        rows.space = JCS_CMYK;
        const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
        rows.samples.resize(std::size_t(rows.width) * rows.height * 4);
        JSAMPLE *out = rows.samples.data();
        for (int y = 0; y < rgb.height(); ++y) {
            const uchar *in = rgb.constScanLine(y);
            for (int x = 0; x < rgb.width(); ++x, in += 3, out += 4) {
                // K is the brightest channel and the others are scaled up against it, rounded by
                // adding k / 2. For RGB 200, 100, 50: k = 200 and C, M, Y = 255, 128, 64; back
                // again, 128 * 200 / 255 gives 100. Black would divide by zero, so it gets 255, no
                // ink, in C, M and Y.
                const int k = std::max({in[0], in[1], in[2]});
                for (int c = 0; c < 3; ++c)
                    out[c] = static_cast<JSAMPLE>(k == 0 ? 255 : (in[c] * 255 + k / 2) / k);
                out[3] = static_cast<JSAMPLE>(k);
            }
        }
        break;
    }
    }
    return rows;
}

// Returns false and fills message when libjpeg fails.
bool compress(const SampleRows &rows, const JpegOptions &options, MemoryOutput &output,
              char *message) {
    // Zeroed so that jpeg_destroy_compress() finds nothing to release if jpeg_create_compress()
    // itself fails.
    jpeg_compress_struct cinfo{};
    JpegErrorManager err;
    installJpegErrors(cinfo.err, err);
    // Must be armed before the first libjpeg call that can fail; onJpegError() lands here with a
    // nonzero value.
    if (setjmp(err.jump)) {
        std::snprintf(message, JMSG_LENGTH_MAX, "%s", err.message);
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, &output.buffer, &output.size);

    cinfo.image_width = rows.width;
    cinfo.image_height = rows.height;
    cinfo.input_components = rows.components;
    cinfo.in_color_space = rows.space;
    // Reads in_color_space, so that comes first, and overwrites the coding parameters, so every
    // option is applied after it.
    jpeg_set_defaults(&cinfo);
    switch (options.colour) {
    case JpegColour::YCbCr:
    case JpegColour::YCbCrFull: {
        // Sets default sampling factors too, so the loop below has to follow it.
        jpeg_set_colorspace(&cinfo, JCS_YCbCr);
        // Luma samples per chroma sample, each way: 4:2:0 or 4:4:4.
        const int luma = options.colour == JpegColour::YCbCr ? 2 : 1;
        for (int c = 0; c < 3; ++c) {
            // With luma 2, a 16 x 16 pixel unit holds four luma blocks and one block for each
            // chroma channel.
            cinfo.comp_info[c].h_samp_factor = c == 0 ? luma : 1;
            cinfo.comp_info[c].v_samp_factor = c == 0 ? luma : 1;
        }
        break;
    }
    case JpegColour::Grayscale:
        jpeg_set_colorspace(&cinfo, JCS_GRAYSCALE);
        break;
    case JpegColour::Cmyk:
        jpeg_set_colorspace(&cinfo, JCS_CMYK);
        break;
    case JpegColour::Ycck:
        jpeg_set_colorspace(&cinfo, JCS_YCCK);
        break;
    }
    // TRUE limits the quantisation values to 255, as baseline JPEG requires.
    jpeg_set_quality(&cinfo, options.quality, TRUE);
    // The scan script depends on the colour space and component count chosen above.
    if (options.progressive)
        jpeg_simple_progression(&cinfo);
    cinfo.arith_code = options.arithmetic ? TRUE : FALSE;
    // Fits the Huffman tables to this picture; arithmetic coding uses none.
    cinfo.optimize_coding = options.arithmetic ? FALSE : TRUE;
    // jpeg_set_colorspace() has already decided on the marker, so an explicit choice must come
    // later to win.
    if (options.adobeMarker)
        cinfo.write_Adobe_marker = *options.adobeMarker ? TRUE : FALSE;

    jpeg_start_compress(&cinfo, TRUE);
    const std::size_t stride = std::size_t(rows.width) * rows.components;
    while (cinfo.next_scanline < cinfo.image_height) {
        // libjpeg's row type is not const, though the samples are only read.
        // jpeg_write_scanlines() advances next_scanline, which ends the loop.
        JSAMPROW row = const_cast<JSAMPLE *>(rows.samples.data() + cinfo.next_scanline * stride);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

std::vector<std::uint8_t> encodeRows(const SampleRows &rows, const JpegOptions &options) {
    MemoryOutput output;
    char message[JMSG_LENGTH_MAX] = {};
    const bool ok = compress(rows, options, output, message);
    return takeOutput(output, ok, message);
}

} // namespace

std::vector<std::uint8_t> encodeJpeg(const QImage &image, const JpegOptions &options) {
    if (image.isNull())
        throw std::runtime_error("cannot encode an empty image");
    return encodeRows(prepareRows(image, options.colour), options);
}

std::vector<std::uint8_t> encodeCmykJpeg(int width, int height, std::vector<std::uint8_t> cmyk,
                                         const JpegOptions &options) {
    // The sign checks come first because a negative size would turn huge when cast; a 2 x 3
    // picture needs exactly 24 bytes.
    if (width < 1 || height < 1 || cmyk.size() != std::size_t(width) * std::size_t(height) * 4)
        throw std::runtime_error("CMYK samples do not fill the picture");
    SampleRows rows{JDIMENSION(width), JDIMENSION(height), 4, JCS_CMYK, std::move(cmyk)};
    // Quality, coding and marker choices carry over; only the colour is forced, to match the
    // four-channel input.
    JpegOptions cmykOptions = options;
    cmykOptions.colour = JpegColour::Cmyk;
    return encodeRows(rows, cmykOptions);
}

void writeJpeg(const QImage &image, const QString &path, const JpegOptions &options) {
    // Encoding finishes before the file is opened, so a failed encode leaves an existing file
    // untouched.
    writeBytes(path, encodeJpeg(image, options));
}
