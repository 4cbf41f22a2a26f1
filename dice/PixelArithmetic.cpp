#include "PixelArithmetic.h"

#include <algorithm>
#include <cstring>
#include <new>

BandWriter::BandWriter(QSize size, const BandSink &sink)
    : m_sink(sink),
      m_band(size.width(),
             std::min(size.height(),
                      std::max(MaxRowBatch, int(BandBytes / (qint64(size.width()) * 4)))),
             QImage::Format_RGB32) {
    if (m_band.isNull())
        throw std::bad_alloc();
}

void copyBand(const QImage &band, QImage &picture, int top) {
    for (int y = 0; y < band.height(); ++y)
        std::memcpy(picture.scanLine(top + y), band.constScanLine(y),
                    std::size_t(band.width()) * sizeof(QRgb));
}

QRgb *BandWriter::rows(int y, int count) {
    if (y + count > m_top + m_band.height()) {
        handOut(y);
        m_top = y;
    }
    return reinterpret_cast<QRgb *>(m_band.scanLine(y - m_top));
}

void BandWriter::handOut(int end) {
    if (m_stopped || end <= m_top)
        return;
    const QImage band(m_band.constBits(), m_band.width(), end - m_top, m_band.bytesPerLine(),
                      m_band.format());
    m_stopped = !m_sink(m_top, band);
}

AreaAverager::AreaAverager(int inWidth, int inHeight, QSize outSize, BandWriter &out)
    : m_out(out), m_outHeight(outSize.height()), m_inHeight(inHeight),
      m_firstColumn(std::size_t(outSize.width()) + 1, inWidth),
      m_columnSums(std::size_t(inWidth) * BytesPerPixel, 0) {
    // Input column x falls on output column x * outWidth / inWidth, so the
    // output columns are all of one width or one more.
    for (int x = inWidth - 1; x >= 0; --x)
        m_firstColumn[std::size_t(qint64(x) * outSize.width() / inWidth)] = x;
    m_narrowest = inWidth / outSize.width();
}

void AreaAverager::addRow(int y, const QRgb *row) {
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

void AreaAverager::flush() {
    if (m_rows == 0)
        return;
    const Divider dividers[2] = {Divider(std::uint32_t(m_narrowest) * m_rows),
                                 Divider(std::uint32_t(m_narrowest + 1) * m_rows)};
    auto *line = reinterpret_cast<unsigned char *>(m_out.rows(m_outY, 1));
    const std::uint32_t *column = m_columnSums.data();
    if (m_narrowest == 1 && dividers[0].multiplies() && dividers[1].multiplies()) {
        // Shrinking by less than half, as a card to its button: each output
        // pixel is one input column or two, summed and divided without a branch.
        const std::uint64_t reciprocals[2] = {dividers[0].reciprocal(), dividers[1].reciprocal()};
        for (std::size_t outX = 0; outX + 1 < m_firstColumn.size(); ++outX) {
            const std::size_t first = std::size_t(m_firstColumn[outX]);
            const std::size_t wide = std::size_t(m_firstColumn[outX + 1]) - first - 1; // 0 or 1
            const std::uint32_t keep = 0u - std::uint32_t(wide);
            const std::uint32_t *a = column + first * BytesPerPixel;
            const std::uint32_t *b = a + wide * BytesPerPixel;
            for (std::size_t k = 0; k < BytesPerPixel; ++k) {
                const std::uint32_t cell = a[k] + (b[k] & keep);
                line[outX * BytesPerPixel + k] =
                    static_cast<unsigned char>((std::uint64_t(cell) * reciprocals[wide]) >> 32);
            }
        }
    } else {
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
    }
    std::fill(m_columnSums.begin(), m_columnSums.end(), 0);
    m_rows = 0;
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
