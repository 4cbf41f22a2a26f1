/*
 * Computes the alert sample by sample and wraps the result as a WAV.
 */
#include "AlertSound.h"

#include "WavWriter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr int SampleRate = 22050;  // Hz
constexpr double DurationS = 0.18; // two short tones
constexpr double Amplitude = 0.35; // of full scale
} // namespace

QByteArray alertSoundWav() {
    const int count = int(SampleRate * DurationS);
    std::vector<std::int16_t> samples;
    samples.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        const double t = double(i) / SampleRate;
        const double freq = t < DurationS / 2 ? 880.0 : 660.0;
        // Rises over the first 5 ms and falls over the last 20 ms, as an abrupt start or end would
        // click. At t = 0.17 the factor is 0.01 / 0.02 = 0.5.
        const double fade = std::min({1.0, t / 0.005, (DurationS - t) / 0.02});
        const double v = Amplitude * fade * std::sin(2 * std::numbers::pi * freq * t);
        samples.push_back(std::int16_t(std::lround(v * 32767)));
    }
    return monoPcm16Wav(samples, SampleRate);
}
