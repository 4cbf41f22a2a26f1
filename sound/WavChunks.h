#pragma once

#include "Limits.h"

#include <QByteArray>
#include <QtEndian>

#include <algorithm>

// The walk over a WAV file's chunks that finds what to check the bounds every
// sound keeps (Limits.h) against. The player's output and the check of a
// pack's sounds both use it.

inline constexpr int DeviceRateHz = 44100; // every sound is converted to the device's format
inline constexpr int DeviceChannels = 2;

// Where the first "fmt " chunk (with at least its 16 bytes) and the first
// "data" chunk of a WAV file lie.
struct WavChunks {
    qsizetype format = -1;   // offset of the format chunk's body; -1: none
    qint64 formatLength = 0; // its length
    qint64 dataBytes = -1;   // the data chunk's length; -1: none
};

// What a format chunk says.
struct WavFormat {
    int tag = 0; // 1 PCM, 3 floating point; an extensible format's sub-format
    qint64 channels = 0;
    qint64 rateHz = 0;
    qint64 blockAlign = 0; // bytes a frame
    qint64 bits = 0;       // a sample
};

// "RIFF", a length, "WAVE".
inline bool isRiffWave(const QByteArray &bytes) {
    return bytes.size() >= 12 && bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WAVE";
}

namespace wavchunks {
// Walks the chunks after the RIFF header as SDL does: each padded to an even
// length, a length past the end of the file cut to the bytes there are. Where
// `writable` is given (the same bytes), each cut length is written back.
inline WavChunks walk(const QByteArray &bytes, char *writable) {
    WavChunks chunks;
    for (qsizetype at = 12; at + 8 <= bytes.size();) {
        const char *header = bytes.constData() + at; // four-letter id, length
        const qint64 length =
            std::min<qint64>(qFromLittleEndian<quint32>(header + 4), bytes.size() - at - 8);
        if (writable)
            qToLittleEndian(quint32(length), writable + at + 4);
        if (chunks.format < 0 && std::equal(header, header + 4, "fmt ") && length >= 16) {
            chunks.format = at + 8;
            chunks.formatLength = length;
        } else if (chunks.dataBytes < 0 && std::equal(header, header + 4, "data")) {
            chunks.dataBytes = length;
        }
        at += 8 + length + (length & 1);
    }
    return chunks;
}
} // namespace wavchunks

// The chunks of `bytes`, read only.
inline WavChunks findWavChunks(const QByteArray &bytes) {
    return wavchunks::walk(bytes, nullptr);
}
// The same, with every chunk length cut to the bytes the file holds: SDL's WAV
// reader allocates what a chunk header claims before reading what is there.
inline WavChunks cutWavChunks(QByteArray &bytes) {
    char *writable = bytes.data();
    return wavchunks::walk(bytes, writable);
}

// The format chunk that `chunks` found in `bytes`.
inline WavFormat wavFormat(const QByteArray &bytes, const WavChunks &chunks) {
    const char *format = bytes.constData() + chunks.format;
    WavFormat result;
    result.tag = qFromLittleEndian<quint16>(format);
    if (result.tag == 0xFFFE && chunks.formatLength >= 40) // extensible: the sub-format's tag
        result.tag = qFromLittleEndian<quint16>(format + 24);
    result.channels = qFromLittleEndian<quint16>(format + 2);
    result.rateHz = qFromLittleEndian<quint32>(format + 4);
    result.blockAlign = qFromLittleEndian<quint16>(format + 12);
    result.bits = qFromLittleEndian<quint16>(format + 14);
    return result;
}

// Whether `frames` frames of `channels` at `rateHz` stay within MaxSoundSamples,
// as they are and once converted to the device's format.
inline bool withinSoundSamples(qint64 frames, qint64 channels, qint64 rateHz) {
    const qint64 deviceFrames = frames * DeviceRateHz / rateHz + 1;
    return frames * channels <= MaxSoundSamples && deviceFrames * DeviceChannels <= MaxSoundSamples;
}
