#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

// Recordings the sound tests make and measure with the real libraries:
// libsndfile writes every format, libebur128 measures.

struct Recording {
    int rateHz = 0;
    int channels = 0;
    std::vector<float> samples; // interleaved, full scale at 1.0
    double seconds() const { return double(samples.size()) / channels / rateHz; }
};

// Two tones and a little noise under a swelling and fading envelope, peaking
// near `peak` (of full scale); the channels differ in phase.
Recording toneRecording(double seconds, int rateHz, int channels, double peak);
// A steady sine of `frequencyHz` and amplitude `peak`, one channel.
Recording sineRecording(double seconds, int rateHz, double frequencyHz, double peak);
// Even white noise of amplitude `peak`.
Recording noiseRecording(double seconds, int rateHz, double peak);
// Silence, every sample zero.
Recording silentRecording(double seconds, int rateHz);
// A decaying noise burst `seconds` long: a click.
Recording clickRecording(double seconds, int rateHz, double peak);
// Near silence with a single full-scale sample every 300 ms: quiet, yet peaking high.
Recording spikeRecording(double seconds, int rateHz);

// A recording whose channel c is the sum over k of gains[c][k] times the one
// channel of sources[k] (all of one rate and length).
Recording channelsFrom(const std::vector<Recording> &sources,
                       const std::vector<std::vector<double>> &gains);

// Writes `recording` with libsndfile in `format` (SF_FORMAT_WAV | SF_FORMAT_FLOAT, ...).
// Returns libsndfile's reason on failure, else an empty string.
QString writeRecording(const QString &path, int format, const Recording &recording);
// Reads any recording libsndfile reads, from a file or from bytes.
Recording readRecording(const QString &path);
Recording readRecording(const QByteArray &bytes);

struct Measured {
    double lufs;         // the loudest momentary loudness: 400 ms windows every 100 ms,
                         // or the whole recording as one window when it is shorter
    double truePeakDbtp; // over every channel
};
Measured measure(const Recording &recording);
// `recording` scaled so that measure() gives `lufs`.
Recording scaledTo(Recording recording, double lufs);

// The median of `values`.
double medianOf(std::vector<double> values);
