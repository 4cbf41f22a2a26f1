#include "FrameBenchmarks.h"

#include "BareDecoder.h"
#include "DecodeCache.h"
#include "FacePath.h"
#include "PaintErrors.h"
#include "PlatformError.h"
#include "StretchImage.h"

#include <QFile>
#include <QImage>
#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>
#include <stdexcept>

namespace {

QSize deviceSize(const QWidget *widget) {
    const qreal ratio = widget->devicePixelRatioF();
    return QSize(int(std::ceil(widget->width() * ratio)), int(std::ceil(widget->height() * ratio)));
}

// One frame a sample (each repetition runs one iteration). A first frame finds
// nothing decoded before; a repeated one finds its face decoded by a frame
// before it.
enum class Seen { First, Repeated };

void frames(benchmark::State &state, StretchImage *die, const QStringList &faces, Seen seen) {
    faceDecodeCache().clear();
    qsizetype next = 0;
    if (seen == Seen::Repeated) {
        try {
            for (const QString &face : faces) {
                die->loadFile(face);
                repaintNow(die);
            }
        } catch (const PlatformError &error) {
            state.SkipWithError(error.message().toLocal8Bit().constData());
            return;
        }
    }
    for (auto _ : state) {
        try {
            die->loadFile(faces[next++ % faces.size()]);
            repaintNow(die);
        } catch (const PlatformError &error) {
            state.SkipWithError(error.message().toLocal8Bit().constData());
            break;
        }
    }
}

void bareDecoding(benchmark::State &state, const std::shared_ptr<BareDecoder> &decoder) {
    for (auto _ : state)
        decoder->decode();
}

void qtFullSize(benchmark::State &state, const QString &path, QSize target) {
    for (auto _ : state) {
        const QImage full(path);
        if (full.isNull()) {
            state.SkipWithError("Qt cannot load the picture");
            break;
        }
        const QImage small = full.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        benchmark::DoNotOptimize(small.constBits());
    }
}

void sampled(benchmark::internal::Benchmark *benchmark) {
    benchmark->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(1)
        ->Repetitions(FrameSamples)
        ->ReportAggregatesOnly(true);
}

std::shared_ptr<BareDecoder> bareDecoder(const QString &path, QSize target) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    return std::make_shared<BareDecoder>(file.readAll(), target);
}

} // namespace

void registerFrameBenchmarks(StretchImage *die, const FramePictures &pictures) {
    QStringList sampleFaces;
    for (int face = 1; face <= FacesPerDie; ++face)
        sampleFaces.append(facePath(DieColour::Blue, face));
    const QSize target = deviceSize(die);
    using benchmark::RegisterBenchmark;

    const QStringList photo1mp{pictures.photo1mp}, photo12mp{pictures.photo12mp};
    sampled(RegisterBenchmark("frame_sample", frames, die, sampleFaces, Seen::First));
    sampled(RegisterBenchmark("frame_1mp", frames, die, photo1mp, Seen::First));
    sampled(RegisterBenchmark("frame_1mp_repeat", frames, die, photo1mp, Seen::Repeated));
    sampled(RegisterBenchmark("decoder_1mp", bareDecoding, bareDecoder(pictures.photo1mp, target)));
    sampled(RegisterBenchmark("frame_12mp", frames, die, photo12mp, Seen::First));
    sampled(RegisterBenchmark("frame_12mp_repeat", frames, die, photo12mp, Seen::Repeated));
    sampled(
        RegisterBenchmark("decoder_12mp", bareDecoding, bareDecoder(pictures.photo12mp, target)));
    sampled(RegisterBenchmark("qt_fullsize_12mp", qtFullSize, pictures.photo12mp, target));
}
