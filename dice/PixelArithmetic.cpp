#include "PixelArithmetic.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <utility>

BandWriter::BandWriter(QSize size, const BandSink &sink)
    : m_sink(sink), m_width(size.width()),
      m_band(std::size_t(m_width) *
             std::size_t(std::min(size.height(),
                                  std::max(MaxRowBatch, int(BandBytes / (qint64(m_width) * 4)))))) {
}

void copyBand(const QImage &band, QImage &picture, int top) {
    for (int y = 0; y < band.height(); ++y)
        std::memcpy(picture.scanLine(top + y), band.constScanLine(y),
                    std::size_t(band.width()) * sizeof(QRgb));
}

QRgb *BandWriter::rows(int y, int count) {
    if (std::size_t(y + count - m_top) * std::size_t(m_width) > m_band.size()) {
        handOut(y);
        m_top = y;
    }
    return m_band.data() + std::size_t(y - m_top) * std::size_t(m_width);
}

void BandWriter::handOut(int end) {
    if (m_stopped || end <= m_top)
        return;
    const QImage band(reinterpret_cast<const uchar *>(m_band.data()), m_width, end - m_top,
                      qsizetype(m_width) * qsizetype(sizeof(QRgb)), QImage::Format_RGB32);
    m_stopped = !m_sink(m_top, band);
}

Stretcher::Stretcher(int inWidth, int inHeight, QSize outSize, BandWriter &out)
    : m_out(out), m_outWidth(outSize.width()), m_outHeight(outSize.height()), m_inHeight(inHeight),
      m_inBytes(std::size_t(inWidth) * BytesPerPixel), m_columnSums(m_inBytes, 0) {
    if (m_outWidth > inWidth) {
        m_columnBlends = blends(inWidth, m_outWidth);
    } else {
        // Input column x falls on output column x * outWidth / inWidth, so the
        // output columns are all of one width or one more.
        m_firstColumn.assign(std::size_t(m_outWidth) + 1, inWidth);
        for (int x = inWidth - 1; x >= 0; --x)
            m_firstColumn[std::size_t(qint64(x) * m_outWidth / inWidth)] = x;
        m_narrowest = inWidth / m_outWidth;
    }
    if (m_outHeight > inHeight) {
        m_rowBlends = blends(inHeight, m_outHeight);
        m_previous.resize(std::size_t(m_outWidth) * BytesPerPixel);
        m_current.resize(std::size_t(m_outWidth) * BytesPerPixel);
    }
}

std::vector<Stretcher::Blend> Stretcher::blends(int in, int out) {
    std::vector<Blend> result(static_cast<std::size_t>(out));
    const qint64 unit = 2 * qint64(out); // the centre, in units of 1 / (2 out) input pixels
    for (int x = 0; x < out; ++x) {
        const qint64 centre = (2 * qint64(x) + 1) * in - out;
        if (centre <= 0) {
            result[std::size_t(x)] = {0, 0};
        } else if (centre >= (in - 1) * unit) {
            result[std::size_t(x)] = {in - 1, 0};
        } else {
            const qint64 past = centre % unit; // beyond input pixel `first`
            result[std::size_t(x)] = {int(centre / unit),
                                      std::uint32_t((past * WholeWeight + out) / unit)};
        }
    }
    return result;
}

void Stretcher::addRow(int y, const QRgb *row) {
    if (!m_rowBlends.empty()) {
        std::swap(m_previous, m_current);
        if (m_narrowest == 1) {
            narrowRow(row, m_current.data());
        } else {
            sumRow(row);
            takeColumns(m_current.data());
        }
        emitGrownRows(y);
        return;
    }
    const int outY = int(qint64(y) * m_outHeight / m_inHeight);
    if (outY != m_outY) {
        flush();
        m_outY = outY;
    }
    sumRow(row);
}

void Stretcher::finish() {
    if (m_rowBlends.empty())
        flush();
}

void Stretcher::sumRow(const QRgb *row) {
    const auto *bytes = reinterpret_cast<const unsigned char *>(row);
    std::uint32_t *sums = m_columnSums.data();
    for (std::size_t i = 0; i < m_inBytes; ++i)
        sums[i] += bytes[i];
    ++m_rows;
}

void Stretcher::narrowRow(const QRgb *row, unsigned char *line) const {
    for (std::size_t x = 0; x < std::size_t(m_outWidth); ++x) {
        // A one-column pixel is its own second column: the mean is itself.
        const QRgb a = row[m_firstColumn[x]], b = row[m_firstColumn[x + 1] - 1];
        // The four byte means at once: the shared bits, plus half the differing
        // ones with each byte's lowest bit dropped, so that nothing carries
        // into the next byte.
        const QRgb mean = (a & b) + (((a ^ b) & 0xfefefefeu) >> 1);
        std::memcpy(line + x * BytesPerPixel, &mean, BytesPerPixel);
    }
}

void Stretcher::flush() {
    if (m_rows != 0)
        takeColumns(reinterpret_cast<unsigned char *>(m_out.rows(m_outY, 1)));
}

void Stretcher::takeColumns(unsigned char *line) {
    reduceColumns(line);
    std::fill(m_columnSums.begin(), m_columnSums.end(), 0);
    m_rows = 0;
}

// Every output row whose input rows have all come (the last being
// `lastInputRow`, now in m_current, the one before in m_previous).
void Stretcher::emitGrownRows(int lastInputRow) {
    const std::size_t count = m_current.size();
    for (; m_outY < m_outHeight; ++m_outY) {
        const Blend blend = m_rowBlends[std::size_t(m_outY)];
        const int needed = blend.first + (blend.weight != 0 ? 1 : 0);
        if (needed > lastInputRow)
            return;
        auto *line = reinterpret_cast<unsigned char *>(m_out.rows(m_outY, 1));
        if (blend.weight == 0) { // only row `first`, the one just come
            std::memcpy(line, m_current.data(), count);
            continue;
        }
        const unsigned char *upper = m_previous.data(), *lower = m_current.data();
        const std::uint32_t weight = blend.weight, rest = WholeWeight - weight;
        std::size_t i = 0;
        for (; i < count; ++i)
            line[i] = static_cast<unsigned char>(
                (upper[i] * rest + lower[i] * weight + WholeWeight / 2) / WholeWeight);
    }
}

void Stretcher::reduceColumns(unsigned char *line) const {
    const std::uint32_t *column = m_columnSums.data();
    if (!m_columnBlends.empty()) {
        // Growing width: two neighbouring columns blended, then divided by the
        // rows summed, rounded to the nearest. The blend of sums stays below
        // 255 * 65535 rows (a JPEG's most) * 256 + half < 2^32.
        const Divider divider(WholeWeight * m_rows);
        const std::uint32_t half = WholeWeight / 2 * m_rows;
        for (std::size_t outX = 0; outX < m_columnBlends.size(); ++outX) {
            const Blend blend = m_columnBlends[outX];
            const std::uint32_t *a = column + std::size_t(blend.first) * BytesPerPixel;
            const std::uint32_t *b = blend.weight != 0 ? a + BytesPerPixel : a;
            for (std::size_t k = 0; k < BytesPerPixel; ++k)
                line[outX * BytesPerPixel + k] = static_cast<unsigned char>(
                    divider(a[k] * (WholeWeight - blend.weight) + b[k] * blend.weight + half));
        }
        return;
    }
    const Divider dividers[2] = {Divider(std::uint32_t(m_narrowest) * m_rows),
                                 Divider(std::uint32_t(m_narrowest + 1) * m_rows)};
    if (m_narrowest == 1 && dividers[0].multiplies() && dividers[1].multiplies()) {
        // Shrinking by less than half, as a card to its button: each output
        // pixel is one input column or two, summed and divided without a branch.
        const std::size_t outWidth = std::size_t(m_outWidth);
        // Output pixel x's first input column, and 1 if it has a second, else 0.
        const auto columnsOf = [this](std::size_t x) {
            const std::size_t first = std::size_t(m_firstColumn[x]);
            return std::pair{first, std::size_t(m_firstColumn[x + 1]) - first - 1};
        };
        const std::uint64_t reciprocals[2] = {dividers[0].reciprocal(), dividers[1].reciprocal()};
        for (std::size_t outX = 0; outX < outWidth; ++outX) {
            const auto [first, wide] = columnsOf(outX);
            const std::uint32_t keep = 0u - std::uint32_t(wide);
            const std::uint32_t *a = column + first * BytesPerPixel;
            const std::uint32_t *b = a + wide * BytesPerPixel;
            for (std::size_t k = 0; k < BytesPerPixel; ++k) {
                const std::uint32_t cell = a[k] + (b[k] & keep);
                line[outX * BytesPerPixel + k] =
                    static_cast<unsigned char>((std::uint64_t(cell) * reciprocals[wide]) >> 32);
            }
        }
        return;
    }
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

void cmykToRgb32(QRgb *row, int width, CmykInks inks) {
    const int flip = inks == CmykInks::Plain ? 255 : 0; // turns an ink amount into what is left
    for (int x = 0; x < width; ++x) {
        const auto *bytes = reinterpret_cast<const unsigned char *>(row + x);
        const int c = bytes[0] ^ flip, m = bytes[1] ^ flip, y = bytes[2] ^ flip,
                  k = bytes[3] ^ flip;
        row[x] = qRgb(c * k / 255, m * k / 255, y * k / 255);
    }
}
