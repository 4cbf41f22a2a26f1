/*
 * Measures how much a first frame costs relative to decoding the same photo by other means. Each
 * ratio comes from two callables that are run alternately, one loading and painting the photo in
 * the die after emptying the decode cache, the other doing the yardstick's work. The yardsticks
 * aim at the die's size in device pixels, taken once at the start, so the die must keep its size
 * and screen scale throughout. The frame times gathered for the two decoder ratios are used again
 * for the plain frame medians.
 */
#include "FrameRatios.h"

#include "Alternation.h"
#include "BareDecoder.h"
#include "DecodeCache.h"
#include "Figures.h"
#include "PaintErrors.h"
#include "PlatformError.h"
#include "StretchImage.h"

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <benchmark/benchmark.h>
#include <cmath>
#include <stdexcept>

namespace {

// Pairs per ratio. A 1-MP pair takes about 7 ms, a 12-MP pair with the decoder
// about 80 ms, with Qt's full-size loading about 170 ms.
constexpr int Pairs1mp = 201;
constexpr int PairsDecoder12mp = 101;
constexpr int PairsFullSize12mp = 61;
constexpr int WarmUpPairs = 3; // untimed: the file cache, the allocator's first growth

QSize deviceSize(const QWidget *widget) {
    // Rounds up so that a partly covered device pixel counts: a 49-pixel side at a ratio of 1.5 is
    // 73.5, giving 74.
    const qreal ratio = widget->devicePixelRatioF();
    return QSize(int(std::ceil(widget->width() * ratio)), int(std::ceil(widget->height() * ratio)));
}

double elapsedMs(const QElapsedTimer &clock) {
    return double(clock.nsecsElapsed()) / 1e6;
}

// A first frame: nothing decoded before (the emptying is not timed).
double firstFrameMs(StretchImage *die, const QString &path) {
    faceDecodeCache().clear();
    QElapsedTimer clock;
    clock.start();
    try {
        die->loadFile(path);
        repaintNow(die);
    } catch (const PlatformError &error) {
        // Turned into a standard exception, the one failure type this file's callers are told to
        // expect.
        throw std::runtime_error(error.message().toStdString());
    }
    return elapsedMs(clock);
}

// Times decoding only: the file's bytes were handed to the decoder beforehand, whereas the frame
// it is compared with also reads its file.
double bareDecodingMs(BareDecoder &decoder) {
    QElapsedTimer clock;
    clock.start();
    decoder.decode();
    return elapsedMs(clock);
}

double qtFullSizeMs(const QString &path, QSize target) {
    QElapsedTimer clock;
    clock.start();
    // The constructor reads and decodes the whole picture at once, so both are inside the timed
    // span.
    const QImage full(path);
    if (full.isNull())
        throw std::runtime_error("Qt cannot load " + path.toStdString());
    const QImage small = full.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Keeps the compiler from dropping the scaling, whose result is otherwise unused.
    benchmark::DoNotOptimize(small.constBits());
    return elapsedMs(clock);
}

QByteArray fileBytes(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    return file.readAll();
}

// Times `frame` against `yardstick` in pairs and prints their ratio as `name`.
// Returns the frame's times.
std::vector<double> printPairedRatio(const std::string &name, int pairs,
                                     const std::function<double()> &frame,
                                     const std::function<double()> &yardstick) {
    const PairTimes times = alternatePair(pairs, frame, yardstick, WarmUpPairs);
    // Dividing within each pair lets a slow spell of the machine weigh on both sides. Frames of 8,
    // 10 and 12 ms against 4, 10 and 10 ms give ratios 2, 1 and 1.2, so the median is 1.2, while
    // the medians alone would give 1.
    const Spread ratio = spreadOf(pairRatios(times.a, times.b));
    printSpread(name, ratio);
    printNote("frame " + name + ": " + std::to_string(pairs) + " pairs, frame median " +
              fixed(median(times.a), 2) + " ms, yardstick median " + fixed(median(times.b), 2) +
              " ms; ratio quartiles " + fixed(ratio.lowerQuartile, 3) + " to " +
              fixed(ratio.upperQuartile, 3));
    return times.a;
}

} // namespace

void printFrameRatios(StretchImage *die, const FramePictures &pictures) {
    const QSize target = deviceSize(die);
    // Both files are read here, before any timing, so an unreadable photo ends the run before a
    // ratio is printed.
    BareDecoder decoder1mp(fileBytes(pictures.photo1mp), target);
    BareDecoder decoder12mp(fileBytes(pictures.photo12mp), target);
    const QString photo1mp = pictures.photo1mp, photo12mp = pictures.photo12mp;

    const auto frames1mp = printPairedRatio(
        "frame_vs_decoder_1mp", Pairs1mp, [&] { return firstFrameMs(die, photo1mp); },
        [&] { return bareDecodingMs(decoder1mp); });
    const auto frames12mp = printPairedRatio(
        "frame_vs_decoder_12mp", PairsDecoder12mp, [&] { return firstFrameMs(die, photo12mp); },
        [&] { return bareDecodingMs(decoder12mp); });
    printPairedRatio(
        "frame_vs_fullsize_12mp", PairsFullSize12mp, [&] { return firstFrameMs(die, photo12mp); },
        [&] { return qtFullSizeMs(photo12mp, target); });
    // Reuses the times returned above instead of timing more frames.
    printFigure("frame_ms_1mp", median(frames1mp));
    printFigure("frame_ms_12mp", median(frames12mp));
}
