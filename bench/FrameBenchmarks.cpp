/*
 * Registers three frame timings with Google Benchmark; nothing is timed until the benchmarks are
 * later run. Every run empties the shared face decode cache, optionally paints the faces once to
 * fill it again, then times loading and painting one face in the same window.
 */
#include "FrameBenchmarks.h"

#include "DecodeCache.h"
#include "FacePath.h"
#include "PaintErrors.h"
#include "PlatformError.h"
#include "StretchImage.h"

#include <benchmark/benchmark.h>

namespace {

// One frame a sample (each repetition runs one iteration). A first frame finds
// nothing decoded before; a repeated one finds its face decoded by a frame
// before it.
enum class Seen { First, Repeated };

// `faces` must not be empty, since the index is taken modulo its size.
void frames(benchmark::State &state, StretchImage *die, const QStringList &faces, Seen seen) {
    faceDecodeCache().clear();
    qsizetype next = 0;
    // This pass runs before the state loop, so its decoding stays out of the measured time.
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
            // A skipped run carries no median, so asking the reporter for that name afterwards
            // throws.
            state.SkipWithError(error.message().toLocal8Bit().constData());
            break;
        }
    }
}

void sampled(benchmark::internal::Benchmark *benchmark) {
    // Wall time is used, so waiting for the disk counts too.
    benchmark->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(1)
        ->Repetitions(FrameSamples)
        ->ReportAggregatesOnly(true);
}

} // namespace

void registerFrameBenchmarks(StretchImage *die, const FramePictures &pictures) {
    QStringList sampleFaces;
    for (int face = 1; face <= FacesPerDie; ++face)
        sampleFaces.append(facePath(DieColour::Blue, face));
    using benchmark::RegisterBenchmark;

    const QStringList photo1mp{pictures.photo1mp}, photo12mp{pictures.photo12mp};
    // The arguments are copied into the registered benchmark, so the local lists may go, but `die`
    // must outlive the run.
    sampled(RegisterBenchmark("frame_sample", frames, die, sampleFaces, Seen::First));
    sampled(RegisterBenchmark("frame_1mp_repeat", frames, die, photo1mp, Seen::Repeated));
    sampled(RegisterBenchmark("frame_12mp_repeat", frames, die, photo12mp, Seen::Repeated));
}
