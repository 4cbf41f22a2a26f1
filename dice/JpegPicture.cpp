#include "JpegPicture.h"

#include "PlatformError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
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

QString openFailure(const QString &path, const QString &reason) {
    const QString full = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    return QStringLiteral("Cannot open file \"%1\". %2").arg(full, reason);
}

QString systemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// Reads the whole file with the C library, so that the reason given is the
// system's own (Qt's file class words some of them its own way). The buffer is
// sized from the file's length first and the stream is unbuffered, so the bytes
// go from the system once, straight into the buffer: a large face is read at
// every frame of the roll.
QByteArray readWholeFile(const QString &path) {
    const QByteArray native = QFile::encodeName(path);
    std::FILE *file = std::fopen(native.constData(), "rb");
    if (!file)
        throw PlatformError(openFailure(path, systemReason(errno)));
    std::setvbuf(file, nullptr, _IONBF, 0);
    // One byte more than the length, so that a single read meets the end of the file.
    const qint64 expected = std::clamp<qint64>(QFileInfo(path).size(), 0, MaxPictureFileBytes);
    QByteArray bytes(qsizetype(expected + 1), Qt::Uninitialized);
    qsizetype size = 0;
    for (;;) {
        const std::size_t wanted = std::size_t(bytes.size() - size);
        const std::size_t got = std::fread(bytes.data() + size, 1, wanted, file);
        size += qsizetype(got);
        if (got < wanted) {
            const int error = std::ferror(file) ? errno : 0;
            std::fclose(file);
            if (error)
                throw PlatformError(openFailure(path, systemReason(error)));
            bytes.truncate(size);
            return bytes;
        }
        if (size > MaxPictureFileBytes) {
            std::fclose(file);
            throw PlatformError(openFailure(path, QStringLiteral("File too large")));
        }
        // The file grew since its length was read.
        bytes.resize(qsizetype(std::min<qint64>(qint64(size) * 2, MaxPictureFileBytes + 1)));
    }
}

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

// The most rows asked of libjpeg at once: more than it ever hands out in one call.
constexpr int MaxRowBatch = 16;

// Collects finished output rows in a band of a few dozen kilobytes and hands
// each band to the sink when the next rows no longer fit: no picture-sized
// buffer is ever filled. Rows come in order, at most MaxRowBatch at a time.
class BandWriter {
public:
    BandWriter(QSize size, const JpegPicture::BandSink &sink)
        : m_sink(sink),
          m_band(size.width(),
                 std::min(size.height(),
                          std::max(MaxRowBatch, int(BandBytes / (qint64(size.width()) * 4)))),
                 QImage::Format_RGB32) {
        if (m_band.isNull())
            throw std::bad_alloc();
    }

    // The rows `y` to `y + count - 1`, to be written next; every row above `y`
    // is finished.
    QRgb *rows(int y, int count) {
        if (y + count > m_top + m_band.height()) {
            handOut(y);
            m_top = y;
        }
        return reinterpret_cast<QRgb *>(m_band.scanLine(y - m_top));
    }
    qsizetype stride() const { return m_band.bytesPerLine() / qsizetype(sizeof(QRgb)); }

    // Every row above `end` is finished: hands out the rest.
    void finish(int end) { handOut(end); }

    // The sink has had what it wanted.
    bool stopped() const { return m_stopped; }

private:
    static constexpr qint64 BandBytes = 64 * 1024;

    void handOut(int end) {
        if (m_stopped || end <= m_top)
            return;
        const QImage band(m_band.constBits(), m_band.width(), end - m_top, m_band.bytesPerLine(),
                          m_band.format());
        m_stopped = !m_sink(m_top, band);
    }

    const JpegPicture::BandSink &m_sink;
    QImage m_band;
    int m_top = 0; // the output row in the band's first row
    bool m_stopped = false;
};

// sum / n rounded down, as the integer division, for sums of at most 255 * n
// (means of bytes): a multiplication by 2^32 / n rounded up, then a shift. Its
// error is below sum / 2^32 <= 255 n / 2^32, which stays below the 1 / n that
// separates a fraction from the next whole number while n < 4096; larger
// blocks divide.
class Divider {
public:
    explicit Divider(std::uint32_t n)
        : m_n(n), m_reciprocal(n < ExactBelow ? (std::uint64_t(1) << 32) / n + 1 : 0) {}

    std::uint32_t operator()(std::uint32_t sum) const {
        return m_reciprocal ? std::uint32_t((std::uint64_t(sum) * m_reciprocal) >> 32)
                            : sum / m_n;
    }

private:
    static constexpr std::uint32_t ExactBelow = 4096;
    std::uint32_t m_n;
    std::uint64_t m_reciprocal;
};

// Area-averages the decoder's rows, as they come, into a smaller picture: each
// output pixel is the mean of the block of decoded pixels that falls on it.
// Decoded rows are first summed column by column, a plain loop over bytes that
// the compiler turns into vector code; the columns are grouped into output
// pixels once per output row. Only one row of sums is kept, so the memory is
// that of one decoded row whatever the sizes. Works on the four bytes of each
// pixel alike, so the unused byte stays 0xff and byte order does not matter.
class AreaAverager {
public:
    // Output rows of `outSize`, no larger than `inWidth` x `inHeight`, go to `out`.
    AreaAverager(int inWidth, int inHeight, QSize outSize, BandWriter &out)
        : m_out(out), m_outHeight(outSize.height()), m_inHeight(inHeight),
          m_firstColumn(std::size_t(outSize.width()) + 1, inWidth),
          m_columnSums(std::size_t(inWidth) * BytesPerPixel, 0) {
        // Decoded column x falls on output column x * outWidth / inWidth, so the
        // output columns are all of one width or one more.
        for (int x = inWidth - 1; x >= 0; --x)
            m_firstColumn[std::size_t(qint64(x) * outSize.width() / inWidth)] = x;
        m_narrowest = inWidth / outSize.width();
    }

    // Adds decoded row `y`; rows come in order.
    void addRow(int y, const QRgb *row) {
        const int outY = int(qint64(y) * m_outHeight / m_inHeight);
        if (outY != m_outY) {
            flush();
            m_outY = outY;
        }
        const auto *bytes = reinterpret_cast<const unsigned char *>(row);
        std::uint32_t *sums = m_columnSums.data();
        const std::size_t count = m_columnSums.size();
        for (std::size_t i = 0; i < count; ++i)
            sums[i] += bytes[i];
        ++m_rows;
    }

    // Writes the last output row.
    void finish() { flush(); }

private:
    static constexpr std::size_t BytesPerPixel = sizeof(QRgb);

    void flush() {
        if (m_rows == 0)
            return;
        const Divider dividers[2] = {Divider(std::uint32_t(m_narrowest) * m_rows),
                                     Divider(std::uint32_t(m_narrowest + 1) * m_rows)};
        auto *line = reinterpret_cast<unsigned char *>(m_out.rows(m_outY, 1));
        const std::uint32_t *column = m_columnSums.data();
        for (std::size_t outX = 0; outX + 1 < m_firstColumn.size(); ++outX) {
            const int width = m_firstColumn[outX + 1] - m_firstColumn[outX];
            std::uint32_t cell[BytesPerPixel] = {};
            for (int x = 0; x < width; ++x, column += BytesPerPixel)
                for (std::size_t k = 0; k < BytesPerPixel; ++k)
                    cell[k] += column[k];
            const Divider &divider = dividers[width - m_narrowest];
            for (std::size_t k = 0; k < BytesPerPixel; ++k)
                line[outX * BytesPerPixel + k] = static_cast<unsigned char>(divider(cell[k]));
        }
        std::fill(m_columnSums.begin(), m_columnSums.end(), 0);
        m_rows = 0;
    }

    BandWriter &m_out;
    int m_outHeight;
    int m_inHeight;
    std::vector<int> m_firstColumn; // per output column, its first decoded column; then inWidth
    int m_narrowest;                // the width of the narrower output columns, in decoded columns
    std::vector<std::uint32_t> m_columnSums; // per decoded column and byte, the sum over the rows
    int m_outY = 0;
    std::uint32_t m_rows = 0; // decoded rows summed into m_columnSums
};

// The decoder's output layout whose pixels are Qt RGB32 pixels in memory, the
// unused byte set to 0xff: decoded rows can go straight into a QImage.
constexpr J_COLOR_SPACE QtRgb32Space =
    Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB;

// Converts one CMYK row (Adobe's inverted form, as libjpeg writes it: the bytes
// C, M, Y, K) to RGB32 pixels in place.
void cmykToRgb32(QRgb *row, int width) {
    for (int x = 0; x < width; ++x) {
        const auto *bytes = reinterpret_cast<const unsigned char *>(row + x);
        const int c = bytes[0], m = bytes[1], y = bytes[2], k = bytes[3];
        row[x] = qRgb(c * k / 255, m * k / 255, y * k / 255);
    }
}

// Reads the header and starts decompression at the smallest DCT scale whose
// output still covers `target`, so that libjpeg decodes straight to about the
// painted size. Returns false (message code in `dec`) on error.
bool startDecoding(Decompressor &dec, const QByteArray &bytes, QSize target, bool &cmyk) {
    if (setjmp(dec.errors.jump))
        return false;
    jpeg_decompress_struct &cinfo = dec.cinfo;
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char *>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&cinfo, TRUE);
    cmyk = isCmyk(cinfo.jpeg_color_space);
    cinfo.out_color_space = cmyk ? JCS_CMYK : QtRgb32Space;
    cinfo.dct_method = JDCT_ISLOW;
    cinfo.scale_denom = 8;
    for (cinfo.scale_num = 1; cinfo.scale_num < 16; ++cinfo.scale_num) {
        jpeg_calc_output_dimensions(&cinfo);
        if (int(cinfo.output_width) >= target.width() &&
            int(cinfo.output_height) >= target.height())
            break;
    }
    jpeg_start_decompress(&cinfo);
    return true;
}

enum class RowsRead { All, Stopped, Failed };

// Reads the decoded rows, in batches as libjpeg hands them out: through
// `averager` (by way of `scratch`) when there is one, else straight into the
// bands of `writer`. Stops early when the sink has had what it wanted. On
// Failed the message code is in `dec`.
RowsRead readRows(Decompressor &dec, bool cmyk, BandWriter &writer, AreaAverager *averager,
                  std::vector<QRgb> &scratch) {
    if (setjmp(dec.errors.jump))
        return RowsRead::Failed;
    jpeg_decompress_struct &cinfo = dec.cinfo;
    const int width = int(cinfo.output_width), height = int(cinfo.output_height);
    const int batch = std::clamp(cinfo.rec_outbuf_height, 1, MaxRowBatch);
    QRgb *rows[MaxRowBatch];
    while (int(cinfo.output_scanline) < height) {
        const int y = int(cinfo.output_scanline);
        const int count = std::min(batch, height - y);
        QRgb *first = averager ? scratch.data() : writer.rows(y, count);
        const qsizetype stride = averager ? width : writer.stride();
        for (int i = 0; i < count; ++i)
            rows[i] = first + stride * i;
        const int got =
            int(jpeg_read_scanlines(&cinfo, reinterpret_cast<JSAMPARRAY>(rows), JDIMENSION(count)));
        for (int i = 0; i < got; ++i) {
            if (cmyk)
                cmykToRgb32(rows[i], width);
            if (averager)
                averager->addRow(y + i, rows[i]);
        }
        if (writer.stopped())
            return RowsRead::Stopped;
    }
    jpeg_finish_decompress(&cinfo);
    return RowsRead::All;
}

// Copies `band` into the rows of `picture` from `top` on; both are RGB32 of one width.
void copyRows(const QImage &band, QImage &picture, int top) {
    for (int y = 0; y < band.height(); ++y)
        std::memcpy(picture.scanLine(top + y), band.constScanLine(y),
                    std::size_t(band.width()) * sizeof(QRgb));
}

// Decodes the picture `dec` has started into `size`, which is no larger than
// the decoded size, and hands it to `sink` band by band.
void readPicture(Decompressor &dec, bool cmyk, QSize size, const JpegPicture::BandSink &sink) {
    const int width = int(dec.cinfo.output_width), height = int(dec.cinfo.output_height);
    // The C++ objects are all made here, out of reach of libjpeg's error jump.
    BandWriter writer(size, sink);
    std::optional<AreaAverager> averager;
    std::vector<QRgb> scratch;
    if (size != QSize(width, height)) {
        averager.emplace(width, height, size, writer);
        scratch.resize(std::size_t(width) * std::size_t(MaxRowBatch));
    }
    switch (readRows(dec, cmyk, writer, averager ? &*averager : nullptr, scratch)) {
    case RowsRead::Failed:
        dec.fail();
    case RowsRead::Stopped:
        return;
    case RowsRead::All:
        break;
    }
    if (averager)
        averager->finish();
    writer.finish(size.height());
}

} // namespace

JpegPicture JpegPicture::loadFile(const QString &path) {
    return fromData(readWholeFile(path));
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
    bool cmyk = false;
    if (!startDecoding(dec, m_bytes, size, cmyk))
        dec.fail();
    const QSize covered(std::min(int(dec.cinfo.output_width), size.width()),
                        std::min(int(dec.cinfo.output_height), size.height()));
    if (covered.isEmpty())
        return;
    if (covered == size) {
        readPicture(dec, cmyk, size, sink);
        return;
    }
    // Only a target larger than twice the picture is left uncovered by the DCT
    // scaling: what it covers, smaller than the target, is enlarged smoothly.
    QImage small(covered, QImage::Format_RGB32);
    if (small.isNull())
        throw std::bad_alloc();
    readPicture(dec, cmyk, covered, [&small](int top, const QImage &band) {
        copyRows(band, small, top);
        return true;
    });
    sink(0, small.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

QImage JpegPicture::decode(QSize size) const {
    QImage image;
    decodeBands(size, [&image, size](int top, const QImage &band) {
        if (image.isNull()) {
            image = QImage(size, QImage::Format_RGB32);
            if (image.isNull())
                throw std::bad_alloc();
        }
        copyRows(band, image, top);
        return true;
    });
    return image;
}
