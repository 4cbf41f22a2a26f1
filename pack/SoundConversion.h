#pragma once

#include "SoundImport.h"

// A recording's bytes made into a sound of the pack, or the reason why not.
struct SoundConversion {
    ImportedSound sound;
    QString failure; // empty: converted; else the reason, as in "it is silent"
};

// Decodes the recording, keeps its first MaxImportedSoundSeconds, mixes it to
// the sample pack's channels, resamples it to the sample pack's rate and sets
// its gain: to the sample pack's level (unless told to keep its own), at most
// MaxGainDb, and always low enough to keep the true peak at MaxTruePeakDbtp.
SoundConversion convertRecording(const QByteArray &bytes, const SoundImportOptions &options);

// The converter module's entry point (SoundImportModule.cpp): the program
// loads the module on the first sound brought in and calls this by name, so
// that the audio libraries never load with the program.
inline constexpr char SoundConverterEntry[] = "kravix_dice_convert_recording";
using SoundConverterFunction = void (*)(const QByteArray &bytes, const SoundImportOptions &options,
                                        SoundConversion &result);
