/*
 * Finds the loudest 400 ms of a sound and, if asked, its true peak, with libebur128. The
 * constructor opens the meter, add feeds it interleaved frames and takes a reading at each hop,
 * and result covers what the hops left over. State carries the counts from call to call, so blocks
 * may have any size but must come in order.
 */
#include "LoudnessMeter.h"

#include <algorithm>
#include <cmath>
#include <ebur128.h>
#include <new>

namespace {
constexpr std::size_t HopsPerSecond = 10; // a momentary window every 100 ms
constexpr std::size_t HopsPerWindow = 4;  // each 400 ms long
} // namespace

struct LoudnessMeter::State {
    ebur128_state *meter;
    std::size_t channels, rateHz, hop;
    bool truePeak;
    std::size_t fed = 0;      // frames added
    std::size_t sinceHop = 0; // frames added since the last momentary window
    double loudest = -HUGE_VAL;

    // Multiplied out to avoid rounding: at 11025 Hz, four hops of 1102 frames make 4408, and 44080
    // < 44100, so the first reading waits for the fifth hop.
    bool fullWindow() const { return fed * HopsPerSecond >= rateHz * HopsPerWindow; }
    void takeMomentary() {
        double momentary = -HUGE_VAL;
        if (ebur128_loudness_momentary(meter, &momentary) == EBUR128_SUCCESS)
            loudest = std::max(loudest, momentary);
    }
};

LoudnessMeter::LoudnessMeter(int channels, int rateHz, bool truePeak) {
    ebur128_state *meter =
        ebur128_init(unsigned(channels), unsigned(rateHz),
                     truePeak ? EBUR128_MODE_M | EBUR128_MODE_TRUE_PEAK : EBUR128_MODE_M);
    if (!meter)
        throw std::bad_alloc();
    const auto rate = std::size_t(rateHz);
    m_state.reset(new State{meter, std::size_t(channels), rate,
                            std::max<std::size_t>(1, rate / HopsPerSecond), truePeak});
}

LoudnessMeter::~LoudnessMeter() {
    ebur128_destroy(&m_state->meter);
}

void LoudnessMeter::add(const float *samples, std::size_t frames) {
    State &s = *m_state;
    while (frames > 0) {
        // Stops at the next hop, so that readings fall at the same frames however the sound is cut
        // into blocks.
        const std::size_t count = std::min(frames, s.hop - s.sinceHop);
        ebur128_add_frames_float(s.meter, samples, count);
        samples += count * s.channels;
        frames -= count;
        s.fed += count;
        s.sinceHop += count;
        if (s.sinceHop == s.hop) {
            s.sinceHop = 0;
            if (s.fullWindow())
                s.takeMomentary();
        }
    }
}

SoundLoudness LoudnessMeter::result() const {
    State &s = *m_state;
    double lufs = s.loudest;
    if (!s.fullWindow() && s.fed > 0) { // shorter than a window: all of it is one
        // The window in milliseconds: 4800 frames at 48000 Hz give 100; under one millisecond
        // counts as 1.
        ebur128_loudness_window(s.meter, std::max<std::size_t>(1, s.fed * 1000 / s.rateHz), &lufs);
    } else if (s.sinceHop > 0) { // the window that ends with the sound
        s.takeMomentary();
        // Keeps a second call from taking this window again; frames added later start a new hop.
        s.sinceHop = 0;
        lufs = s.loudest;
    }
    if (!s.truePeak)
        return {lufs, NAN};
    double peak = 0;
    for (std::size_t channel = 0; channel < s.channels; ++channel) {
        double channelPeak = 0;
        if (ebur128_true_peak(s.meter, unsigned(channel), &channelPeak) == EBUR128_SUCCESS)
            peak = std::max(peak, channelPeak);
    }
    // In decibels: a peak of 0.5 gives about -6.02, silence minus infinity.
    return {lufs, peak > 0 ? 20 * std::log10(peak) : -HUGE_VAL};
}

SoundLoudness measureLoudness(const float *samples, std::size_t frames, int channels, int rateHz) {
    LoudnessMeter meter(channels, rateHz);
    meter.add(samples, frames);
    return meter.result();
}
