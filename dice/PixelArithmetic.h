#pragma once

#include <QImage>
#include <QSize>
#include <cstdint>
#include <functional>
#include <vector>

// Arithmetic on decoded pixel rows, free of any decoder: bands of finished rows,
// the stretch that shrinks or grows rows as they come, and the CMYK conversion.

// Receives a picture in bands of whole rows, top to bottom: `band` (RGB32, valid
// during the call only) holds the rows from `top` on. Returns false when it
// needs no more rows.
using BandSink = std::function<bool(int top, const QImage &band)>;

// Copies `band` into the rows of `picture` from `top` on; both are RGB32 of one
// width: a sink that gathers the whole picture.
void copyBand(const QImage &band, QImage &picture, int top);

// The most rows written at once: more than libjpeg ever hands out in one call.
inline constexpr int MaxRowBatch = 16;

// Collects finished output rows in a band of a few dozen kilobytes and hands
// each band to the sink when the next rows no longer fit: no picture-sized
// buffer is ever filled. Rows come in order, at most MaxRowBatch at a time.
class BandWriter {
public:
    BandWriter(QSize size, const BandSink &sink);

    // The rows `y` to `y + count - 1`, to be written next, `width` pixels
    // apart; every row above `y` is finished.
    QRgb *rows(int y, int count);

    // Every row above `end` is finished: hands out the rest.
    void finish(int end) { handOut(end); }

    // The sink has had what it wanted.
    bool stopped() const { return m_stopped; }

    // The most bytes a band holds, unless MaxRowBatch rows take more.
    static constexpr qint64 BandBytes = 64 * 1024;

private:
    void handOut(int end);

    const BandSink &m_sink;
    int m_width;
    std::vector<QRgb> m_band; // whole rows
    int m_top = 0;            // the output row in the band's first row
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
        return m_reciprocal ? std::uint32_t((std::uint64_t(sum) * m_reciprocal) >> 32) : sum / m_n;
    }

    // Whether this divisor multiplies (is below ExactBelow), and by what, for
    // loops that check it once and multiply themselves.
    bool multiplies() const { return m_reciprocal != 0; }
    std::uint64_t reciprocal() const { return m_reciprocal; }

    // Divisors from here on divide instead of multiplying.
    static constexpr std::uint32_t ExactBelow = 4096;

private:
    std::uint32_t m_n;
    std::uint64_t m_reciprocal;
};

// Stretches rows, as they come, to another size. Along a direction in which the
// picture shrinks (or keeps its size), each output pixel is the mean of the
// block of input pixels that falls on it: input column x falls on output column
// x * outWidth / inWidth, likewise rows. Along a direction in which it grows,
// each output pixel blends the two input pixels nearest its centre, weighted by
// nearness in 256ths, rounded to the nearest. Shrinking both ways, input rows
// are summed column by column, a plain loop over bytes that the compiler turns
// into vector code, and the columns are grouped into output pixels once per
// output row; growing in height, each input row is first brought to the output
// width and the output rows blend the last two. The memory is that of a few
// rows whatever the sizes. Works on the four bytes of each pixel alike, so the
// unused byte stays 0xff and byte order does not matter.
class Stretcher {
public:
    // Output rows of `outSize` go to `out`.
    Stretcher(int inWidth, int inHeight, QSize outSize, BandWriter &out);

    // Adds input row `y`; rows come in order.
    void addRow(int y, const QRgb *row);

    // Writes the last output rows.
    void finish();

    // Where a growing direction's output pixel lies: between input pixels
    // `first` and `first + 1`, `weight` 256ths of the way (0 to 256; 0 at the
    // edges, where there is no second).
    struct Blend {
        int first;
        std::uint32_t weight;
    };
    static constexpr std::uint32_t WholeWeight = 256;
    // The blends of `out` output pixels made from `in` < `out` input pixels: the
    // centre of output pixel X lies at (X + 1/2) * in / out - 1/2 input pixels.
    static std::vector<Blend> blends(int in, int out);

private:
    static constexpr std::size_t BytesPerPixel = sizeof(QRgb);

    void sumRow(const QRgb *row);
    // Growing in height and shrinking the width by less than half: one input
    // row straight to the output width in `line`, each output pixel one input
    // pixel or the mean of two, rounded down.
    void narrowRow(const QRgb *row, unsigned char *line) const;
    void flush();
    // reduceColumns(), then the sums start again from zero.
    void takeColumns(unsigned char *line);
    // The column sums of the last m_rows rows as one output-width row, in `line`.
    void reduceColumns(unsigned char *line) const;
    void emitGrownRows(int lastInputRow);

    BandWriter &m_out;
    int m_outWidth;
    int m_outHeight;
    int m_inHeight;
    std::vector<int>
        m_firstColumn;   // shrinking width: per output column, its first input column; then inWidth
    int m_narrowest = 0; // shrinking width: the narrower output columns' width, in input columns
    std::vector<Blend> m_columnBlends;       // growing width
    std::vector<Blend> m_rowBlends;          // growing height
    std::size_t m_inBytes;                   // of an input row
    std::vector<std::uint32_t> m_columnSums; // per input column and byte, the sum over the rows
    std::vector<unsigned char> m_previous,
        m_current; // growing height: the last two rows, at output width
    int m_outY = 0;
    std::uint32_t m_rows = 0; // input rows summed into m_columnSums
};

// How the four bytes C, M, Y, K of a CMYK row hold their inks.
enum class CmykInks {
    Plain,    // each byte is the amount of ink
    Inverted, // each byte is 255 minus the amount, as Adobe applications write them
};

// Converts one CMYK row (the bytes C, M, Y, K of each pixel) to RGB32 pixels in place.
void cmykToRgb32(QRgb *row, int width, CmykInks inks);
