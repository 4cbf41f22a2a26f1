#pragma once

#include <cstddef>
#include <memory>

// How loud a sound is, measured by libebur128.
struct SoundLoudness {
    double lufs;         // the loudest momentary loudness; -inf for digital silence
    double truePeakDbtp; // the highest true peak over every channel; -inf for silence
};

// Measures a sound fed to it in pieces of any size, `channels` interleaved
// samples a frame at `rateHz`: the loudest momentary loudness, from 400 ms
// windows every 100 ms (the last one ending where the sound ends), or the
// whole sound as one window when it is shorter than 400 ms. Integrated
// loudness is gated and means nothing for a short effect. Its channels are
// weighed as BS.1770 weighs them by libebur128's default map: by 1 the left,
// right and centre, by 1.41 the surrounds, the LFE and any channel past the
// sixth not at all (four channels are L, R, Ls, Rs; five L, R, C, Ls, Rs; six
// L, R, C, LFE, Ls, Rs). Without `truePeak`, only the loudness is measured (the
// true peak costs three times as much) and the true peak comes back as NaN.
class LoudnessMeter {
public:
    LoudnessMeter(int channels, int rateHz, bool truePeak = true); // throws std::bad_alloc
    ~LoudnessMeter();
    LoudnessMeter(const LoudnessMeter &) = delete;
    LoudnessMeter &operator=(const LoudnessMeter &) = delete;

    void add(const float *samples, std::size_t frames);
    SoundLoudness result() const; // of everything added so far

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// The same for a whole sound at once.
SoundLoudness measureLoudness(const float *samples, std::size_t frames, int channels, int rateHz);
