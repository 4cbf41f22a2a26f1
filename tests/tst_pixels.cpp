// The pixel arithmetic of the face decoder on its own, with rows made up here:
// where bands start and end, how the stretch weighs each pixel, and how
// CMYK inks become RGB.
#include "PixelArithmetic.h"
#include "TestSupport.h"

#include <QTest>
#include <cstdint>
#include <random>
#include <vector>

namespace {

struct Band {
    int top;
    int height;
    bool operator==(const Band &) const = default;
};

QString describe(const std::vector<Band> &bands) {
    QStringList parts;
    for (const Band &b : bands)
        parts << QStringLiteral("%1+%2").arg(b.top).arg(b.height);
    return parts.join(QLatin1Char(' '));
}

// The pixel that row `y`, column `x` is written with: both numbers stay readable.
QRgb marker(int x, int y) {
    return qRgb(y & 0xff, (y >> 8) & 0xff, x & 0xff);
}

// One channel's values, row by row, as a picture of width `w` (blue carries the
// value, red its complement, green stays 7).
std::vector<QRgb> rowsOf(const std::vector<int> &values) {
    std::vector<QRgb> pixels;
    for (int v : values)
        pixels.push_back(qRgb(255 - v, 7, v));
    return pixels;
}

// Runs `in` (inWidth x inHeight) through the stretcher to `out`.
QImage stretch(const std::vector<QRgb> &in, int inWidth, int inHeight, QSize out) {
    QImage result(out, QImage::Format_RGB32);
    result.fill(Qt::magenta);
    const BandSink sink = [&result](int top, const QImage &band) {
        gatherBand(band, top, result);
        return true;
    };
    BandWriter writer(out, sink);
    Stretcher stretcher(inWidth, inHeight, out, writer);
    for (int y = 0; y < inHeight; ++y)
        stretcher.addRow(y, in.data() + std::size_t(y) * inWidth);
    stretcher.finish();
    writer.finish(out.height());
    return result;
}

// The stretch worked out from its definition, one byte at a time, for pictures
// of any content: a shrinking direction takes the mean of the block of input
// pixels that falls on each output pixel, rounded down; a growing one blends
// the two input pixels around the output pixel's centre, (X + 1/2) in / out -
// 1/2, weighted in 256ths rounded to the nearest, the sum rounded to the
// nearest. Growing in height, each input row is first brought to the output
// width; growing in width, the blend is of the column sums of a block of rows.
class ReferenceStretch {
public:
    ReferenceStretch(const std::vector<QRgb> &in, int inWidth, int inHeight, QSize out)
        : m_in(in), m_inWidth(inWidth), m_inHeight(inHeight), m_out(out) {}

    int byteAt(int x, int y, int k) const {
        if (m_out.height() > m_inHeight) {
            const auto [first, weight] = blend(y, m_inHeight, m_out.height());
            const int next = std::min(first + 1, m_inHeight - 1);
            return (across(x, first, first + 1, k) * (256 - weight) +
                    across(x, next, next + 1, k) * weight + 128) /
                   256;
        }
        const auto [top, bottom] = block(y, m_inHeight, m_out.height());
        return across(x, top, bottom, k);
    }

private:
    // The input pixels [begin, end) that fall on output pixel `at`, shrinking.
    static std::pair<int, int> block(int at, int in, int out) {
        int begin = 0;
        while (qint64(begin) * out / in < at)
            ++begin;
        int end = begin;
        while (end < in && qint64(end) * out / in == at)
            ++end;
        return {begin, end};
    }
    // The input pixel before output pixel `at`'s centre and the weight, in
    // 256ths, of the one after it, growing.
    static std::pair<int, int> blend(int at, int in, int out) {
        // In halves of an output pixel's share, 1 / (2 out), to stay exact.
        const qint64 centre = (2 * qint64(at) + 1) * in - out, unit = 2 * qint64(out);
        if (centre <= 0)
            return {0, 0};
        if (centre >= (in - 1) * unit)
            return {in - 1, 0};
        const qint64 first = centre / unit, past = centre - first * unit;
        const qint64 twice = 2 * 256 * past / unit; // twice the weight, rounded down
        return {int(first), int((twice + 1) / 2)};  // halves round up
    }
    int byteOf(int x, int y, int k) const {
        return int((m_in[std::size_t(y) * std::size_t(m_inWidth) + std::size_t(x)] >> (8 * k)) &
                   0xff);
    }
    // Byte `k` of output column `x` from input rows [top, bottom).
    int across(int x, int top, int bottom, int k) const {
        const int rows = bottom - top;
        const auto columnSum = [&](int column) {
            int sum = 0;
            for (int y = top; y < bottom; ++y)
                sum += byteOf(column, y, k);
            return sum;
        };
        if (m_out.width() > m_inWidth) {
            const auto [first, weight] = blend(x, m_inWidth, m_out.width());
            const int next = std::min(first + 1, m_inWidth - 1);
            const int whole = 256 * rows;
            return (columnSum(first) * (256 - weight) + columnSum(next) * weight + whole / 2) /
                   whole;
        }
        const auto [left, right] = block(x, m_inWidth, m_out.width());
        int sum = 0;
        for (int column = left; column < right; ++column)
            sum += columnSum(column);
        return sum / ((right - left) * rows);
    }

    const std::vector<QRgb> &m_in;
    int m_inWidth, m_inHeight;
    QSize m_out;
};

} // namespace

class TestPixels : public QObject {
    Q_OBJECT
private slots:
    // Rows written in batches; the sink sees each band once, in order, with
    // every row where it was written.
    void bandEdges_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("batch");
        QTest::addColumn<QString>("bands"); // "top+height ..."

        // A band holds 64 KiB of rows, at least 16 rows, at most the picture.
        QTest::newRow("die face: one band") << QSize(48, 48) << 1 << "0+48";
        QTest::newRow("one row") << QSize(48, 1) << 1 << "0+1";
        QTest::newRow("wide rows: 16 a band, the last short")
            << QSize(4000, 100) << 8 << "0+16 16+16 32+16 48+16 64+16 80+16 96+4";
        QTest::newRow("1024 wide: exactly 16 rows of 4 KiB")
            << QSize(1024, 40) << 16 << "0+16 16+16 32+8";
        QTest::newRow("100 wide: 163 rows fit, batches of 8 end at 160")
            << QSize(100, 400) << 8 << "0+160 160+160 320+80";
        QTest::newRow("100 wide, single rows: full bands of 163")
            << QSize(100, 400) << 1 << "0+163 163+163 326+74";
        QTest::newRow("batches of 3 in 16-row bands") << QSize(4000, 20) << 3 << "0+15 15+5";
    }
    void bandEdges() {
        QFETCH(QSize, size);
        QFETCH(int, batch);
        QFETCH(QString, bands);

        std::vector<Band> seen;
        int rowsSeen = 0;
        const BandSink sink = [&](int top, const QImage &band) {
            seen.push_back({top, band.height()});
            for (int y = 0; y < band.height(); ++y) {
                const auto *row = reinterpret_cast<const QRgb *>(band.constScanLine(y));
                for (int x : {0, size.width() / 2, size.width() - 1})
                    if (row[x] != marker(x, top + y)) {
                        qWarning("row %d column %d out of place", top + y, x);
                        return true;
                    }
                ++rowsSeen;
            }
            return true;
        };
        BandWriter writer(size, sink);
        for (int y = 0; y < size.height(); y += batch) {
            const int count = std::min(batch, size.height() - y);
            QRgb *first = writer.rows(y, count);
            for (int i = 0; i < count; ++i)
                for (int x = 0; x < size.width(); ++x)
                    first[size.width() * i + x] = marker(x, y + i);
        }
        writer.finish(size.height());
        QCOMPARE(describe(seen), bands);
        QCOMPARE(rowsSeen, size.height());
        QVERIFY(!writer.stopped());
    }

    // A sink that has enough gets no further band, not even at the end.
    void sinkThatHasEnoughGetsNoMore() {
        int calls = 0;
        const BandSink sink = [&calls](int, const QImage &) { return ++calls < 2; };
        BandWriter writer(QSize(4000, 100), sink);
        for (int y = 0; y < 100 && !writer.stopped(); ++y)
            writer.rows(y, 1)[0] = 0;
        QVERIFY(writer.stopped());
        writer.finish(100);
        QCOMPARE(calls, 2);
    }

    // sum / n rounded down, by multiplication where n is small and by division
    // where it is not, at the edges where a multiplication goes wrong first.
    void divisionRoundsDown_data() {
        QTest::addColumn<uint>("n");
        QTest::addColumn<uint>("sum");
        QTest::addColumn<uint>("quotient");

        QTest::newRow("one") << 1u << 255u << 255u;
        QTest::newRow("zero sum") << 9u << 0u << 0u;
        QTest::newRow("just below a whole") << 3u << 5u << 1u;
        QTest::newRow("exactly a whole") << 3u << 6u << 2u;
        QTest::newRow("all 255 in a 2x2 block") << 4u << 1020u << 255u;
        QTest::newRow("all 255 in a 7x7 block") << 49u << 12495u << 255u;
        QTest::newRow("one short of all 255, 7x7") << 49u << 12494u << 254u;
        QTest::newRow("largest multiplied, all 255") << 4095u << 1044225u << 255u;
        QTest::newRow("largest multiplied, one short") << 4095u << 1044224u << 254u;
        QTest::newRow("largest multiplied, just below 128") << 4095u << 524159u << 127u;
        QTest::newRow("first divided, all 255") << 4096u << 1044480u << 255u;
        QTest::newRow("first divided, one short") << 4096u << 1044479u << 254u;
        QTest::newRow("a 250 x 250 block, one short of 200") << 62500u << 12499999u << 199u;
    }
    void divisionRoundsDown() {
        QFETCH(uint, n);
        QFETCH(uint, sum);
        QFETCH(uint, quotient);
        QCOMPARE(uint(Divider(n)(sum)), quotient);
    }

    // Every sum a block of up to 64 pixels can have.
    void divisionIsExactForSmallBlocks() {
        for (std::uint32_t n = 1; n <= 64; ++n) {
            const Divider divide(n);
            for (std::uint32_t sum = 0; sum <= 255 * n; ++sum)
                if (divide(sum) != sum / n)
                    QFAIL(qPrintable(
                        QStringLiteral("%1 / %2 gave %3").arg(sum).arg(n).arg(divide(sum))));
        }
    }

    // Shrinking, each output pixel is the mean, rounded down, of the input pixels
    // that fall on it: input column x on output column x * outWidth / inWidth,
    // likewise rows.
    void stretchingWeights_data() {
        QTest::addColumn<int>("inWidth");
        QTest::addColumn<int>("inHeight");
        QTest::addColumn<QList<int>>("in");
        QTest::addColumn<QSize>("outSize");
        QTest::addColumn<QList<int>>("out");

        QTest::newRow("2x2 blocks") << 4 << 2 << QList<int>{10, 20, 30, 40, 50, 60, 70, 80}
                                    << QSize(2, 1) << QList<int>{35, 55};
        // Columns 0-2 fall on the first output column, 3-4 on the second.
        QTest::newRow("uneven columns: 3 then 2")
            << 5 << 1 << QList<int>{10, 20, 30, 40, 50} << QSize(2, 1) << QList<int>{20, 45};
        // Rows 0-1 fall on the first output row, row 2 on the second.
        QTest::newRow("uneven rows: 2 then 1")
            << 1 << 3 << QList<int>{10, 30, 200} << QSize(1, 2) << QList<int>{20, 200};
        QTest::newRow("a half rounds down")
            << 2 << 1 << QList<int>{0, 1} << QSize(1, 1) << QList<int>{0};
        QTest::newRow("all 255 stays 255")
            << 3 << 3 << QList<int>{255, 255, 255, 255, 255, 255, 255, 255, 255} << QSize(1, 1)
            << QList<int>{255};
        // 1/41 is not exact in floating point: 41 ones must still average to 1.
        QTest::newRow("41 rows of ones")
            << 6 << 41 << QList<int>(246, 1) << QSize(4, 1) << QList<int>{1, 1, 1, 1};
        QTest::newRow("same size copies")
            << 3 << 1 << QList<int>{1, 128, 254} << QSize(3, 1) << QList<int>{1, 128, 254};
        // 7 columns onto 3: x * 3 / 7 gives 0 0 0 1 1 2 2.
        QTest::newRow("7 onto 3: 3, 2 and 2 columns")
            << 7 << 1 << QList<int>{0, 3, 6, 100, 101, 7, 8} << QSize(3, 1)
            << QList<int>{3, 100, 7};
        // 5 columns onto 4: x * 4 / 5 gives 0 0 1 2 3; two rows onto one.
        QTest::newRow("5x2 onto 4x1: 2, 1, 1 and 1 columns")
            << 5 << 2 << QList<int>{10, 21, 100, 200, 255, 12, 22, 101, 201, 255} << QSize(4, 1)
            << QList<int>{16, 100, 200, 255};
        QTest::newRow("3x3 of a 6x6") << 6 << 6 << QList<int>{0,  0,  90, 90, 255, 255, //
                                                              0,  4,  90, 90, 255, 255, //
                                                              10, 10, 20, 20, 30,  30,  //
                                                              10, 10, 20, 21, 30,  30,  //
                                                              1,  2,  3,  4,  5,   6,   //
                                                              7,  8,  9,  10, 11,  12}
                                      << QSize(3, 3) << QList<int>{1, 90, 255, 10, 20, 30, 4, 6, 8};
        // Growing, an output pixel blends the two input pixels nearest its centre,
        // (X + 1/2) * in / out - 1/2, weighted in 256ths: 2 onto 4 puts the
        // centres at -1/4, 1/4, 3/4 and 5/4, the outer ones clamped to the edge.
        QTest::newRow("2 onto 4 columns: edges copied, the middle blended")
            << 2 << 1 << QList<int>{0, 200} << QSize(4, 1) << QList<int>{0, 50, 150, 200};
        QTest::newRow("2 onto 4 columns: rounded to the nearest")
            << 2 << 1 << QList<int>{0, 1} << QSize(4, 1) << QList<int>{0, 0, 1, 1};
        QTest::newRow("2 onto 4 rows")
            << 1 << 2 << QList<int>{0, 200} << QSize(1, 4) << QList<int>{0, 50, 150, 200};
        // Centres at -1/3, 0, 1/3, 2/3, 1 and 4/3: weights 85 and 171 of 256.
        QTest::newRow("2 onto 6 columns")
            << 2 << 1 << QList<int>{0, 200} << QSize(6, 1) << QList<int>{0, 0, 66, 134, 200, 200};
        // Narrower and taller, as the weapon card on its button: columns 0-1 and
        // column 2 averaged, then the middle row halfway between the two.
        QTest::newRow("3x2 onto 2x3: averaged across, blended down")
            << 3 << 2 << QList<int>{10, 20, 90, 210, 220, 30} << QSize(2, 3)
            << QList<int>{15, 90, 115, 60, 215, 30};
        // Wider and shorter: the two rows averaged, then the columns blended.
        QTest::newRow("2x2 onto 4x1: averaged down, blended across")
            << 2 << 2 << QList<int>{0, 200, 100, 100} << QSize(4, 1)
            << QList<int>{50, 75, 125, 150};
    }
    void stretchingWeights() {
        QFETCH(int, inWidth);
        QFETCH(int, inHeight);
        QFETCH(QList<int>, in);
        QFETCH(QSize, outSize);
        QFETCH(QList<int>, out);

        const QImage result =
            stretch(rowsOf(std::vector<int>(in.begin(), in.end())), inWidth, inHeight, outSize);
        QList<int> blue;
        for (int y = 0; y < outSize.height(); ++y)
            for (int x = 0; x < outSize.width(); ++x) {
                const QRgb pixel = result.pixel(x, y);
                blue << qBlue(pixel);
                // The other bytes are averaged alike: red carries 255 - blue
                // before rounding, green a constant, the unused byte 0xff.
                QVERIFY2(
                    qRed(pixel) + qBlue(pixel) >= 254 && qRed(pixel) + qBlue(pixel) <= 255,
                    qPrintable(QStringLiteral("red %1 at %2,%3").arg(qRed(pixel)).arg(x).arg(y)));
                QCOMPARE(qGreen(pixel), 7);
                QCOMPARE(qAlpha(pixel), 255);
            }
        QCOMPARE(blue, out);
    }

    // Random pictures of many shapes, the two card pictures onto their buttons
    // among them, against the stretch worked out from its definition: every
    // byte of every pixel, at the edges as in the middle.
    void stretchMatchesItsDefinition_data() {
        QTest::addColumn<QSize>("in");
        QTest::addColumn<QSize>("out");
        QTest::newRow("monster card onto its button") << QSize(534, 730) << QSize(423, 529);
        QTest::newRow("weapon card onto its button") << QSize(449, 525) << QSize(417, 545);
        QTest::newRow("monster card at twice the pixels") << QSize(534, 730) << QSize(846, 1058);
        QTest::newRow("narrower by one, three rows a pixel") << QSize(9, 12) << QSize(8, 4);
        QTest::newRow("a tail of fewer than four pixels") << QSize(11, 5) << QSize(7, 3);
        QTest::newRow("wider, shorter") << QSize(13, 40) << QSize(29, 7);
        QTest::newRow("three times as wide, a third as tall") << QSize(5, 30) << QSize(15, 10);
        QTest::newRow("one column onto many") << QSize(1, 6) << QSize(17, 6);
        QTest::newRow("a 12-megapixel photo's shape to a die") << QSize(400, 300) << QSize(48, 48);
    }
    void stretchMatchesItsDefinition() {
        QFETCH(QSize, in);
        QFETCH(QSize, out);
        std::mt19937 random(20261215);
        std::vector<QRgb> pixels(std::size_t(in.width()) * std::size_t(in.height()));
        for (QRgb &pixel : pixels)
            pixel = random();
        const QImage result = stretch(pixels, in.width(), in.height(), out);
        const ReferenceStretch reference(pixels, in.width(), in.height(), out);
        for (int y = 0; y < out.height(); ++y) {
            const auto *row = reinterpret_cast<const QRgb *>(result.constScanLine(y));
            for (int x = 0; x < out.width(); ++x)
                for (int k = 0; k < 4; ++k) {
                    const int got = int((row[x] >> (8 * k)) & 0xff);
                    const int expected = reference.byteAt(x, y, k);
                    if (got != expected)
                        QFAIL(qPrintable(QStringLiteral("byte %1 of pixel %2,%3: %4, expected %5")
                                             .arg(k)
                                             .arg(x)
                                             .arg(y)
                                             .arg(got)
                                             .arg(expected)));
                }
        }
    }

    // One output pixel from more than 4096 input pixels: divided, not multiplied.
    void averagingALargeBlock() {
        const int width = 5000;
        std::vector<int> values(width, 200);
        values[0] = 0; // the sum is 999800: the mean 199.96 rounds down to 199
        const QImage result = stretch(rowsOf(values), width, 1, QSize(1, 1));
        QCOMPARE(qBlue(result.pixel(0, 0)), 199);
    }

    // C, M, Y, K bytes to red, green and blue: each colour is what its ink and
    // the black ink leave of 255, rounded down.
    void cmykToRgb_data() {
        QTest::addColumn<int>("inks"); // CmykInks
        QTest::addColumn<QList<int>>("cmyk");
        QTest::addColumn<QColor>("rgb");

        const int plain = int(CmykInks::Plain), inverted = int(CmykInks::Inverted);
        QTest::newRow("plain: no ink is white")
            << plain << QList<int>{0, 0, 0, 0} << QColor(255, 255, 255);
        QTest::newRow("plain: full cyan")
            << plain << QList<int>{255, 0, 0, 0} << QColor(0, 255, 255);
        QTest::newRow("plain: full magenta")
            << plain << QList<int>{0, 255, 0, 0} << QColor(255, 0, 255);
        QTest::newRow("plain: full yellow")
            << plain << QList<int>{0, 0, 255, 0} << QColor(255, 255, 0);
        QTest::newRow("plain: full black") << plain << QList<int>{0, 0, 0, 255} << QColor(0, 0, 0);
        QTest::newRow("plain: mixed")
            << plain << QList<int>{55, 155, 205, 127} << QColor(100, 50, 25);
        QTest::newRow("inverted: no ink is white")
            << inverted << QList<int>{255, 255, 255, 255} << QColor(255, 255, 255);
        QTest::newRow("inverted: full cyan")
            << inverted << QList<int>{0, 255, 255, 255} << QColor(0, 255, 255);
        QTest::newRow("inverted: full black")
            << inverted << QList<int>{255, 255, 255, 0} << QColor(0, 0, 0);
        QTest::newRow("inverted: mixed")
            << inverted << QList<int>{200, 100, 50, 128} << QColor(100, 50, 25);
        QTest::newRow("inverted: half black on no ink")
            << inverted << QList<int>{255, 255, 255, 128} << QColor(128, 128, 128);
    }
    void cmykToRgb() {
        QFETCH(int, inks);
        QFETCH(QList<int>, cmyk);
        QFETCH(QColor, rgb);

        // Three pixels: the case between two others that must not change it.
        QRgb row[3];
        auto *bytes = reinterpret_cast<unsigned char *>(row);
        for (int p = 0; p < 3; ++p)
            for (int i = 0; i < 4; ++i)
                bytes[p * 4 + i] = static_cast<unsigned char>(p == 1 ? cmyk[i] : 0);
        cmykToRgb32(row, 3, CmykInks(inks));
        QCOMPARE(QColor(row[1]), rgb);
        QCOMPARE(qAlpha(row[1]), 255);
        const QColor zeros =
            CmykInks(inks) == CmykInks::Plain ? QColor(255, 255, 255) : QColor(0, 0, 0);
        QCOMPARE(QColor(row[0]), zeros);
        QCOMPARE(QColor(row[2]), zeros);
    }
};

QTEST_APPLESS_MAIN(TestPixels)
#include "tst_pixels.moc"
