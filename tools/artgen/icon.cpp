// The program icon: a yellow die behind a red one. PNGs in the usual sizes and a Windows
// .ico holding one 32 x 32, 256-colour image.

#include "FileOutput.h"
#include "commands.h"
#include "dicepaint.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace artgen {
namespace {

// Little-endian fields of the .ico file.
void put16(std::vector<std::uint8_t> &out, unsigned v) {
    out.push_back(std::uint8_t(v & 0xFF));
    out.push_back(std::uint8_t((v >> 8) & 0xFF));
}
// The low half goes first, so 0x12345678 is stored as the bytes 78 56 34 12.
void put32(std::vector<std::uint8_t> &out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// Works in premultiplied alpha, which suits blending, then converts to plain ARGB32 so that
// encodeIco reads colours that are not scaled by their alpha. All geometry is a fraction of size:
// at 32 each die is 17.92 pixels wide.
QImage renderIcon(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = size;
    const bool tiny = size <= 24;
    const double die = s * 0.56;
    // The smallest sizes show fewer, bigger pips so the faces stay readable.
    const double pipScale = tiny ? 1.45 : (size <= 32 ? 1.2 : 1.0);
    const int backValue = tiny ? 2 : 5;
    const int frontValue = 3;

    // The painter is moved and turned so that the die's centre is the origin; the shadow and the
    // face can then use coordinates relative to the die, and the restore keeps one die's tilt from
    // reaching the next.
    auto drawDie = [&](QPointF centre, double angle, DieColour colour, int value) {
        p.save();
        p.translate(centre);
        p.rotate(angle);
        // Soft contact shadow under the die; at the tiniest size it would only smudge.
        if (!tiny) {
            QRadialGradient shadow(QPointF(die * 0.06, die * 0.1), die * 0.62);
            shadow.setColorAt(0.0, QColor(0, 0, 0, 110));
            shadow.setColorAt(0.75, QColor(0, 0, 0, 50));
            shadow.setColorAt(1.0, QColor(0, 0, 0, 0));
            p.setPen(Qt::NoPen);
            p.setBrush(shadow);
            p.drawEllipse(QPointF(die * 0.06, die * 0.1), die * 0.62, die * 0.62);
        }
        paintDieFace(p, QRectF(-die / 2, -die / 2, die, die), colour, value, pipScale);
        p.restore();
    };
    // Small renderings tilt less, so the edges stay crisp on the pixel grid.
    drawDie(QPointF(s * 0.36, s * 0.36), tiny ? -8 : -15, DieColour::Yellow, backValue);
    // Drawn second so that it covers the corner where the dice overlap: the centres lie 0.27 of
    // the size apart on each axis, while a die is 0.56 wide.
    drawDie(QPointF(s * 0.63, s * 0.63), tiny ? 6 : 11, DieColour::Red, frontValue);
    p.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

// Median-cut reduction of the opaque colours to at most maxColours palette entries.
std::vector<QRgb> medianCut(std::vector<QRgb> colours, std::size_t maxColours) {
    // Duplicates go first, so the result depends on which colours occur and not on how often.
    // Sorting is needed because unique only removes neighbours that are equal.
    std::sort(colours.begin(), colours.end());
    colours.erase(std::unique(colours.begin(), colours.end()), colours.end());
    // Few enough colours are returned exactly as they are; an empty input also ends here, so every
    // box below starts with at least one colour.
    if (colours.size() <= maxColours)
        return colours;
    using Box = std::vector<QRgb>;
    std::vector<Box> boxes{colours};
    auto channel = [](QRgb c, int ch) {
        return ch == 0 ? qRed(c) : ch == 1 ? qGreen(c) : qBlue(c);
    };
    // Finds the channel with the largest spread in a box and reports that spread through range. On
    // a tie the earlier channel wins, red before green before blue. The box must not be empty,
    // since the extremes are dereferenced.
    auto widest = [&](const Box &box, int &range) {
        int best = 0;
        range = -1;
        for (int ch = 0; ch < 3; ++ch) {
            const auto [lo, hi] = std::minmax_element(box.begin(), box.end(), [&](QRgb a, QRgb b) {
                return channel(a, ch) < channel(b, ch);
            });
            const int r = channel(*hi, ch) - channel(*lo, ch);
            if (r > range) {
                range = r;
                best = ch;
            }
        }
        return best;
    };
    while (boxes.size() < maxColours) {
        std::size_t pick = 0;
        int pickRange = -1;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            int range = 0;
            widest(boxes[i], range);
            // A box with a single colour cannot be split, so it is passed over; among the others
            // the one with the widest spread is cut next.
            if (boxes[i].size() > 1 && range > pickRange) {
                pickRange = range;
                pick = i;
            }
        }
        if (pickRange <= 0)
            break;
        // The box is moved into a local so that the iterators used for the split stay valid when
        // boxes[pick] is overwritten and boxes grows.
        Box box = std::move(boxes[pick]);
        int range = 0;
        const int ch = widest(box, range);
        std::sort(box.begin(), box.end(),
                  [&](QRgb a, QRgb b) { return channel(a, ch) < channel(b, ch); });
        // Splits by count, not by value: five colours become two and three. With at least two
        // colours in the box, neither half is empty.
        const auto middle = box.begin() + std::ptrdiff_t(box.size() / 2);
        boxes[pick] = Box(box.begin(), middle);
        boxes.emplace_back(middle, box.end());
    }
    std::vector<QRgb> palette;
    for (const Box &box : boxes) {
        // Each box becomes the truncated mean of its distinct colours. Since no box is empty, the
        // division is always defined.
        long r = 0, g = 0, b = 0;
        for (QRgb c : box) {
            r += qRed(c);
            g += qGreen(c);
            b += qBlue(c);
        }
        const long n = long(box.size());
        palette.push_back(qRgb(int(r / n), int(g / n), int(b / n)));
    }
    return palette;
}

// Index of the palette entry closest to c, searching from entry first on.
std::size_t nearest(const std::vector<QRgb> &palette, QRgb c, std::size_t first) {
    std::size_t best = first;
    // Starts above the largest possible squared distance, 3 * 255 * 255 = 195075, so the first
    // entry examined is always taken. On a tie the lower index wins.
    int bestDistance = 1 << 30;
    for (std::size_t i = first; i < palette.size(); ++i) {
        const int dr = qRed(palette[i]) - qRed(c), dg = qGreen(palette[i]) - qGreen(c),
                  db = qBlue(palette[i]) - qBlue(c);
        const int d = dr * dr + dg * dg + db * db;
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

// A .ico file with a single 8-bit palettised image: BITMAPINFOHEADER, 256-entry palette,
// bottom-up colour rows and a 1-bit AND mask marking transparent pixels.
std::vector<std::uint8_t> encodeIco(const QImage &argb) {
    const int w = argb.width(), h = argb.height();
    if (w > 256 || h > 256)
        throw std::runtime_error("icon images are at most 256 pixels wide");
    std::vector<QRgb> opaque;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (qAlpha(argb.pixel(x, y)) >= 128)
                opaque.push_back(argb.pixel(x, y) | 0xFF000000U);
    // Entry 0 stays black for the transparent pixels' colour bits.
    std::vector<QRgb> palette{qRgb(0, 0, 0)};
    // Limited to 255 because entry 0 is already taken; together they fill the 256 indices that one
    // byte can address.
    for (QRgb c : medianCut(opaque, 255))
        palette.push_back(c);

    // Rows of both bitmaps are padded to a multiple of four bytes. A width of 32 gives 32 colour
    // bytes and 4 mask bytes, a width of 33 gives 36 and 8.
    const int colourStride = (w + 3) / 4 * 4;
    const int maskStride = ((w + 31) / 32) * 4;
    // Header, palette, colour rows and mask rows. For 32 x 32 that is 40 + 1024 + 1024 + 128 =
    // 2216 bytes, and it must match what is appended below.
    const std::uint32_t imageBytes =
        40 + 256 * 4 + std::uint32_t(colourStride * h) + std::uint32_t(maskStride * h);

    std::vector<std::uint8_t> out;
    put16(out, 0); // ICONDIR
    put16(out, 1);
    put16(out, 1);
    // The size fields are single bytes, and the format uses 0 to mean 256.
    out.push_back(std::uint8_t(w == 256 ? 0 : w)); // ICONDIRENTRY
    out.push_back(std::uint8_t(h == 256 ? 0 : h));
    out.push_back(0); // 256 or more colours
    out.push_back(0);
    put16(out, 1);
    put16(out, 8);
    put32(out, imageBytes);
    // The image data starts right after the 6-byte directory and its single 16-byte entry, at
    // offset 22.
    put32(out, 6 + 16);

    put32(out, 40); // BITMAPINFOHEADER; the height covers the colour and the mask rows
    put32(out, std::uint32_t(w));
    put32(out, std::uint32_t(h * 2));
    put16(out, 1);
    put16(out, 8);
    put32(out, 0);
    put32(out, std::uint32_t(colourStride * h + maskStride * h));
    put32(out, 0);
    put32(out, 0);
    put32(out, 256);
    put32(out, 0);
    for (std::size_t i = 0; i < 256; ++i) {
        // The header announces 256 entries, so unused ones are filled with black; a shorter table
        // would make readers take pixel data for colours.
        const QRgb c = i < palette.size() ? palette[i] : qRgb(0, 0, 0);
        out.push_back(std::uint8_t(qBlue(c)));
        out.push_back(std::uint8_t(qGreen(c)));
        out.push_back(std::uint8_t(qRed(c)));
        out.push_back(0);
    }
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < colourStride; ++x) {
            std::uint8_t index = 0;
            // The limit of 128 must agree with the one used to collect the colours and the one for
            // the mask, or a visible pixel could get index 0. The search starts at 1 to keep that
            // entry for transparent pixels.
            if (x < w && qAlpha(argb.pixel(x, y)) >= 128)
                index = std::uint8_t(nearest(palette, argb.pixel(x, y), 1));
            out.push_back(index);
        }
    }
    for (int y = h - 1; y >= 0; --y) {
        // The leftmost pixel takes the highest bit of its byte: x = 10 sets 0x80 >> 2 = 0x20 in
        // byte 1. Padding bits stay 0.
        std::vector<std::uint8_t> row(std::size_t(maskStride), 0);
        for (int x = 0; x < w; ++x)
            if (qAlpha(argb.pixel(x, y)) < 128)
                row[std::size_t(x / 8)] |= std::uint8_t(0x80 >> (x % 8));
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

} // namespace

// Creates the folder before saving, because QImage::save does not. Files written before a failure
// stay in place.
int writeIcon(const QString &outDir, const QList<int> &sizes) {
    const QDir dir(outDir);
    if (!QDir().mkpath(outDir))
        throw std::runtime_error("cannot create folder " + outDir.toStdString());
    for (int size : sizes) {
        const QString path = dir.filePath(QStringLiteral("kravix-dice-%1.png").arg(size));
        if (!renderIcon(size).save(path, "PNG"))
            throw std::runtime_error("cannot write " + path.toStdString());
        std::printf("%s\n", qPrintable(path));
    }
    const QString ico = dir.filePath(QStringLiteral("kravix-dice.ico"));
    // The .ico is rendered separately at 32 pixels, whatever sizes were asked for.
    writeBytes(ico, encodeIco(renderIcon(32)));
    std::printf("%s\n", qPrintable(ico));
    return 0;
}

} // namespace artgen
