#pragma once

#include "Limits.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

inline constexpr double SilenceLufs = -60.0;    // quieter recordings are refused
inline constexpr double MaxGainDb = 12.0;       // the most a quiet sound is raised
inline constexpr double MaxTruePeakDbtp = -1.0; // the loudest a sound may peak

// What a recording becomes as a sound of the pack.
struct ImportedSound {
    QByteArray wav;         // 16-bit PCM WAV at the sample pack's rate and channels (SampleSound.h)
    double loudness = 0;    // its loudest momentary loudness as written, LUFS
    double gainDb = 0;      // the gain applied
    bool shortened = false; // longer than MaxImportedSoundSeconds: only its start was kept
};

struct SoundImportOptions {
    bool keepOwnLevel = false; // no loudness matching; the true peak is still kept
};

// Decodes any common recording (WAV of every kind, FLAC, Ogg Vorbis, Opus,
// MP3), converts it to the sample pack's rate and channels and matches its
// loudness to the sample pack's level (SampleSound.h: the art tool makes the
// sample sounds at that level, so it is their median). Throws PlatformError
// with a message that names the file and the reason, as in `Cannot use
// "hum.ogg" as a sound: it is silent (quieter than -60 LUFS).` (not a
// recording it can read, silent as it came or once mixed to the sample pack's
// rate, too large, not a regular file, no converter). A recording
// is read within the bounds of a sound file (Limits.h), and only its first
// MaxImportedSoundSeconds are kept.
//
// The decoders, resampler and loudness meter are in the converter module
// (SoundConversion.h), loaded on the first call and kept loaded, so that the
// program starts without them.
ImportedSound soundFromRecording(const QString &path, const SoundImportOptions &options = {});

// The same, with the module looked for in `moduleFolders`.
ImportedSound soundFromRecording(const QString &path, const SoundImportOptions &options,
                                 const QStringList &moduleFolders);
