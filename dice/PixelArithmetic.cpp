#include "PixelArithmetic.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

CachedRows::CachedRows(int width, int count)
    : m_stride((qsizetype(width) + PixelsPerBoundary - 1) / PixelsPerBoundary * PixelsPerBoundary),
      m_storage(std::make_unique_for_overwrite<QRgb[]>(std::size_t(m_stride) * std::size_t(count) +
                                                       PixelsPerBoundary)) {
    const auto past = reinterpret_cast<std::uintptr_t>(m_storage.get()) % BoundaryBytes;
    const std::size_t skip = (BoundaryBytes + sizeof(QRgb) - past) % BoundaryBytes;
    m_first = m_storage.get() + skip / sizeof(QRgb);
}

BandWriter::BandWriter(QSize size, const BandSink &sink)
    : m_sink(sink), m_width(size.width()),
      m_height(std::min(size.height(),
                        std::max(MaxRowBatch, int(BandBytes / (qint64(size.width()) * 4))))),
      m_band(m_width, m_height) {
}

void copyBand(const QImage &band, QImage &picture, int top) {
    for (int y = 0; y < band.height(); ++y)
        std::memcpy(picture.scanLine(top + y), band.constScanLine(y),
                    std::size_t(band.width()) * sizeof(QRgb));
}

QRgb *BandWriter::rows(int y, int count) {
    if (y + count > m_top + m_height) {
        handOut(y);
        m_top = y;
    }
    return m_band.row(y - m_top);
}

void BandWriter::handOut(int end) {
    if (m_stopped || end <= m_top)
        return;
    const QImage band(reinterpret_cast<const uchar *>(m_band.row(0)), m_width, end - m_top,
                      m_band.stride() * qsizetype(sizeof(QRgb)), QImage::Format_RGB32);
    m_stopped = !m_sink(m_top, band);
}

Stretcher::Stretcher(int inWidth, int inHeight, QSize outSize, BandWriter &out)
    : m_out(out), m_outWidth(outSize.width()), m_outHeight(outSize.height()), m_inHeight(inHeight),
      m_inBytes(std::size_t(inWidth) * BytesPerPixel),
      m_columnSums(m_inBytes + BytesPerPixel, 0) { // one more pixel of zeros: see reduceColumns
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
#if defined(__SSE2__)
        // In 16-bit lanes: 255 * 256 + 128 still fits.
        const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(WholeWeight / 2);
        const __m128i upperWeight = _mm_set1_epi16(short(rest)),
                      lowerWeight = _mm_set1_epi16(short(weight));
        const auto blendWords = [&](__m128i a, __m128i b) {
            const __m128i sum = _mm_add_epi16(
                _mm_add_epi16(_mm_mullo_epi16(a, upperWeight), _mm_mullo_epi16(b, lowerWeight)),
                half);
            return _mm_srli_epi16(sum, 8);
        };
        for (; i + 16 <= count; i += 16) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(upper + i));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(lower + i));
            const __m128i low = blendWords(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero));
            const __m128i high = blendWords(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i *>(line + i), _mm_packus_epi16(low, high));
        }
#endif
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
        std::size_t outX = 0;
#if defined(__SSE2__)
        // Four bytes of a pixel in four lanes. The second column of a narrow
        // pixel is masked off (past the last column it is the row of zeros
        // after the sums). The quotient is (sum + 1/2) times 1/n in floats,
        // truncated: the exact one lies at least 1/(2n) from a whole number,
        // the float's error is below 256 * 2^-23 < 1/(2 * 4096) (and every
        // sum of every block below 4096 pixels comes out exact).
        const __m128 halfOne = _mm_set1_ps(0.5f);
        const __m128 inverses[2] = {_mm_set1_ps(1.0f / float(m_rows)),
                                    _mm_set1_ps(1.0f / float(2 * m_rows))};
        const __m128i masks[2] = {_mm_setzero_si128(), _mm_set1_epi32(-1)};
        const auto pixel = [&](std::size_t x) {
            const auto [first, wide] = columnsOf(x);
            const auto *a = reinterpret_cast<const __m128i *>(column + first * BytesPerPixel);
            const __m128i sum = _mm_add_epi32(_mm_loadu_si128(a),
                                              _mm_and_si128(_mm_loadu_si128(a + 1), masks[wide]));
            return _mm_cvttps_epi32(
                _mm_mul_ps(_mm_add_ps(_mm_cvtepi32_ps(sum), halfOne), inverses[wide]));
        };
        for (; outX + 4 <= outWidth; outX += 4) {
            const __m128i low = _mm_packs_epi32(pixel(outX), pixel(outX + 1));
            const __m128i high = _mm_packs_epi32(pixel(outX + 2), pixel(outX + 3));
            _mm_storeu_si128(reinterpret_cast<__m128i *>(line + outX * BytesPerPixel),
                             _mm_packus_epi16(low, high));
        }
#endif
        const std::uint64_t reciprocals[2] = {dividers[0].reciprocal(), dividers[1].reciprocal()};
        for (; outX < outWidth; ++outX) {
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
