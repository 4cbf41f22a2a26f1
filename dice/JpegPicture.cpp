#include "JpegPicture.h"

#include "PlatformError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include <jpeglib.h>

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
// system's own (Qt's file class words some of them its own way).
QByteArray readWholeFile(const QString &path) {
    const QByteArray native = QFile::encodeName(path);
    std::FILE *file = std::fopen(native.constData(), "rb");
    if (!file)
        throw PlatformError(openFailure(path, systemReason(errno)));
    QByteArray bytes;
    char chunk[65536];
    for (;;) {
        const std::size_t got = std::fread(chunk, 1, sizeof chunk, file);
        bytes.append(chunk, qsizetype(got));
        if (got < sizeof chunk) {
            const int error = std::ferror(file) ? errno : 0;
            std::fclose(file);
            if (error)
                throw PlatformError(openFailure(path, systemReason(error)));
            return bytes;
        }
        if (bytes.size() > MaxPictureFileBytes) {
            std::fclose(file);
            throw PlatformError(openFailure(path, QStringLiteral("File too large")));
        }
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

// Area-averages the decoder's rows into the target size, one row at a time.
class AreaAverager {
public:
    void reset(int inWidth, int inHeight, QSize out) {
        m_out = out;
        m_inHeight = inHeight;
        m_column.resize(std::size_t(inWidth));
        for (int x = 0; x < inWidth; ++x)
            m_column[std::size_t(x)] = int(qint64(x) * out.width() / inWidth);
        m_sums.assign(std::size_t(out.width()) * out.height() * 4, 0);
    }

    // `row` holds 4 bytes per pixel: B, G, R, unused.
    void addRow(int y, const unsigned char *row) {
        const int outY = int(qint64(y) * m_out.height() / m_inHeight);
        std::uint32_t *sums = &m_sums[std::size_t(outY) * m_out.width() * 4];
        for (std::size_t x = 0; x < m_column.size(); ++x, row += 4) {
            std::uint32_t *cell = sums + std::size_t(m_column[x]) * 4;
            cell[0] += row[0];
            cell[1] += row[1];
            cell[2] += row[2];
            cell[3] += 1;
        }
    }

    QImage result() const {
        QImage image(m_out, QImage::Format_RGB32);
        for (int y = 0; y < m_out.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            const std::uint32_t *cell = &m_sums[std::size_t(y) * m_out.width() * 4];
            for (int x = 0; x < m_out.width(); ++x, cell += 4) {
                const std::uint32_t n = std::max<std::uint32_t>(cell[3], 1);
                line[x] = qRgb(int(cell[2] / n), int(cell[1] / n), int(cell[0] / n));
            }
        }
        return image;
    }

private:
    QSize m_out;
    int m_inHeight = 1;
    std::vector<int> m_column;
    std::vector<std::uint32_t> m_sums;
};

// Converts one CMYK row (Adobe's inverted form, as libjpeg writes it) to B, G, R, X in place.
void cmykToBgrx(unsigned char *row, int width) {
    for (int x = 0; x < width; ++x, row += 4) {
        const int c = row[0], m = row[1], y = row[2], k = row[3];
        row[0] = static_cast<unsigned char>(y * k / 255);
        row[1] = static_cast<unsigned char>(m * k / 255);
        row[2] = static_cast<unsigned char>(c * k / 255);
        row[3] = 0xff;
    }
}

// Decodes into `averager`; returns false (message code in `dec`) on error.
bool decodeRows(Decompressor &dec, const QByteArray &bytes, QSize target, AreaAverager &averager,
                std::vector<unsigned char> &row, QSize &scaled) {
    if (setjmp(dec.errors.jump))
        return false;
    jpeg_decompress_struct &cinfo = dec.cinfo;
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char *>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&cinfo, TRUE);
    const bool cmyk = isCmyk(cinfo.jpeg_color_space);
    cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRX;
    cinfo.dct_method = JDCT_ISLOW;
    // The smallest DCT scale whose output still covers the target.
    cinfo.scale_denom = 8;
    for (cinfo.scale_num = 1; cinfo.scale_num < 16; ++cinfo.scale_num) {
        jpeg_calc_output_dimensions(&cinfo);
        if (int(cinfo.output_width) >= target.width() &&
            int(cinfo.output_height) >= target.height())
            break;
    }
    jpeg_start_decompress(&cinfo);
    const int width = int(cinfo.output_width), height = int(cinfo.output_height);
    scaled = QSize(width, height);
    row.resize(std::size_t(width) * 4);
    averager.reset(width, height,
                   QSize(std::min(width, target.width()), std::min(height, target.height())));
    while (cinfo.output_scanline < cinfo.output_height) {
        const int y = int(cinfo.output_scanline);
        unsigned char *rows[1] = {row.data()};
        jpeg_read_scanlines(&cinfo, rows, 1);
        if (cmyk)
            cmykToBgrx(row.data(), width);
        averager.addRow(y, row.data());
    }
    jpeg_finish_decompress(&cinfo);
    return true;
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

QImage JpegPicture::decode(QSize size) const {
    Decompressor dec;
    AreaAverager averager;
    std::vector<unsigned char> row;
    QSize scaled;
    if (!decodeRows(dec, m_bytes, size, averager, row, scaled))
        dec.fail();
    QImage image = averager.result();
    // Only a target larger than twice the picture is left uncovered by the
    // DCT scaling; enlarge the rest smoothly.
    if (image.size() != size)
        image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
}
