#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <vector>

// What decoding the start of a recording gave, besides its samples.
struct DecodedRecording {
    int rateHz = 0;
    bool shortened = false; // the recording went on past what was kept
    double ownLufs = 0;     // the loudness of what was kept, in all its channels, when asked for
    QString failure;        // empty: decoded; else why not, as in "it cannot be decoded ..."
};

// Decodes any recording libsndfile reads (WAV of every kind, FLAC, Ogg Vorbis,
// Opus, MP3), from bytes already read, and keeps its first `maxSeconds`. Its
// rate must lie within the bounds of Limits.h. Every
// channel is mixed into one, block by block, so that only that much is held.
// Samples that are not numbers become silence. With `measure`, the loudness
// of what is kept is measured too, as it is, before its channels are mixed.
//
// Each mixed block (one channel, full scale at 1.0) goes to `sink` with the
// recording's rate as soon as it is decoded, so that what is done with it can
// run beside the decoding.
using RecordingSink = std::function<void(int rateHz, std::vector<float> &&block)>;
DecodedRecording decodeRecording(const QByteArray &bytes, double maxSeconds, bool measure,
                                 const RecordingSink &sink);
