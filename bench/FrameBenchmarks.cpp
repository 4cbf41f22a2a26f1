#include "FrameBenchmarks.h"

#include "BareDecoder.h"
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

void frames(benchmark::State &state, StretchImage *die, const QStringList &faces) {
    qsizetype next = 0;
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

    sampled(RegisterBenchmark("frame_sample", frames, die, sampleFaces));
    sampled(RegisterBenchmark("frame_1mp", frames, die, QStringList{pictures.photo1mp}));
    sampled(RegisterBenchmark("decoder_1mp", bareDecoding, bareDecoder(pictures.photo1mp, target)));
    sampled(RegisterBenchmark("frame_12mp", frames, die, QStringList{pictures.photo12mp}));
    sampled(
        RegisterBenchmark("decoder_12mp", bareDecoding, bareDecoder(pictures.photo12mp, target)));
    sampled(RegisterBenchmark("qt_fullsize_12mp", qtFullSize, pictures.photo12mp, target));
}
