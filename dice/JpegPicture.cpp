#include "JpegPicture.h"

#include "PictureFile.h"
#include "PixelArithmetic.h"
#include "PlatformError.h"

#include <algorithm>
#include <csetjmp>
#include <new>
#include <optional>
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

// Reads the header; returns false (with the message code in `dec`) on error.
bool readHeader(Decompressor &dec, const QByteArray &bytes) {
    if (setjmp(dec.errors.jump))
        return false;
    jpeg_mem_src(&dec.cinfo, reinterpret_cast<const unsigned char *>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&dec.cinfo, TRUE);
    return true;
}

bool isCmyk(J_COLOR_SPACE space) {
    return space == JCS_CMYK || space == JCS_YCCK;
}

// The decoder's output layout whose pixels are Qt RGB32 pixels in memory, the
// unused byte set to 0xff: decoded rows can go straight into a QImage.
constexpr J_COLOR_SPACE QtRgb32Space =
    Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB;

// Reads the header and starts decompression at the scale decodingScale()
// picks, so that libjpeg decodes straight to about the painted size. Returns
// false (message code in `dec`) on error.
bool startDecoding(Decompressor &dec, const QByteArray &bytes, QSize target,
                   std::optional<CmykInks> &cmyk) {
    if (setjmp(dec.errors.jump))
        return false;
    jpeg_decompress_struct &cinfo = dec.cinfo;
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char *>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&cinfo, TRUE);
    // Adobe applications mark the CMYK files they write, whose inks are stored inverted.
    if (isCmyk(cinfo.jpeg_color_space))
        cmyk = cinfo.saw_Adobe_marker ? CmykInks::Inverted : CmykInks::Plain;
    cinfo.out_color_space = cmyk ? JCS_CMYK : QtRgb32Space;
    cinfo.dct_method = JDCT_ISLOW;
    cinfo.scale_num =
        unsigned(decodingScale(QSize(int(cinfo.image_width), int(cinfo.image_height)), target));
    cinfo.scale_denom = 8;
    jpeg_start_decompress(&cinfo);
    return true;
}

enum class RowsRead { All, Stopped, Failed };

// Reads the decoded rows, in batches as libjpeg hands them out: through
// `stretcher` (by way of `scratch`, MaxRowBatch rows) when there is one, else
// straight into the bands of `writer`. Stops early when the sink has had what
// it wanted. On Failed the message code is in `dec`.
RowsRead readRows(Decompressor &dec, std::optional<CmykInks> cmyk, BandWriter &writer,
                  Stretcher *stretcher, QRgb *scratch) {
    if (setjmp(dec.errors.jump))
        return RowsRead::Failed;
    jpeg_decompress_struct &cinfo = dec.cinfo;
    const int width = int(cinfo.output_width), height = int(cinfo.output_height);
    // Straight into the bands, as many rows as libjpeg hands out at once; into
    // the scratch rows, as many as they hold: libjpeg may then hand out more
    // than one row a call, and each row is read back once it is no longer
    // being written.
    const int batch = stretcher ? MaxRowBatch : std::clamp(cinfo.rec_outbuf_height, 1, MaxRowBatch);
    QRgb *rows[MaxRowBatch];
    while (int(cinfo.output_scanline) < height) {
        const int y = int(cinfo.output_scanline);
        const int count = std::min(batch, height - y);
        QRgb *first = stretcher ? scratch : writer.rows(y, count);
        for (int i = 0; i < count; ++i)
            rows[i] = first + qsizetype(width) * i;
        const int got =
            int(jpeg_read_scanlines(&cinfo, reinterpret_cast<JSAMPARRAY>(rows), JDIMENSION(count)));
        for (int i = 0; i < got; ++i) {
            if (cmyk)
                cmykToRgb32(rows[i], width, *cmyk);
            if (stretcher)
                stretcher->addRow(y + i, rows[i]);
        }
        if (writer.stopped())
            return RowsRead::Stopped;
    }
    jpeg_finish_decompress(&cinfo);
    return RowsRead::All;
}

// Decodes the picture `dec` has started into `size` and hands it to `sink`
// band by band.
void readPicture(Decompressor &dec, std::optional<CmykInks> cmyk, QSize size,
                 const JpegPicture::BandSink &sink) {
    const int width = int(dec.cinfo.output_width), height = int(dec.cinfo.output_height);
    // The C++ objects are all made here, out of reach of libjpeg's error jump.
    BandWriter writer(size, sink);
    std::optional<Stretcher> stretcher;
    std::vector<QRgb> scratch;
    if (size != QSize(width, height)) {
        stretcher.emplace(width, height, size, writer);
        scratch.resize(std::size_t(width) * MaxRowBatch);
    }
    switch (readRows(dec, cmyk, writer, stretcher ? &*stretcher : nullptr, scratch.data())) {
    case RowsRead::Failed:
        dec.fail();
    case RowsRead::Stopped:
        return;
    case RowsRead::All:
        break;
    }
    if (stretcher)
        stretcher->finish();
    writer.finish(size.height());
}

} // namespace

JpegPicture JpegPicture::loadFile(const QString &path) {
    return fromData(readPictureFile(path));
}

JpegPicture JpegPicture::fromData(QByteArray bytes) {
    JpegPicture picture;
    if (!bytes.isEmpty()) {
        Decompressor dec;
        if (!readHeader(dec, bytes))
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

void JpegPicture::decodeBands(QSize size, const BandSink &sink) const {
    Decompressor dec;
    std::optional<CmykInks> cmyk;
    if (!startDecoding(dec, m_bytes, size, cmyk))
        dec.fail();
    if (size.isEmpty())
        return;
    readPicture(dec, cmyk, size, sink);
}

int decodingScale(QSize picture, QSize target) {
    for (int eighths : {1, 2, 4}) // libjpeg rounds the scaled size up
        if ((picture.width() * eighths + 7) / 8 >= target.width() &&
            (picture.height() * eighths + 7) / 8 >= target.height())
            return eighths;
    return 8;
}

QImage JpegPicture::decode(QSize size) const {
    QImage image;
    decodeBands(size, [&image, size](int top, const QImage &band) {
        if (image.isNull()) {
            image = QImage(size, QImage::Format_RGB32);
            if (image.isNull())
                throw std::bad_alloc();
        }
        copyBand(band, image, top);
        return true;
    });
    return image;
}
