#include "JpegPicture.h"

#include "PlatformError.h"
#include "RegularFile.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstring>
#include <new>
#include <vector>

#include <jpeglib.h>
// jerror.h needs jpeglib.h first.
#include <jerror.h>

// The error box shows libjpeg's message codes; these are their numbers in the
// 6b-compatible library the program is built for.
static_assert(JERR_NO_SOI == 53 && JERR_NO_IMAGE == 51 && JERR_INPUT_EMPTY == 42,
              "libjpeg with another message table: the error numbers would differ");

namespace {

// libjpeg reports errors through error_exit, which must not return: it jumps
// back to the setjmp in the caller. No C++ object is created between the
// setjmp and the libjpeg calls it guards.
struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

[[noreturn]] void errorExit(j_common_ptr cinfo) {
    std::longjmp(reinterpret_cast<ErrorManager *>(cinfo->err)->jump, 1);
}

void ignoreMessage(j_common_ptr, int) {
}

// Counts the blocks the decoder walks, scan by scan, and stops it past
// MaxDecodeBlocks: libjpeg takes any number of scans (a repeated scan is only a
// warning), and every scan walks all blocks of its components, so a few
// kilobytes of scan headers would otherwise cost minutes per painting.
struct WorkLimit {
    jpeg_progress_mgr pub{};
    int countedScan = 0; // the last scan added to `blocks`
    qint64 blocks = 0;   // summed over the scans so far
    bool exceeded = false;
};

void countScanBlocks(j_common_ptr common) {
    auto *cinfo = reinterpret_cast<j_decompress_ptr>(common);
    auto *limit = reinterpret_cast<WorkLimit *>(cinfo->progress);
    if (cinfo->input_scan_number == limit->countedScan || cinfo->comps_in_scan <= 0)
        return;
    limit->countedScan = cinfo->input_scan_number;
    for (int i = 0; i < cinfo->comps_in_scan; ++i) {
        const jpeg_component_info *component = cinfo->cur_comp_info[i];
        limit->blocks += qint64(component->width_in_blocks) * component->height_in_blocks;
    }
    if (limit->blocks > MaxDecodeBlocks) {
        limit->exceeded = true;
        errorExit(common);
    }
}

// Owns a decompressor for the length of one call.
struct Decompressor {
    jpeg_decompress_struct cinfo{};
    ErrorManager errors{};
    WorkLimit work{};

    Decompressor() {
        cinfo.err = jpeg_std_error(&errors.pub);
        errors.pub.error_exit = errorExit;
        errors.pub.emit_message = ignoreMessage; // warnings (a cut-off file) are not errors
        jpeg_create_decompress(&cinfo);
        cinfo.mem->max_memory_to_use = MaxDecoderMemoryBytes;
        work.pub.progress_monitor = countScanBlocks;
        cinfo.progress = &work.pub;
    }
    ~Decompressor() { jpeg_destroy_decompress(&cinfo); }
    Decompressor(const Decompressor &) = delete;
    Decompressor &operator=(const Decompressor &) = delete;

    [[noreturn]] void fail() const {
        if (work.exceeded)
            throw PlatformError(QStringLiteral("JPEG picture too costly to decode (%1 scans)")
                                    .arg(work.countedScan));
        throw PlatformError(QStringLiteral("JPEG error #%1").arg(errors.pub.msg_code));
    }
};

// Reads the header and, for a `target`, starts decompression at the scale
// decodingScale() picks, so that libjpeg decodes straight to about the painted
// size. Returns false (with the message code in `dec`) on error.
bool start(Decompressor &dec, const QByteArray &bytes, const QSize *target) {
    if (setjmp(dec.errors.jump))
        return false;
    jpeg_decompress_struct &cinfo = dec.cinfo;
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char *>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&cinfo, TRUE);
    if (!target)
        return true;
    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    // Pixels in the layout of Qt's RGB32, the unused byte 0xff: decoded rows go
    // straight into a QImage.
    cinfo.out_color_space =
        cmyk ? JCS_CMYK : (Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB);
    cinfo.dct_method = JDCT_ISLOW;
    cinfo.scale_num =
        unsigned(decodingScale(QSize(int(cinfo.image_width), int(cinfo.image_height)), *target));
    cinfo.scale_denom = 8;
    jpeg_start_decompress(&cinfo);
    return true;
}

// Reads the next `count` decoded rows (fewer at the picture's end) into `rows`
// as RGB32 pixels, and finishes decompression after the last. Returns false
// (message code in `dec`) on error.
bool readRows(Decompressor &dec, JSAMPROW *rows, JDIMENSION count) {
    if (setjmp(dec.errors.jump))
        return false;
    jpeg_decompress_struct &cinfo = dec.cinfo;
    const JDIMENSION first = cinfo.output_scanline;
    const JDIMENSION end =
        cinfo.output_height - first < count ? cinfo.output_height : first + count;
    while (cinfo.output_scanline < end)
        jpeg_read_scanlines(&cinfo, rows + (cinfo.output_scanline - first),
                            end - cinfo.output_scanline);
    if (cinfo.out_color_space == JCS_CMYK) // Adobe applications store the inks inverted
        for (JDIMENSION y = 0; y < end - first; ++y)
            cmykToRgb32(reinterpret_cast<QRgb *>(rows[y]), int(cinfo.output_width),
                        cinfo.saw_Adobe_marker ? CmykInks::Inverted : CmykInks::Plain);
    if (end == cinfo.output_height)
        jpeg_finish_decompress(&cinfo);
    return true;
}

// Rows of `image`, for libjpeg to decode into.
std::vector<JSAMPROW> rowsOf(QImage &image) {
    if (image.isNull())
        throw std::bad_alloc();
    std::vector<JSAMPROW> rows(std::size_t(image.height()));
    for (int y = 0; y < image.height(); ++y)
        rows[std::size_t(y)] = image.scanLine(y);
    return rows;
}

} // namespace

JpegPicture JpegPicture::loadFile(const QString &path) {
    RegularFileRead read = readRegularFile(path, MaxPictureFileBytes);
    if (!read.failure.isEmpty())
        throw PlatformError(
            QStringLiteral("Cannot open file \"%1\". %2")
                .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()), read.failure));
    return fromData(std::move(read.bytes));
}

JpegPicture JpegPicture::fromData(QByteArray bytes) {
    JpegPicture picture;
    if (!bytes.isEmpty()) {
        Decompressor dec;
        if (!start(dec, bytes, nullptr))
            dec.fail();
        const qint64 pixels = qint64(dec.cinfo.image_width) * dec.cinfo.image_height;
        if (pixels > MaxPicturePixels)
            throw PlatformError(QStringLiteral("JPEG picture too large (%1 x %2 pixels)")
                                    .arg(dec.cinfo.image_width)
                                    .arg(dec.cinfo.image_height));
        picture.m_size = QSize(int(dec.cinfo.image_width), int(dec.cinfo.image_height));
    }
    picture.m_bytes = std::move(bytes);
    return picture;
}

QImage JpegPicture::decode(QSize size) const {
    Decompressor dec;
    if (!start(dec, m_bytes, &size))
        dec.fail();
    if (size.isEmpty())
        return {};
    // The C++ objects are all made here, out of reach of libjpeg's error jump.
    QImage image(int(dec.cinfo.output_width), int(dec.cinfo.output_height), QImage::Format_RGB32);
    std::vector<JSAMPROW> rows = rowsOf(image);
    if (!readRows(dec, rows.data(), JDIMENSION(image.height())))
        dec.fail();
    return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void JpegPicture::paint(QPainter &painter, QSize size, int rowsNeeded) const {
    Decompressor dec;
    if (!start(dec, m_bytes, &size))
        dec.fail();
    if (size.isEmpty())
        return;
    const int width = int(dec.cinfo.output_width), height = int(dec.cinfo.output_height);
    QImage band(width, PaintBandRows, QImage::Format_RGB32);
    std::vector<JSAMPROW> rows = rowsOf(band);
    const qreal scaleY = qreal(size.height()) / height;
    // Each band's rows are filtered whole-width into `strip`, then copied: Qt's
    // filter steps along a row from where the painting's clip starts it, so
    // filtering straight into a clipped repaint would give pixels a level apart
    // from those of a whole painting.
    QImage strip(size.width(), int(std::ceil(PaintBandRows * scaleY)) + 1, QImage::Format_RGB32);
    if (strip.isNull())
        throw std::bad_alloc();
    // The band holds the picture's rows from `top`, `held` of them; the rows of
    // `size` above `painted` are done.
    int top = 0, held = 0, painted = 0;
    while (top + held < height && painted < rowsNeeded) {
        if (held > 0) {
            // Each painted row blends the two picture rows around it: the band's
            // last row stays for the rows painted from it and the next.
            std::memcpy(rows[0], rows[std::size_t(held - 1)], std::size_t(band.bytesPerLine()));
            top += held - 1;
            held = 1;
        }
        if (!readRows(dec, rows.data() + held, JDIMENSION(PaintBandRows - held)))
            dec.fail();
        held = int(dec.cinfo.output_scanline) - top;
        // Below `end` a painted row would need a picture row not read yet.
        const int end = top + held == height ? size.height()
                                             : int(std::ceil((top + held - 0.5) * scaleY - 0.5));
        QPainter filter(&strip);
        filter.setRenderHint(QPainter::SmoothPixmapTransform);
        filter.drawImage(QRectF(0, top * scaleY - painted, size.width(), held * scaleY),
                         QImage(band.constBits(), width, held, band.bytesPerLine(), band.format()));
        filter.end();
        if (end > painted) // an empty source rectangle would mean the whole strip
            painter.drawImage(QPoint(0, painted), strip, QRect(0, 0, size.width(), end - painted));
        painted = std::max(painted, end);
    }
}

int decodingScale(QSize picture, QSize target) {
    for (int eighths : {1, 2, 4}) // libjpeg rounds the scaled size up
        if ((picture.width() * eighths + 7) / 8 >= target.width() &&
            (picture.height() * eighths + 7) / 8 >= target.height())
            return eighths;
    return 8;
}

void cmykToRgb32(QRgb *row, int width, CmykInks inks) {
    const int flip = inks == CmykInks::Plain ? 255 : 0; // turns an ink amount into what is left
    for (int x = 0; x < width; ++x) {
        const auto *bytes = reinterpret_cast<const unsigned char *>(row + x);
        const int c = bytes[0] ^ flip, m = bytes[1] ^ flip, y = bytes[2] ^ flip,
                  k = bytes[3] ^ flip;
        row[x] = qRgb(c * k / 255, m * k / 255, y * k / 255);
    }
}
