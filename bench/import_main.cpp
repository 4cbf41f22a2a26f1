// Prints the figures for what a player brings in, each the median of the
// ratios of pairs whose two sides are timed in turn, with its spread:
//   face_import_vs_reader   bringing in a 12-megapixel photo as a face (read,
//                           decoded at a small size, cropped, scaled, written as
//                           JPEG) divided by QImageReader reading the same photo
//                           at the face's size with setScaledSize;
//   sound_import_vs_decode  bringing in a 10 s stereo FLAC (read, decoded, mixed,
//                           resampled, measured, written as WAV) divided by
//                           libsndfile decoding the same file alone.
//
// Usage: kravix-bench-import PHOTO

#include "Alternation.h"
#include "FaceImport.h"
#include "Figures.h"
#include "SoundImport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImageReader>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <sndfile.h>
#include <vector>

namespace {

constexpr int SoundPairs = 21;    // sound import and decode, timed in turn
constexpr int FacePairs = 21;     // face import and scaled read, timed in turn
constexpr int WarmUpPairs = 2;    // run first and not kept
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

double soundImportMs(const QString &path) {
    QElapsedTimer clock;
    clock.start();
    const ImportedSound sound = soundFromRecording(path);
    return sound.wav.isEmpty() ? NAN : elapsedMs(clock);
}

// What Qt alone takes: read the photo straight at the size whose short side is
// the face's, as the face import decodes it.
double scaledReadMs(const QString &path) {
    QElapsedTimer clock;
    clock.start();
    QImageReader reader(path);
    const QSize size = reader.size();
    const int shortSide = std::min(size.width(), size.height());
    reader.setScaledSize(size * double(ImportedFaceSize) / shortSide);
    const QImage image = reader.read();
    return image.isNull() ? NAN : elapsedMs(clock);
}

double faceImportMs(const QString &path) {
    QElapsedTimer clock;
    clock.start();
    const QByteArray face = faceFromPicture(path);
    return face.isEmpty() ? NAN : elapsedMs(clock);
}

void printPairs(const std::string &name, const PairTimes &times, const std::string &what) {
    printSpread(name, spreadOf(pairRatios(times.a, times.b)));
    printNote(what + ": median " + fixed(median(times.a), 2) + " ms against " +
              fixed(median(times.b), 2) + " ms");
}

} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv); // the converter module is found beside the program
    if (argc != 2) {
        std::fputs("usage: kravix-bench-import PHOTO\n", stderr);
        return 2;
    }
    const QString photo = QString::fromLocal8Bit(argv[1]);
    QTemporaryDir dir;
    const QString flac = dir.filePath(QStringLiteral("recording.flac"));
    if (!dir.isValid() || !writeFlac(flac)) {
        std::fputs("cannot write the benchmark's FLAC\n", stderr);
        return 2;
    }
    try {
        // The first import of a session loads the converter module: not timed.
        soundFromRecording(flac);
        printPairs("face_import_vs_reader",
                   alternatePair(
                       FacePairs, [&] { return faceImportMs(photo); },
                       [&] { return scaledReadMs(photo); }, WarmUpPairs),
                   "12-megapixel photo brought in as a face, against QImageReader at face size");
        printPairs("sound_import_vs_decode",
                   alternatePair(
                       SoundPairs, [&] { return soundImportMs(flac); },
                       [&] { return decodeAloneMs(flac); }, WarmUpPairs),
                   "10 s stereo FLAC brought in, against libsndfile's decode alone");
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 2;
    }
    return 0;
}
