/*
 * Generates artificial recordings, stores and loads them with libsndfile, and measures their
 * loudness and true peak with libebur128. Samples are interleaved floats: channel c of frame i is
 * at i * channels + c, and sizes are divided by the channel count wherever frames are meant. The
 * generators fill a silent recording from make, and both readers end in readOpen, which closes the
 * file. scaledTo relies on measure to bring a recording to a wanted loudness.
 */
#include "Recordings.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ebur128.h>
#include <numbers>
#include <sndfile.h>

namespace {
constexpr double TwoPi = 2 * std::numbers::pi;

// A small deterministic generator: every run writes the same files.
class Noise {
public:
    double next() {
        // A linear congruential step; the unsigned overflow wraps modulo 2^64 and is part of the
        // method.
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        // Takes the upper 53 bits, as many as a double holds exactly, to a value from 0 up to but
        // not including 1, then stretches it to -1 up to 1.
        return double(m_state >> 11) / double(1ULL << 53) * 2 - 1;
    }

private:
    // The seed is fixed and each generator function starts a new Noise, so two noise recordings of
    // equal length, rate and peak are identical, not independent.
    unsigned long long m_state = 12345;
};

Recording make(double seconds, int rateHz, int channels) {
    Recording r{rateHz, channels, {}};
    // Rounds to whole frames before multiplying by the channels, so no frame is left incomplete:
    // 0.1 s of stereo at 44100 Hz is 4410 frames, 8820 samples. The new samples are zero.
    r.samples.resize(std::size_t(std::lround(seconds * rateHz)) * std::size_t(channels));
    return r;
}

// What libsndfile sees as a file: borrowed bytes, which must outlive it, and a read position kept
// between 0 and their size.
struct Memory {
    const QByteArray &bytes;
    sf_count_t at = 0;
};
Memory &memory(void *user) {
    return *static_cast<Memory *>(user);
}
} // namespace

Recording toneRecording(double seconds, int rateHz, int channels, double peak) {
    Recording r = make(seconds, rateHz, channels);
    Noise noise;
    const std::size_t frames = r.samples.size() / std::size_t(channels);
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = double(i) / rateHz;
        // Fades in over 50 ms and out over 100 ms, so the tone has no click at its ends: at t =
        // 0.025 the factor is 0.5.
        const double envelope = std::min({1.0, t / 0.05, (seconds - t) / 0.1});
        for (int c = 0; c < channels; ++c) {
            // The weights 0.55, 0.35 and 0.1 add up to 1, so no sample exceeds `peak`. The channel
            // number shifts the phases, and the noise is drawn per channel, so channels are not
            // copies of one another.
            const double v = 0.55 * std::sin(TwoPi * 220 * t + c) +
                             0.35 * std::sin(TwoPi * 1100 * t + 2 * c) + 0.1 * noise.next();
            r.samples[i * std::size_t(channels) + std::size_t(c)] = float(peak * envelope * v);
        }
    }
    return r;
}

Recording sineRecording(double seconds, int rateHz, double frequencyHz, double peak) {
    Recording r = make(seconds, rateHz, 1);
    for (std::size_t i = 0; i < r.samples.size(); ++i)
        r.samples[i] = float(peak * std::sin(TwoPi * frequencyHz * double(i) / rateHz));
    return r;
}

Recording noiseRecording(double seconds, int rateHz, double peak) {
    Recording r = make(seconds, rateHz, 1);
    Noise noise;
    for (float &s : r.samples)
        s = float(peak * noise.next());
    return r;
}

Recording silentRecording(double seconds, int rateHz) {
    return make(seconds, rateHz, 1);
}

Recording clickRecording(double seconds, int rateHz, double peak) {
    Recording r = make(seconds, rateHz, 1);
    Noise noise;
    // The noise dies away with a time constant of 15 ms: about 37 % is left after 15 ms and 1 %
    // after 69 ms.
    for (std::size_t i = 0; i < r.samples.size(); ++i)
        r.samples[i] = float(peak * noise.next() * std::exp(-double(i) / rateHz / 0.015));
    return r;
}

Recording spikeRecording(double seconds, int rateHz) {
    Recording r = make(seconds, rateHz, 1);
    // Single full-scale samples 0.3 s apart, the first after half that time: at 48000 Hz, samples
    // 7200, 21600 and so on. A recording under 0.15 s gets none. The rate must be at least 4, or
    // the step would be 0 and the loop would not advance.
    const auto every = std::size_t(rateHz * 0.3);
    for (std::size_t i = every / 2; i < r.samples.size(); i += every)
        r.samples[i] = 1.0F;
    return r;
}

// Mixes mono sources: gains[c][k] is the share of source k in channel c, so {{1, 0}, {0.5, 0.5}}
// gives the first source on the left and an even mix on the right. There must be at least one
// source, and none may be shorter than the first, which sets length and rate. Sums are not limited
// to 1.
Recording channelsFrom(const std::vector<Recording> &sources,
                       const std::vector<std::vector<double>> &gains) {
    const auto channels = gains.size();
    const std::size_t frames = sources.front().samples.size();
    Recording r{sources.front().rateHz, int(channels), std::vector<float>(frames * channels)};
    for (std::size_t c = 0; c < channels; ++c)
        for (std::size_t k = 0; k < sources.size(); ++k)
            for (std::size_t i = 0; i < frames; ++i)
                r.samples[i * channels + c] += float(gains[c][k] * sources[k].samples[i]);
    return r;
}

// Returns an empty string on success, else libsndfile's message.
QString writeRecording(const QString &path, int format, const Recording &recording) {
    SF_INFO info{};
    info.samplerate = recording.rateHz;
    info.channels = recording.channels;
    info.format = format;
    SNDFILE *file = sf_open(path.toLocal8Bit().constData(), SFM_WRITE, &info);
    // Without a handle, the reason is found under the null file.
    if (!file)
        return QString::fromUtf8(sf_strerror(nullptr));
    const auto frames = sf_count_t(recording.samples.size()) / recording.channels;
    const sf_count_t written = sf_writef_float(file, recording.samples.data(), frames);
    // The message must be fetched before the close, which ends the handle.
    const QString failure = written == frames ? QString() : QString::fromUtf8(sf_strerror(file));
    sf_close(file);
    return failure;
}

static Recording readOpen(SNDFILE *file, const SF_INFO &info) {
    Recording r{info.samplerate, info.channels, {}};
    // A file that did not open gives a recording without samples; callers get no other sign of
    // failure.
    if (!file)
        return r;
    std::vector<float> block(4096 * std::size_t(info.channels));
    sf_count_t got = 0;
    // Counts are in frames, and the last block may be part full, so only got * channels floats are
    // appended.
    while ((got = sf_readf_float(file, block.data(), 4096)) > 0)
        r.samples.insert(r.samples.end(), block.begin(), block.begin() + got * info.channels);
    sf_close(file);
    return r;
}

Recording readRecording(const QString &path) {
    SF_INFO info{};
    SNDFILE *file = sf_open(path.toLocal8Bit().constData(), SFM_READ, &info);
    return readOpen(file, info);
}

Recording readRecording(const QByteArray &bytes) {
    SF_VIRTUAL_IO io{};
    // The callbacks are plain function pointers and cannot capture, so the bytes and position
    // reach them through `user`.
    io.get_filelen = [](void *user) -> sf_count_t { return memory(user).bytes.size(); };
    io.seek = [](sf_count_t offset, int whence, void *user) -> sf_count_t {
        Memory &m = memory(user);
        const sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? m.at : m.bytes.size();
        // Keeping the position within the bytes means the read below cannot get a negative count.
        // At the end it returns 0.
        m.at = std::clamp<sf_count_t>(base + offset, 0, m.bytes.size());
        return m.at;
    };
    io.read = [](void *to, sf_count_t count, void *user) -> sf_count_t {
        Memory &m = memory(user);
        const sf_count_t n = std::min<sf_count_t>(count, m.bytes.size() - m.at);
        std::memcpy(to, m.bytes.constData() + m.at, std::size_t(n));
        m.at += n;
        return n;
    };
    io.write = [](const void *, sf_count_t, void *) -> sf_count_t { return 0; };
    io.tell = [](void *user) -> sf_count_t { return memory(user).at; };
    // Must live until readOpen has closed the file, which happens before this function returns.
    Memory source{bytes};
    SF_INFO info{};
    SNDFILE *file = sf_open_virtual(&io, SFM_READ, &info, &source);
    return readOpen(file, info);
}

Measured measure(const Recording &r) {
    ebur128_state *state = ebur128_init(unsigned(r.channels), unsigned(r.rateHz),
                                        EBUR128_MODE_M | EBUR128_MODE_TRUE_PEAK);
    const std::size_t frames = r.samples.size() / std::size_t(r.channels);
    const std::size_t hop = std::size_t(r.rateHz) / 10; // 100 ms
    double lufs = -HUGE_VAL;
    // Momentary loudness needs a full 400 ms window. A shorter recording is measured over its own
    // length instead: 4800 frames at 48000 Hz make a window of 100 ms.
    if (frames < std::size_t(r.rateHz) * 4 / 10) { // shorter than 400 ms: one window
        ebur128_add_frames_float(state, r.samples.data(), frames);
        ebur128_loudness_window(state, std::max<unsigned long>(1, frames * 1000 / r.rateHz), &lufs);
    } else {
        for (std::size_t at = 0; at < frames; at += hop) {
            const std::size_t n = std::min(hop, frames - at);
            ebur128_add_frames_float(state, r.samples.data() + at * std::size_t(r.channels), n);
            double momentary = -HUGE_VAL;
            // Windows are counted once 400 ms have been fed, at 48000 Hz from the fourth hop on.
            // The loudest one is the result.
            if (at + n >= std::size_t(r.rateHz) * 4 / 10 &&
                ebur128_loudness_momentary(state, &momentary) == EBUR128_SUCCESS)
                lufs = std::max(lufs, momentary);
        }
    }
    double peak = 0;
    for (int c = 0; c < r.channels; ++c) {
        double channelPeak = 0;
        ebur128_true_peak(state, unsigned(c), &channelPeak);
        peak = std::max(peak, channelPeak);
    }
    ebur128_destroy(&state);
    // The peak turns from a factor into decibels: 0.5 gives about -6. Silence gives minus
    // infinity.
    return {lufs, 20 * std::log10(peak)};
}

Recording scaledTo(Recording recording, double lufs) {
    // A difference of 6 dB is a factor of about 2. Silence has no finite loudness, so it cannot be
    // scaled this way. The result may go beyond full scale, as nothing is clipped.
    const auto gain = float(std::pow(10.0, (lufs - measure(recording).lufs) / 20));
    for (float &s : recording.samples)
        s *= gain;
    return recording;
}

double medianOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    // {4, 1, 3, 2} gives 2.5, the mean of the middle two; an empty list gives 0.
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}
