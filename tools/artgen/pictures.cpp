// Card pictures, sample die faces, the measurement photo and the decoder test pictures.

#include "FileOutput.h"
#include "JpegWriter.h"
#include "cards.h"
#include "commands.h"
#include "dicepaint.h"
#include "samplepack.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <stdexcept>

namespace artgen {
namespace {

QString joinPath(const QString &dir, const QString &name) {
    return QDir(dir).filePath(name);
}

// A die face on a black ground, as the dice are shown on the table, its pips shaped by its colour.
QImage dieFaceImage(int size, DieColour colour, int value) {
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    paintDieFace(painter, QRectF(0, 0, size, size).adjusted(1, 1, -1, -1), colour, value, 1.0,
                 PipStyle::ByColour);
    painter.end();
    return image;
}

// Integer hash used for the photo's grain; cheap and identical on every platform.
std::uint32_t mix(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

// Byte offset of the first frame header (SOF0) in a JPEG stream, found by walking the markers.
std::size_t findBaselineFrameHeader(const std::vector<std::uint8_t> &jpeg) {
    std::size_t pos = 2;
    while (pos + 4 <= jpeg.size()) {
        if (jpeg[pos] != 0xFF)
            break;
        const std::uint8_t marker = jpeg[pos + 1];
        const std::size_t length = (std::size_t(jpeg[pos + 2]) << 8) | jpeg[pos + 3];
        if (marker == 0xC0)
            return pos;
        if (marker == 0xDA)
            break;
        pos += 2 + length;
    }
    throw std::runtime_error("no baseline frame header in the encoded picture");
}

} // namespace

int writeCards(const QString &outDir) {
    for (const CardSheet *sheet : {&monsterSheet(), &weaponSheet()}) {
        const QString path = joinPath(outDir, sheet->fileName);
        writeBytes(path, encodeSheet(*sheet));
        std::printf("%s\n", qPrintable(path));
    }
    return 0;
}

int writeFaces(const QString &outDir) {
    for (const PackFace &face : packFaces())
        writeJpeg(dieFaceImage(96, face.colour, face.value),
                  joinPath(outDir, QFileInfo(face.path).fileName()));
    return 0;
}

int writePhoto(const QString &outFile, int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // A hazy sky over a field, with a low sun and a few out-of-focus lights.
    QLinearGradient sky(0, 0, 0, height);
    sky.setColorAt(0.0, QColor(72, 118, 178));
    sky.setColorAt(0.5, QColor(196, 210, 222));
    sky.setColorAt(0.56, QColor(150, 160, 120));
    sky.setColorAt(1.0, QColor(64, 88, 40));
    painter.fillRect(image.rect(), sky);
    const double unit = std::min(width, height);
    QRadialGradient sun(width * 0.72, height * 0.42, unit * 0.45);
    sun.setColorAt(0.0, QColor(255, 244, 210, 230));
    sun.setColorAt(1.0, QColor(255, 220, 160, 0));
    painter.fillRect(image.rect(), sun);
    std::uint32_t seed = 12345;
    for (int i = 0; i < 14; ++i) {
        seed = mix(seed + 0x9e3779b9U);
        const double cx = (seed & 0xffff) / 65535.0 * width;
        const double cy = height * (0.55 + ((seed >> 16) & 0xff) / 255.0 * 0.45);
        const double r = unit * (0.04 + ((seed >> 24) & 0xff) / 255.0 * 0.12);
        QRadialGradient blob(cx, cy, r);
        const QColor tone = QColor::fromHsv(int(mix(seed) % 90) + 20, 120, 150);
        blob.setColorAt(0.0, tone);
        QColor clear = tone;
        clear.setAlpha(0);
        blob.setColorAt(1.0, clear);
        painter.setPen(Qt::NoPen);
        painter.setBrush(blob);
        painter.drawEllipse(QPointF(cx, cy), r, r);
    }
    painter.end();

    // Fine sensor grain plus a gentle grass-like texture in the lower half.
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        const double ground = std::clamp((y - height * 0.55) / (height * 0.45), 0.0, 1.0);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t h =
                mix(std::uint32_t(x) * 73856093U ^ std::uint32_t(y) * 19349663U);
            const int grain = int(h & 15) - 8;
            const double blades = std::sin(x * 0.9 + std::sin(y * 0.05) * 4.0) * 10.0 * ground;
            const int shift = grain + int(blades);
            const QRgb c = line[x];
            line[x] = qRgb(std::clamp(qRed(c) + shift + int((h >> 8) & 3) - 1, 0, 255),
                           std::clamp(qGreen(c) + shift, 0, 255),
                           std::clamp(qBlue(c) + shift + int((h >> 12) & 3) - 1, 0, 255));
        }
    }
    writeJpeg(image, outFile);
    return 0;
}

int writeVariant(const QString &kind, const QString &outFile) {
    const QImage face = dieFaceImage(64, DieColour::Blue, 5);
    JpegOptions options;
    if (kind == QLatin1String("baseline")) {
    } else if (kind == QLatin1String("progressive")) {
        options.progressive = true;
    } else if (kind == QLatin1String("arithmetic")) {
        options.arithmetic = true;
    } else if (kind == QLatin1String("grayscale")) {
        options.colour = JpegColour::Grayscale;
    } else if (kind == QLatin1String("cmyk")) {
        options.colour = JpegColour::Cmyk;
    } else if (kind == QLatin1String("ycck")) {
        options.colour = JpegColour::Ycck;
    } else if (kind == QLatin1String("precision12")) {
        // libjpeg here only encodes 8-bit samples; turning the frame header into a 12-bit
        // extended sequential one is enough for a decoder to refuse the file.
        std::vector<std::uint8_t> bytes = encodeJpeg(face, options);
        const std::size_t sof = findBaselineFrameHeader(bytes);
        bytes[sof + 1] = 0xC1;
        bytes[sof + 4] = 12;
        writeBytes(outFile, bytes);
        return 0;
    } else if (kind == QLatin1String("huge")) {
        // A small valid picture whose frame header claims 65500 x 65500 pixels.
        std::vector<std::uint8_t> bytes = encodeJpeg(face, options);
        const std::size_t sof = findBaselineFrameHeader(bytes);
        for (std::size_t field : {sof + 5, sof + 7}) {
            bytes[field] = 65500 >> 8;
            bytes[field + 1] = 65500 & 0xFF;
        }
        writeBytes(outFile, bytes);
        return 0;
    } else {
        std::fprintf(stderr, "kravix-artgen: unknown variant '%s'\n", qPrintable(kind));
        return 2;
    }
    writeJpeg(face, outFile, options);
    return 0;
}

} // namespace artgen
