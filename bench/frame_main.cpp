// Prints the frame figures: one animation frame of a die without its wait, for
// a sample face and two photo-like faces decoded by a frame before (Google
// Benchmark's medians), then the first frame of a photo-like face timed in
// pairs with the bare decoder and with Qt's full-size loading, all measured in
// this one run.
//
// usage: kravix-bench-frame [benchmark flags] <photo_1mp.jpg> <photo_12mp.jpg>
// Run it in a folder that holds the sample faces (dice/).

#include "BenchApplication.h"
#include "BenchWindow.h"
#include "Figures.h"
#include "FrameBenchmarks.h"
#include "FrameRatios.h"
#include "MedianReporter.h"
#include "StretchImage.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <exception>

int main(int argc, char *argv[]) {
    benchmark::Initialize(&argc, argv);
    if (argc != 3) {
        std::fputs("usage: kravix-bench-frame [benchmark flags] <photo_1mp.jpg> "
                   "<photo_12mp.jpg>\n",
                   stderr);
        return 2;
    }
    const FramePictures pictures{QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2])};
    int qtArgc = 1;
    BenchApplication app(qtArgc, argv);
    BenchWindow window;

    MedianReporter reporter;
    try {
        StretchImage *die = window.form.findChild<StretchImage *>("BlueDie2");
        registerFrameBenchmarks(die, pictures);
        benchmark::RunSpecifiedBenchmarks(&reporter);
        printFigure("frame_ms_sample", reporter.medianMs("frame_sample"));
        printFigure("frame_ms_1mp_repeat", reporter.medianMs("frame_1mp_repeat"));
        printFigure("frame_ms_12mp_repeat", reporter.medianMs("frame_12mp_repeat"));
        printFrameRatios(die, pictures);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "kravix-bench-frame: %s\n", error.what());
        return 1;
    }
    benchmark::Shutdown();
    return 0;
}
