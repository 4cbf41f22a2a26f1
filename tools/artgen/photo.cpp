// A photo-like picture of any size, for measuring how faces of camera size are decoded and
// scaled: smooth gradients, soft shapes and fine grain, as a camera's JPEG has them.

#include "JpegWriter.h"
#include "commands.h"

#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace artgen {
namespace {

// Integer hash used for the photo's grain; cheap and identical on every platform.
std::uint32_t mix(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

} // namespace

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

} // namespace artgen
