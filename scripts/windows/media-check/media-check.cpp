// The Windows build's media libraries at work, in two runs of this one program:
//   media-check write DIR   (Linux, with Debian's own libraries) writes a tone as WAV,
//                           FLAC, Ogg Vorbis, Opus and MP3, a picture as WebP and TIFF,
//                           and a zip;
//   media-check read DIR    (Windows, under Wine, from the zip's folder) reads them all
//                           back with the cross-built libraries and Qt's plugins, and
//                           checks what comes out. It ends with status 1 on any failure.
#include <QCoreApplication>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

#include <ebur128.h>
#include <sndfile.h>
#include <soxr.h>
#include <zip.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// One second of 440 Hz at half of full scale, mono.
constexpr double toneHz = 440.0;
constexpr double amplitude = 0.5;
// A sine's RMS is its amplitude over the square root of 2, here about 0.354.
constexpr double toneRms = amplitude / 1.4142135623730951;

struct Sound {
    const char *file;
    int format;
    int rate;
    bool lossless;
};
// Both runs walk this table, so the reader expects just the names and rates the writer used. Opus
// has no 44.1 kHz mode, hence its 48000.
const Sound sounds[] = {
    {"tone.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, true},
    {"tone.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 44100, true},
    {"tone.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 44100, false},
    {"tone.opus", SF_FORMAT_OGG | SF_FORMAT_OPUS, 48000, false},
    {"tone.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 44100, false},
};
const char zipEntry[] = "faces/readme.txt";
const char zipText[] = "A pack file holds faces and sounds.\n";

// Raised by check() alone; main() turns it into the exit status.
int failures = 0;

// A failed check does not end the run: a caller that cannot go on, say with a null handle, must
// return or skip by itself.
void check(bool ok, const std::string &what) {
    std::printf("%s: %s\n", ok ? "ok" : "FAIL", what.c_str());
    failures += ok ? 0 : 1;
}

// The reading run calls this again to rebuild what the lossless files must hold, so a change here
// needs both runs repeated. The rate is also the sample count, which makes the tone one second
// long.
std::vector<short> tone(int rate) {
    std::vector<short> samples(rate);
    for (int i = 0; i < rate; ++i)
        samples[i] = short(std::lround(amplitude * 32767 * std::sin(2 * M_PI * toneHz * i / rate)));
    return samples;
}

// With no samples this is 0/0, a NaN, which near() turns down, so an empty decode fails its check.
double rms(const std::vector<float> &samples) {
    double sum = 0;
    for (float s : samples)
        sum += double(s) * s;
    return std::sqrt(sum / double(samples.size()));
}

// Sign changes per second: twice the tone's frequency, whatever the codec did to its phase.
double crossingsPerSecond(const std::vector<float> &samples, int rate) {
    int crossings = 0;
    // Zero counts as positive, so a wave passing through an exact zero is not counted twice.
    for (size_t i = 1; i < samples.size(); ++i)
        crossings += (samples[i - 1] < 0) != (samples[i] < 0);
    return crossings * double(rate) / double(samples.size());
}

// False when `value` is NaN, as every comparison with NaN is.
bool near(double value, double expected, double tolerance) {
    return std::fabs(value - expected) <= tolerance;
}

// Also the expected image of the reading run: columns 0 to 31 are red, 32 to 63 blue.
QImage picture() {
    QImage image(64, 32, QImage::Format_RGB32);
    image.fill(QColor(200, 30, 40));
    for (int y = 0; y < 32; ++y)
        for (int x = 32; x < 64; ++x)
            image.setPixel(x, y, qRgb(20, 60, 210));
    return image;
}

void write(const std::string &dir) {
    for (const Sound &sound : sounds) {
        SF_INFO info{};
        info.samplerate = sound.rate;
        info.channels = 1;
        info.format = sound.format;
        SNDFILE *file = sf_open((dir + "/" + sound.file).c_str(), SFM_WRITE, &info);
        // Without a handle to ask, sf_strerror(nullptr) gives the reason the last open failed.
        check(file != nullptr, std::string("write ") + sound.file +
                                   (file ? "" : std::string(": ") + sf_strerror(nullptr)));
        if (!file)
            continue;
        const std::vector<short> samples = tone(sound.rate);
        check(sf_writef_short(file, samples.data(), sf_count_t(samples.size())) ==
                  sf_count_t(samples.size()),
              std::string("all of ") + sound.file + " written");
        sf_close(file);
    }
    for (const char *format : {"webp", "tiff"}) {
        QImageWriter writer(QString::fromStdString(dir + "/picture." + format), format);
        writer.setQuality(100); // lossless WebP
        check(writer.write(picture()), std::string("write picture.") + format);
    }
    int error = 0;
    // Truncating drops the entries of an earlier run's archive; otherwise adding the same name
    // again would be refused.
    zip_t *archive = zip_open((dir + "/pack.zip").c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    // The last argument, 0, leaves the buffer with the caller: libzip neither copies nor frees it,
    // so it must live until zip_close(). zipText is static and does.
    zip_source_t *source =
        archive ? zip_source_buffer(archive, zipText, std::strlen(zipText), 0) : nullptr;
    // The archive is written only in zip_close(), so its result decides whether the file exists.
    // The chain stops at the first step that fails.
    check(source && zip_file_add(archive, zipEntry, source, ZIP_FL_ENC_UTF_8) >= 0 &&
              zip_close(archive) == 0,
          "write pack.zip");
}

void readSound(const std::string &dir, const Sound &sound) {
    const std::string name = sound.file;
    SF_INFO info{};
    SNDFILE *file = sf_open((dir + "/" + name).c_str(), SFM_READ, &info);
    check(file != nullptr,
          "libsndfile opens " + name + (file ? "" : std::string(": ") + sf_strerror(nullptr)));
    if (!file)
        return;
    check(info.samplerate == sound.rate && info.channels == 1,
          name + ": " + std::to_string(info.samplerate) + " Hz, " + std::to_string(info.channels) +
              " channel");
    if (sound.lossless) {
        // The 16 spare places let a file that is too long show itself: 44101 frames would give a
        // vector of another size than tone(), where an exact buffer would hide the extra one.
        std::vector<short> samples(size_t(sound.rate) + 16);
        const sf_count_t frames = sf_readf_short(file, samples.data(), sf_count_t(samples.size()));
        samples.resize(size_t(frames));
        check(samples == tone(sound.rate), name + ": the samples written, exactly");
    } else {
        // Room for two seconds, more than the longest length accepted below (46404 frames at 44.1
        // kHz), so an overlong decode is seen and not cut to fit.
        std::vector<float> samples(size_t(sound.rate) * 2);
        const sf_count_t frames = sf_readf_float(file, samples.data(), sf_count_t(samples.size()));
        samples.resize(size_t(frames));
        // The codecs' frames pad the end; a decoder that drifts or makes noise misses these.
        check(frames >= sound.rate && frames <= sound.rate + 2304,
              name + ": " + std::to_string(frames) + " frames");
        // Accepts about 0.318 to 0.389. Silent padding lowers the RMS only a little: 1000 extra
        // frames on 44100 take off about 1%.
        check(near(rms(samples), toneRms, 0.1 * toneRms),
              name + ": RMS " + std::to_string(rms(samples)));
        const double crossings = crossingsPerSecond(samples, sound.rate);
        // Accepts 853.6 to 906.4 around 880. Padding counts in the divisor: 1000 silent frames
        // would bring 880 down to about 860.
        check(near(crossings, 2 * toneHz, 0.03 * 2 * toneHz),
              name + ": " + std::to_string(crossings) + " crossings/s");
    }
    sf_close(file);
}

// The WAV's tone, resampled to 48 kHz and measured by libebur128.
void readTone(const std::string &dir) {
    SF_INFO info{};
    SNDFILE *file = sf_open((dir + "/tone.wav").c_str(), SFM_READ, &info);
    // No check is needed here: main() has already run readSound() on this file, which records the
    // failure to open.
    if (!file)
        return;
    std::vector<float> in(size_t(info.frames));
    sf_readf_float(file, in.data(), info.frames);
    sf_close(file);

    // Twice the input is ample for a ratio of 48000/44100; `written` then tells how much of it was
    // filled.
    std::vector<float> out(in.size() * 2);
    std::size_t written = 0;
    const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
    // The null format argument means soxr's default, interleaved 32-bit float, which both vectors
    // hold.
    const soxr_error_t error =
        soxr_oneshot(info.samplerate, 48000, 1, in.data(), in.size(), nullptr, out.data(),
                     out.size(), &written, nullptr, &quality, nullptr);
    out.resize(written);
    // One second in must be one second out: 44100 frames become 48000, give or take 0.1%.
    check(!error && near(double(out.size()), 48000, 48),
          "libsoxr: 44.1 to 48 kHz, " + std::to_string(out.size()) + " frames");
    check(near(crossingsPerSecond(out, 48000), 2 * toneHz, 4), "libsoxr: the tone keeps its pitch");

    ebur128_state *state = ebur128_init(1, 48000, EBUR128_MODE_I | EBUR128_MODE_TRUE_PEAK);
    double loudness = 0, peak = 0;
    const bool measured =
        state && ebur128_add_frames_float(state, out.data(), out.size()) == EBUR128_SUCCESS &&
        ebur128_loudness_global(state, &loudness) == EBUR128_SUCCESS &&
        ebur128_true_peak(state, 0, &peak) == EBUR128_SUCCESS;
    ebur128_destroy(&state);
    // A sine's mean square is A²/2: -0.691 + 10 log10(0.125) = -9.72 LUFS (the K filter's gain
    // at 440 Hz is a few thousandths of a dB); its true peak is its amplitude, -6.02 dBTP.
    check(measured && near(loudness, -9.72, 0.1),
          "libebur128: " + std::to_string(loudness) + " LUFS");
    // The library gives the peak as a linear value, so 0.5 becomes 20 log10(0.5) = -6.02 before
    // the comparison.
    check(measured && near(20 * std::log10(peak), -6.02, 0.2),
          "libebur128: true peak " + std::to_string(peak));
}

void readPictures(const std::string &dir) {
    // This asks only whether a plugin for the format is there; TIFF and WebP are also decoded
    // below.
    const QList<QByteArray> formats = QImageReader::supportedImageFormats();
    for (const char *format : {"bmp", "gif", "jpeg", "png", "tiff", "webp"})
        check(formats.contains(format), std::string("Qt reads ") + format);
    const QImage expected = picture();
    for (const char *format : {"webp", "tiff"}) {
        QImageReader reader(QString::fromStdString(dir + "/picture." + format));
        // QImage's == also compares the pixel format, and a plugin may choose another than RGB32.
        // A failed read stays a null image, which differs from the picture.
        const QImage image = reader.read().convertToFormat(QImage::Format_RGB32);
        check(image == expected,
              std::string("picture.") + format + ": " +
                  (image.isNull() ? reader.errorString().toStdString() : "the pixels written"));
    }
}

void readZip(const std::string &dir) {
    int error = 0;
    zip_t *archive = zip_open((dir + "/pack.zip").c_str(), ZIP_RDONLY, &error);
    zip_file_t *entry = archive ? zip_fopen(archive, zipEntry, 0) : nullptr;
    // Zeroed, and read one byte short of its size, so the text always ends in a NUL for strcmp().
    char text[128] = {};
    // A missing archive or entry gives -1, the same as a failed read, so the one check below
    // covers all three.
    const zip_int64_t size = entry ? zip_fread(entry, text, sizeof text - 1) : -1;
    if (entry)
        zip_fclose(entry);
    if (archive)
        zip_close(archive);
    check(size >= 0 && std::strcmp(text, zipText) == 0, "libzip: pack.zip holds what was written");
}

} // namespace

int main(int argc, char *argv[]) {
    // Qt needs the application object to find the program's own folder, where it looks for image
    // plugins.
    QCoreApplication app(argc, argv);
    // The count is tested first, so argv[1] is read only when it is there.
    if (argc != 3 || (std::strcmp(argv[1], "write") != 0 && std::strcmp(argv[1], "read") != 0)) {
        std::fprintf(stderr, "usage: media-check write|read DIR\n");
        return 2;
    }
    const std::string dir = argv[2];
    if (std::strcmp(argv[1], "write") == 0) {
        write(dir);
    } else {
        std::printf("libsndfile %s\n", sf_version_string());
        for (const Sound &sound : sounds)
            readSound(dir, sound);
        readTone(dir);
        readPictures(dir);
        readZip(dir);
    }
    std::fflush(stdout);
    // The count itself would not do as a status: systems that keep only the low 8 bits would
    // report 256 failures as 0.
    return failures == 0 ? 0 : 1;
}
