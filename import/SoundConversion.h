#pragma once

#include "SoundImport.h"

#include <QObject>

// A recording's bytes made into a sound of the pack, or the reason why not.
struct SoundConversion {
    ImportedSound sound;
    QString failure; // empty: converted; else the reason, as in "it is silent"
};

// Decodes the recording, keeps its first MaxImportedSoundSeconds, mixes it to
// the sample pack's channels (channels that would cancel each other turned to
// add, ChannelMix.h), resamples it to the sample pack's rate and sets its gain:
// to the sample pack's level (unless told to keep its own), at most MaxGainDb,
// and always low enough to keep the true peak at MaxTruePeakDbtp. A recording
// quieter than SilenceLufs as it came, in all its channels, is refused, and so
// is one whose mix at the sample pack's rate stays below it however raised.
SoundConversion convertRecording(const QByteArray &bytes, const SoundImportOptions &options);

// What the converter module offers (ConverterModule.cpp): convertRecording
// with libsndfile, libsoxr and libebur128. The program loads it on the first
// sound brought in, so that the audio libraries never load with the program.
// Nothing thrown crosses back: a failure comes back in `failure`.
class RecordingConverter {
public:
    virtual ~RecordingConverter() = default;
    virtual SoundConversion convert(const QByteArray &bytes, const SoundImportOptions &options) = 0;
};
#define RecordingConverter_iid "kravix-dice.RecordingConverter/1"
Q_DECLARE_INTERFACE(RecordingConverter, RecordingConverter_iid)
