// Attack sounds, synthesised from oscillators and filtered noise. Every sound is derived
// deterministically from its name, so rebuilding gives identical files.

#include "FileOutput.h"
#include "commands.h"
#include "samplepack.h"

#include "LoudnessMeter.h"
#include "SampleSound.h"
#include "SoundCue.h"
#include "SoundImport.h"
#include "WavWriter.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace artgen {
namespace {

constexpr int kRate = SampleSoundRateHz;
constexpr double kTwoPi = 2 * std::numbers::pi;

// Seeds the generator in synthesize, so renaming a sound changes its random details, and changing
// the hash changes every sound that draws on them.
std::uint32_t hashName(std::string_view name) {
    std::uint32_t h = 2166136261U; // FNV-1a
    for (char c : name) {
        // The cast stops a negative char from being sign-extended into the upper bits, so the hash
        // is the same whether char is signed or not.
        h ^= std::uint8_t(c);
        h *= 16777619U;
    }
    return h;
}

// A xorshift generator. Each draw advances the one state, so adding, removing or reordering draws
// in a recipe changes everything drawn after them.
class Rng {
public:
    // Zero is a state xorshift can't leave: every draw would be 0. Such a seed is replaced by 1.
    explicit Rng(std::uint32_t seed) : state(seed ? seed : 1) {}
    // Uniform in [0, 1).
    double unit() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // The top 24 bits over 2^24: the largest result is 16777215/16777216, just below 1.
        return (state >> 8) / double(1 << 24);
    }
    double noise() { return unit() * 2 - 1; }
    double range(double lo, double hi) { return lo + (hi - lo) * unit(); }

private:
    std::uint32_t state;
};

// RBJ biquad; coefficients may be changed while running for sweeps.
class Biquad {
public:
    void lowpass(double freq, double q) { set(freq, q, false); }
    void bandpass(double freq, double q) { set(freq, q, true); }
    // The history holds past inputs and outputs, not values that depend on the coefficients, so
    // retuning between two calls carries the sound on without a reset.
    double run(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }

private:
    void set(double freq, double q, bool band) {
        // Keeps the angle w between 0 and 0.9 pi, where its sine is positive. With a positive q,
        // alpha is then positive too and the filter stays stable, however far a sweep goes.
        freq = std::clamp(freq, 20.0, kRate * 0.45);
        const double w = kTwoPi * freq / kRate;
        const double alpha = std::sin(w) / (2 * q);
        const double cw = std::cos(w);
        const double a0 = 1 + alpha;
        if (band) {
            // This form has gain 1 at the centre frequency, so a higher q narrows the band without
            // raising its peak.
            b0 = alpha / a0;
            b1 = 0;
            b2 = -alpha / a0;
        } else {
            b0 = (1 - cw) / 2 / a0;
            b1 = (1 - cw) / a0;
            b2 = b0;
        }
        a1 = -2 * cw / a0;
        a2 = (1 - alpha) / a0;
    }
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};

// Exponential glide from a to b as t goes from 0 to 1.
double glide(double a, double b, double t) {
    // Equal times give equal ratios, as the ear hears pitch: glide(1900, 320, 0.5) is about 780,
    // not the arithmetic middle 1110. Both ends must be above zero.
    return a * std::pow(b / a, t);
}

// A mono buffer into which the recipes mix their layers. Sums may go beyond 1 here, since finish
// sets the level. Call finish once and last: it fades the samples in place, and a second call
// would fade them again.
class Track {
public:
    explicit Track(double seconds) : samples(std::size_t(seconds * kRate), 0.0) {}
    double seconds() const { return double(samples.size()) / kRate; }

    // Adds fn(t, local) for every sample from start for length seconds; local runs 0..1.
    template <typename Fn> void add(double start, double length, Fn fn) {
        // A negative start is moved to 0, and whatever would run past the end of the track is
        // dropped.
        const std::size_t first = std::size_t(std::max(0.0, start) * kRate);
        const std::size_t count = std::size_t(length * kRate);
        // fn is called once per sample, in order. The recipes rely on this, as their lambdas carry
        // phases, filter history and random draws from one sample to the next.
        for (std::size_t i = 0; i < count && first + i < samples.size(); ++i)
            samples[first + i] += fn(double(i) / kRate, double(i) / double(count));
    }

    // Short fades at both ends, then the gain that brings the sound to the sample pack's level,
    // by the measure that sounds brought in are matched with: every sample sound is as loud
    // as the next, and as loud as a player's own.
    std::vector<std::int16_t> finish(std::string_view name) {
        // Fades of 4 ms and 20 ms, without which a wave cut off away from zero would click. The
        // multiplication comes first because 4 / 1000 is 0 in integers.
        const std::size_t fadeIn = kRate * 4 / 1000, fadeOut = kRate * 20 / 1000;
        const std::size_t n = samples.size();
        for (std::size_t i = 0; i < fadeIn && i < n; ++i)
            samples[i] *= double(i) / fadeIn;
        // Counts back from the end, so the very last sample becomes zero.
        for (std::size_t i = 0; i < fadeOut && i < n; ++i)
            samples[n - 1 - i] *= double(i) / fadeOut;
        const std::vector<float> mono(samples.begin(), samples.end());
        const SoundLoudness own = measureLoudness(mono.data(), n, 1, kRate);
        const double gainDb = SampleSoundLufs - own.lufs;
        // Decibels add, so this is the peak after the gain. A sound that is too spiky is refused
        // rather than limited, which would change its loudness. The negated comparison also
        // catches NaN, for instance from an infinite gain added to an infinitely low peak.
        if (!(own.truePeakDbtp + gainDb <= MaxTruePeakDbtp))
            throw std::runtime_error("sound " + std::string(name) + " would peak at " +
                                     std::to_string(own.truePeakDbtp + gainDb) +
                                     " dBTP at the sample pack's level");
        // 20 dB is a factor of 10 in amplitude, so a gain of 6 dB roughly doubles the samples.
        const double gain = std::pow(10.0, gainDb / 20);
        std::vector<std::int16_t> pcm(n);
        // Clamping comes before the conversion, as larger values don't fit 16 bits. Full scale
        // maps to 32767 and -32767; -32768 is not used.
        for (std::size_t i = 0; i < n; ++i)
            pcm[i] = std::int16_t(std::lround(std::clamp(samples[i] * gain, -1.0, 1.0) * 32767));
        return pcm;
    }

private:
    std::vector<double> samples;
};

// The cherub recipe fills this by position. All fields are double, so reordering them would still
// compile and change that sound.
struct Voice {
    double seconds;
    double pitch;      // fundamental at the start, Hz
    double pitchEnd;   // fundamental at the end, Hz
    double rasp;       // depth of the rough amplitude flutter, 0..1
    double raspRate;   // Hz
    double breath;     // share of filtered noise, 0..1
    double formant;    // centre of the mouth resonance at the start, Hz
    double formantEnd; // ... and at the end
    double attack;     // seconds
    double vibrato;    // relative pitch wobble
};

// A creature's cry: a buzzing sawtooth voice and breathy noise shaped by a moving resonance,
// with a rough flutter that turns a tone into a growl.
void addVoice(Track &track, double start, const Voice &v, Rng &rng) {
    Biquad mouth, body, hiss, muffle;
    // Set once from the starting formant, while the other three filters move. A formant of 700
    // gives 2240 Hz; one of 1900 would give 6080 and is held at 6000.
    muffle.lowpass(std::min(v.formant * 3.2, 6000.0), 0.7);
    double phase = 0, drift = 0, flutterPhase = 0;
    std::size_t n = 0;
    const double wobble = rng.range(4.5, 7.5);
    track.add(start, v.seconds, [&](double t, double u) {
        // Retuning takes sines and cosines, so it is done every 32 samples. n starts at 0, which
        // tunes the filters before their first run.
        if (n++ % 32 == 0) {
            const double f = glide(v.formant, v.formantEnd, u);
            mouth.bandpass(f, 1.6);
            body.lowpass(f * 2.4, 0.8);
            hiss.bandpass(f * 1.7, 0.9);
        }
        // A random walk pulled back towards zero. It mostly stays within a few hundredths, so the
        // pitch wanders by a few percent, and the flutter rate, which takes it times 20, far more.
        drift = drift * 0.999 + rng.noise() * 0.0015;
        const double f0 =
            glide(v.pitch, v.pitchEnd, u) * (1 + v.vibrato * std::sin(kTwoPi * wobble * t) + drift);
        // Phase is summed in cycles because the frequency changes all the time; computing it as
        // frequency times t would make the wave jump.
        phase += f0 / kRate;
        phase -= std::floor(phase);
        const double saw = 2 * phase - 1;
        flutterPhase += v.raspRate * (1 + drift * 20) / kRate;
        // Swings between 1 - rasp and 1: a rasp of 0.75 lets the level drop to a quarter.
        const double flutter =
            1 - v.rasp * (0.5 + 0.5 * std::sin(kTwoPi * flutterPhase + 0.6 * rng.noise()));
        const double source = saw * (1 - v.breath) * flutter;
        const double voiced = mouth.run(source) * 2.2 + body.run(source) * 0.6;
        // The noise follows the flutter only by 40 percent, so some breath remains when the voice
        // dips.
        const double breathy = hiss.run(rng.noise()) * v.breath * 1.6 * (0.6 + 0.4 * flutter);
        // Rises over the attack, holds until 55 percent of the length, then falls to zero: at u =
        // 0.775, halfway down, 0.5 to the power 1.6 leaves about 0.33.
        const double env =
            std::min(1.0, t / v.attack) * (u < 0.55 ? 1.0 : std::pow(1 - (u - 0.55) / 0.45, 1.6));
        return muffle.run(voiced + breathy) * env;
    });
}

// A noise burst through a closing low-pass filter: gunshots, impacts and blasts.
void addBurst(Track &track, double start, double length, double decay, double bright, double dark,
              double gain, Rng &rng) {
    // decay is the time to fall to 37 percent, while length is where the burst is cut. A length of
    // several decays keeps the cut quiet: 0.09 s with a decay of 0.03 ends near 5 percent.
    Biquad filter;
    std::size_t n = 0;
    track.add(start, length, [&](double t, double u) {
        if (n++ % 16 == 0)
            filter.lowpass(glide(bright, dark, u), 0.9);
        return filter.run(rng.noise()) * gain * std::exp(-t / decay);
    });
}

// A sine that sweeps and dies away: thumps, booms and zaps.
void addSweep(Track &track, double start, double length, double from, double to, double decay,
              double gain) {
    // Counts cycles since the start. It isn't wrapped, as only a sine reads it.
    double phase = 0;
    track.add(start, length, [&](double t, double u) {
        phase += glide(from, to, u) / kRate;
        return std::sin(kTwoPi * phase) * gain * std::exp(-t / decay);
    });
}

// A bell: inharmonic partials, the higher ones fading faster.
void addBell(Track &track, double start, double freq, double decay, double gain) {
    constexpr double ratios[] = {1.0, 2.01, 2.76, 4.07, 5.43};
    constexpr double levels[] = {1.0, 0.55, 0.4, 0.22, 0.12};
    // Rings until the track ends, so a later bell gets a shorter length. The fifth partial fades
    // 4.2 times as fast as the first.
    track.add(start, track.seconds() - start, [&](double t, double) {
        double s = 0;
        for (int i = 0; i < 5; ++i)
            s += levels[i] * std::sin(kTwoPi * freq * ratios[i] * t) *
                 std::exp(-t * (1 + i * 0.8) / decay);
        // The 2 ms rise softens the strike of a bell that starts mid-track, where the fade in
        // finish doesn't reach.
        return s * gain * std::min(1.0, t / 0.002);
    });
}

// Middle values that creatureSound bends within fixed ranges.
struct Creature {
    std::string_view stem;
    double pitch, rasp, raspRate, breath, formant, seconds;
};

// The voice of every creature type; numbered variants bend pitch, length and contour.
constexpr Creature kCreatures[] = {
    {"zombie", 104, 0.55, 27, 0.35, 700, 0.62},   {"imp", 170, 0.6, 36, 0.55, 1250, 0.5},
    {"demon", 76, 0.75, 21, 0.3, 480, 0.55},      {"mancubus", 52, 0.5, 15, 0.25, 380, 0.78},
    {"hellknight", 66, 0.65, 19, 0.35, 560, 0.7}, {"archvile", 214, 0.3, 42, 0.65, 1650, 0.7},
    {"cyberdemon", 43, 0.7, 13, 0.3, 320, 0.8},   {"revenant", 265, 0.35, 46, 0.4, 1900, 0.6},
    {"cacodemon", 92, 0.55, 24, 0.3, 650, 0.62},  {"vagary", 128, 0.6, 31, 0.45, 920, 0.66},
    {"maggot", 152, 0.85, 38, 0.4, 1050, 0.55},
};

Track creatureSound(const Creature &c, Rng &rng) {
    // The longest voices can only get shorter: 0.8 varies from 0.72 to 0.8.
    const double seconds = std::clamp(c.seconds + rng.range(-0.08, 0.08), 0.35, 0.8);
    Voice v;
    v.seconds = seconds;
    // A zombie's 104 Hz starts anywhere from about 85 to 127. The end is drawn relative to that
    // start, so a cry may fall or rise.
    v.pitch = c.pitch * rng.range(0.82, 1.22);
    v.pitchEnd = v.pitch * rng.range(0.55, 1.45);
    // The upper limit matters for the maggot: 0.85 + 0.15 would let the flutter silence the voice
    // completely.
    v.rasp = std::clamp(c.rasp + rng.range(-0.15, 0.15), 0.1, 0.95);
    v.raspRate = c.raspRate * rng.range(0.8, 1.25);
    v.breath = std::clamp(c.breath + rng.range(-0.1, 0.1), 0.1, 0.8);
    v.formant = c.formant * rng.range(0.8, 1.25);
    v.formantEnd = v.formant * rng.range(0.6, 1.5);
    v.attack = rng.range(0.02, 0.12);
    v.vibrato = rng.range(0.005, 0.03);
    Track track(seconds);
    addVoice(track, 0, v, rng);
    return track;
}

Track synthesize(std::string_view name) {
    // A new generator for each name makes a sound independent of which others are built and in
    // what order. The whole name is hashed, so numbered variants of one creature differ.
    Rng rng(hashName(name));
    for (const Creature &c : kCreatures) {
        // Exactly one digit may follow the stem: "zombie1" matches, "zombie12" doesn't. The size
        // test comes first, so back() is not called on an empty name.
        const bool numbered = name.size() == c.stem.size() + 1 && std::isdigit(name.back());
        if (name == c.stem || (numbered && name.substr(0, c.stem.size()) == c.stem))
            return creatureSound(c, rng);
    }
    if (name == "spider") { // quick chittering clicks with a squeak
        Track t(0.45);
        // Gaps of 25 to 45 ms give about 9 to 16 clicks. The last starts before 0.4 s, leaving
        // room for its 30 ms.
        for (double at = 0; at < 0.4; at += rng.range(0.025, 0.045)) {
            addBurst(t, at, 0.02, 0.004, 5000, 2500, 1.0, rng);
            addSweep(t, at, 0.03, rng.range(1700, 2300), 1400, 0.01, 0.35);
        }
        return t;
    }
    if (name == "cherub") { // a wailing, childish screech
        Track t(0.6);
        Voice v{0.6, 520, 470, 0.2, 9, 0.2, 1500, 1900, 0.04, 0.06};
        addVoice(t, 0, v, rng);
        return t;
    }
    if (name == "punch") {
        Track t(0.3);
        addSweep(t, 0, 0.3, 110, 45, 0.07, 1.0);
        addBurst(t, 0, 0.05, 0.008, 3000, 600, 0.8, rng);
        return t;
    }
    if (name == "saw") { // an engine revving through a buzzing chain
        Track t(0.75);
        double phase = 0;
        Biquad tone;
        tone.lowpass(2200, 0.7);
        t.add(0, 0.75, [&](double time, double u) {
            // The engine climbs from 95 to 150 Hz at the middle and returns, with a 6 Hz waver on
            // top.
            const double f =
                95 + 55 * std::sin(std::numbers::pi * u) + 6 * std::sin(kTwoPi * 11 * time);
            phase += f / kRate;
            phase -= std::floor(phase);
            const double chain = 1 - 0.45 * (0.5 + 0.5 * std::sin(kTwoPi * 42 * time));
            return tone.run((2 * phase - 1) * chain + 0.25 * rng.noise()) *
                   std::min(1.0, time / 0.05);
        });
        return t;
    }
    if (name == "soulcube") { // a whoosh under an eerie, wavering chord
        Track t(0.8);
        Biquad band;
        std::size_t n = 0;
        t.add(0, 0.8, [&](double time, double u) {
            if (n++ % 16 == 0)
                band.bandpass(300 + 1900 * std::sin(std::numbers::pi * u), 2.5);
            const double chord = std::sin(kTwoPi * 330 * time + 0.8 * std::sin(kTwoPi * 5 * time)) +
                                 0.7 * std::sin(kTwoPi * 392 * time) +
                                 0.5 * std::sin(kTwoPi * 494 * time);
            // The half sine is zero at both ends, so whoosh and chord swell and fade together.
            return (band.run(rng.noise()) * 2.5 + chord * 0.25) * std::sin(std::numbers::pi * u);
        });
        return t;
    }
    if (name == "sentrybot") { // two beeps, then a short volley
        Track t(0.6);
        for (double at : {0.0, 0.1})
            t.add(at, 0.06, [](double time, double) {
                return std::sin(kTwoPi * 1250 * time) > 0 ? 0.35 : -0.35;
            });
        for (int i = 0; i < 4; ++i)
            addBurst(t, 0.22 + i * 0.085, 0.08, 0.022, 6000, 900, 1.0, rng);
        return t;
    }
    if (name == "pistol") {
        Track t(0.35);
        addBurst(t, 0, 0.35, 0.05, 7000, 700, 1.0, rng);
        addSweep(t, 0, 0.2, 180, 70, 0.04, 0.6);
        return t;
    }
    if (name == "shotgun") { // a heavy blast, then the pump
        Track t(0.7);
        addBurst(t, 0, 0.45, 0.12, 4000, 250, 1.0, rng);
        addSweep(t, 0, 0.4, 90, 40, 0.1, 0.9);
        // The two pump clicks come after the blast's 0.45 s are over, so they are heard on their
        // own.
        addBurst(t, 0.47, 0.04, 0.01, 4000, 2000, 0.3, rng);
        addBurst(t, 0.58, 0.04, 0.01, 5000, 2500, 0.35, rng);
        return t;
    }
    if (name == "machinegun") {
        Track t(0.6);
        for (int i = 0; i < 6; ++i)
            addBurst(t, i * 0.09, 0.09, 0.03, 5500, 600, i % 2 ? 0.85 : 1.0, rng);
        return t;
    }
    if (name == "minigun") { // spinning barrels under a rapid stream of shots
        Track t(0.8);
        double phase = 0;
        t.add(0, 0.8, [&](double, double u) {
            // The pitch reaches 95 Hz halfway through and holds there.
            phase += glide(40, 95, std::min(1.0, u * 2)) / kRate;
            phase -= std::floor(phase);
            return (2 * phase - 1) * 0.18;
        });
        // Shots start every 52 ms but last 60, so each tail runs 8 ms into the next. The last ends
        // at 0.764 s, inside the track.
        for (int i = 0; i < 13; ++i)
            addBurst(t, 0.08 + i * 0.052, 0.06, 0.016, 6000, 1000, 0.8, rng);
        return t;
    }
    if (name == "explosion") {
        Track t(0.8);
        addBurst(t, 0, 0.8, 0.22, 3200, 150, 1.0, rng);
        addSweep(t, 0, 0.8, 70, 30, 0.25, 1.0);
        return t;
    }
    if (name == "rocketlauncher") { // launch, a rushing flight, the blast far off
        Track t(1.0);
        addSweep(t, 0, 0.15, 140, 60, 0.04, 0.6);
        Biquad band;
        std::size_t n = 0;
        // The rush is silent once u * 1.2 reaches 1, at about 0.48 s, which leaves a short gap
        // before the blast at 0.55 s.
        t.add(0.02, 0.55, [&](double, double u) {
            if (n++ % 16 == 0)
                band.bandpass(glide(500, 2400, u), 1.8);
            return band.run(rng.noise()) * 3.0 *
                   std::sin(std::numbers::pi * std::min(1.0, u * 1.2));
        });
        addBurst(t, 0.55, 0.45, 0.14, 2500, 160, 1.0, rng);
        addSweep(t, 0.55, 0.45, 60, 30, 0.16, 0.9);
        return t;
    }
    if (name == "plasmagun") { // three bright zaps
        Track t(0.4);
        for (int i = 0; i < 3; ++i) {
            // A new phase for each zap makes all three start alike.
            double phase = 0;
            t.add(i * 0.11, 0.12, [&](double time, double u) {
                phase += glide(1900, 320, u) / kRate;
                return std::sin(kTwoPi * phase + 2.5 * std::sin(kTwoPi * 90 * time)) *
                       std::exp(-time / 0.05);
            });
        }
        return t;
    }
    if (name == "bfg1") { // charging: a rising, trembling hum
        Track t(1.0);
        double phase = 0;
        t.add(0, 1.0, [&](double time, double u) {
            // The phase must not be wrapped here: the overtone uses it times 2.01, and dropping
            // whole cycles would make that jump.
            phase += glide(140, 900, u) / kRate;
            const double tremolo =
                1 - 0.5 * u * (0.5 + 0.5 * std::sin(kTwoPi * (8 + 22 * u) * time));
            return (std::sin(kTwoPi * phase) + 0.3 * std::sin(kTwoPi * phase * 2.01) +
                    0.15 * u * rng.noise()) *
                   tremolo * std::min(1.0, u * 3);
        });
        return t;
    }
    if (name == "bfg2") { // the discharge: a falling roar
        Track t(0.8);
        double phase = 0;
        t.add(0, 0.8, [&](double time, double u) {
            phase += glide(900, 55, u) / kRate;
            return std::sin(kTwoPi * phase) * std::exp(-time / 0.35);
        });
        // The noise enters 50 ms after the tone, so the falling pitch is heard first.
        addBurst(t, 0.05, 0.75, 0.25, 3000, 120, 0.9, rng);
        return t;
    }
    if (name == "keen") { // a bright two-note chime
        Track t(0.7);
        addBell(t, 0, 880, 0.35, 0.6);
        // Mixed over the first note, which is still ringing; 1318.5 to 880 is a musical fifth.
        addBell(t, 0.14, 1318.5, 0.35, 0.5);
        return t;
    }
    // A new name in the sound tables needs a recipe above, or writeSounds stops here and the
    // program exits with status 1.
    throw std::runtime_error("no recipe for sound " + std::string(name));
}

} // namespace

// Sounds are built and written one at a time, so those already written remain if a later one
// throws.
int writeSounds(const QString &outDir) {
    const QDir dir(outDir);
    for (std::string_view name : packSounds()) {
        // Only the file name of the pack path is kept, so the sounds land directly in outDir.
        const QString file = dir.filePath(QFileInfo(soundPath(name)).fileName());
        writeBytes(file, monoPcm16Wav(synthesize(name).finish(name), kRate));
    }
    return 0;
}

} // namespace artgen
