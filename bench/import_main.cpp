// Prints the figures for what a player brings in:
//   sound_import_vs_decode  bringing in a 10 s stereo FLAC (read, decoded, mixed,
//                           resampled, measured, written as WAV) divided by
//                           libsndfile decoding the same file alone; the two
//                           timed in turn, the median of the pairs' ratios.
//
// Usage: kravix-bench-import

#include "Figures.h"
#include "SoundImport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <sndfile.h>
#include <vector>

namespace {

constexpr int Pairs = 21;         // import and decode, timed in turn
constexpr int FlacRateHz = 44100; // a recording as a player's would be
constexpr double FlacSeconds = 10.0;

double elapsedMs(const QElapsedTimer &clock) {
    return double(clock.nsecsElapsed()) / 1e6;
}

// 10 s of stereo music-like sound: a chord that changes every half second and
// a little noise, written by libsndfile as 16-bit FLAC.
bool writeFlac(const QString &path) {
    SF_INFO info{};
    info.samplerate = FlacRateHz;
    info.channels = 2;
    info.format = SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
    SNDFILE *file = sf_open(path.toLocal8Bit().constData(), SFM_WRITE, &info);
    if (!file)
        return false;
    const auto frames = std::size_t(FlacSeconds * FlacRateHz);
    std::vector<float> samples(frames * 2);
    unsigned state = 1;
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = double(i) / FlacRateHz;
        const double root = 110.0 * std::pow(2.0, double(int(t * 2) % 7) / 12);
        state = state * 1664525U + 1013904223U;
        const double noise = double(state >> 8) / double(1U << 24) - 0.5;
        for (std::size_t c = 0; c < 2; ++c)
            samples[i * 2 + c] =
                float(0.2 * std::sin(2 * std::numbers::pi * root * t + double(c)) +
                      0.1 * std::sin(2 * std::numbers::pi * root * 1.5 * t) + 0.05 * noise);
    }
    const bool written =
        sf_writef_float(file, samples.data(), sf_count_t(frames)) == sf_count_t(frames);
    sf_close(file);
    return written;
}

// What libsndfile alone takes: open the file, decode every frame to floats.
double decodeAloneMs(const QString &path) {
    QElapsedTimer clock;
    clock.start();
    SF_INFO info{};
    SNDFILE *file = sf_open(path.toLocal8Bit().constData(), SFM_READ, &info);
    if (!file)
        return NAN;
    std::vector<float> samples(std::size_t(info.frames) * std::size_t(info.channels));
    sf_readf_float(file, samples.data(), info.frames);
    sf_close(file);
    return elapsedMs(clock);
}

double importMs(const QString &path, ImportedSound &sound) {
    QElapsedTimer clock;
    clock.start();
    sound = soundFromRecording(path);
    return elapsedMs(clock);
}

} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv); // the converter module is found beside the program
    QTemporaryDir dir;
    const QString flac = dir.filePath(QStringLiteral("recording.flac"));
    if (!dir.isValid() || !writeFlac(flac)) {
        std::fputs("cannot write the benchmark's FLAC\n", stderr);
        return 2;
    }
    try {
        ImportedSound sound;
        importMs(flac, sound); // loads the module once, as the first import of a session does
        decodeAloneMs(flac);
        std::vector<double> imports, decodes, ratios;
        for (int i = 0; i < Pairs; ++i) {
            imports.push_back(importMs(flac, sound));
            decodes.push_back(decodeAloneMs(flac));
            ratios.push_back(imports.back() / decodes.back());
        }
        printFigure("sound_import_vs_decode", median(ratios));
        printNote("10 s stereo FLAC brought in: median " + fixed(median(imports), 2) +
                  " ms, libsndfile's decode alone " + fixed(median(decodes), 2) + " ms");
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 2;
    }

    // The face import figure: a 12-megapixel photo brought in as a face against
    // QImageReader reading it at the face's size, goes here.
    return 0;
}
