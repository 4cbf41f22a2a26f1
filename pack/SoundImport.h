#pragma once

#include <QByteArray>
#include <QString>

inline constexpr qint64 MaxImportedSoundBytes = 64LL << 20; // larger recordings are refused
inline constexpr double MaxImportedSoundSeconds = 10.0;     // longer ones keep their start
inline constexpr double SilenceLufs = -60.0;                // quieter recordings are refused
inline constexpr double MaxGainDb = 12.0;                   // the most a quiet sound is raised
inline constexpr double MaxTruePeakDbtp = -1.0;             // the loudest a sound may peak

// What a recording becomes as a sound of the pack.
struct ImportedSound {
    QByteArray wav;         // 16-bit PCM WAV at the sample pack's rate and channel count
    double loudness = 0;    // its loudest momentary loudness as written, LUFS
    double gainDb = 0;      // the gain applied
    bool shortened = false; // longer than MaxImportedSoundSeconds: only its start was kept
};

struct SoundImportOptions {
    bool keepOwnLevel = false; // no loudness matching
};

// Decodes any common recording (WAV of every kind, FLAC, Ogg Vorbis, Opus,
// MP3), converts it to the sample pack's rate and channels and matches its
// loudness to the sample pack's. Throws PlatformError with a message that names
// the file and the reason (cannot be decoded, silent, too large, not a regular
// file).
ImportedSound soundFromRecording(const QString &path, const SoundImportOptions &options = {});
