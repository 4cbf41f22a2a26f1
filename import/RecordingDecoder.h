#pragma once

#include "ChannelMix.h"

#include <QByteArray>
#include <QString>
#include <cmath>
#include <functional>
#include <vector>

// What decoding a recording measures and how it mixes its channels.
struct DecodeOptions {
    double maxSeconds = 0; // what is kept of the start; the rest is not decoded
    // Whether the loudness of what is kept is measured in all its channels
    // (LoudnessMeter.h): never, always, or only when its mix, measured later,
    // cannot tell whether it is silent (mixBoundsOwnLoudness).
    enum class Own { Skip, Measure, UnlessTheMixBoundsIt } own = Own::Skip;
    // Each channel's polarity in the mix, +1 or -1; empty: every channel as it is.
    std::vector<float> polarity;
};

// What decoding the start of a recording gave, besides its samples.
struct DecodedRecording {
    int rateHz = 0;
    int channels = 0;
    bool shortened = false; // the recording went on past what was kept
    double ownLufs = NAN;   // the loudness of what was kept, in all its channels; NaN: not measured
    ChannelProducts products; // of each pair of channels over what was mixed
    QString failure;          // empty: decoded; else why not, as in "it is empty"
};

// Decodes any recording libsndfile reads (WAV of every kind, FLAC, Ogg Vorbis,
// Opus, MP3), from bytes already read, and keeps its first `maxSeconds`. Its
// rate and channels must lie within the bounds of Limits.h. Samples that are
// not numbers become silence.
//
// Its channels are mixed into one (MonoMixer) block by block, so that only a
// block is held, and each mixed block (full scale at 1.0) goes to `sink` with
// the recording's rate as soon as it is decoded, so that what is done with it
// can run beside the decoding. Without a sink nothing is mixed: the recording
// is only measured.
using RecordingSink = std::function<void(int rateHz, std::vector<float> &&block)>;
DecodedRecording decodeRecording(const QByteArray &bytes, const DecodeOptions &options,
                                 const RecordingSink &sink);
