#include "WavFile.h"

#include <QtEndian>
#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>

namespace {

constexpr qsizetype RiffHeaderBytes = 12; // "RIFF", length, "WAVE"
constexpr qsizetype ChunkHeaderBytes = 8; // four-letter id, length
constexpr int SmallestSampleBits = 4;     // ADPCM; SDL refuses anything smaller

bool hasId(const QByteArray &bytes, qsizetype at, const char *id) {
    return bytes.size() >= at + 4 && std::equal(id, id + 4, bytes.constData() + at);
}

// What the bounds need to know of the fmt and data chunks.
struct Layout {
    bool hasFormat = false;
    bool hasData = false;
    quint32 channels = 0;
    quint32 rateHz = 0;
    quint32 sampleBits = 0;
    qint64 dataBytes = 0;
};

// Walks the chunks as SDL does (each padded to an even length) and cuts every
// length that runs past the end of the file to the bytes there are.
Layout fitChunks(QByteArray &bytes) {
    Layout layout;
    qsizetype at = RiffHeaderBytes;
    while (at + ChunkHeaderBytes <= bytes.size()) {
        char *header = bytes.data() + at;
        const qint64 room = bytes.size() - at - ChunkHeaderBytes;
        qint64 length = qFromLittleEndian<quint32>(header + 4);
        if (length > room) {
            length = room;
            qToLittleEndian(quint32(length), header + 4);
        }
        const char *body = header + ChunkHeaderBytes;
        if (hasId(bytes, at, "fmt ") && !layout.hasFormat && length >= 16) {
            layout.hasFormat = true;
            layout.channels = qFromLittleEndian<quint16>(body + 2);
            layout.rateHz = qFromLittleEndian<quint32>(body + 4);
            layout.sampleBits = qFromLittleEndian<quint16>(body + 14);
        } else if (hasId(bytes, at, "data") && !layout.hasData) {
            layout.hasData = true;
            layout.dataBytes = length;
        }
        at += ChunkHeaderBytes + length + (length & 1);
    }
    return layout;
}

// Whether the sound stays inside MaxSoundSamples. A file SDL will refuse
// anyway (no format, no channels, no rate) passes: SDL says no.
bool withinBounds(const Layout &layout) {
    if (!layout.hasFormat || !layout.hasData || layout.channels == 0 || layout.rateHz == 0)
        return true;
    const qint64 bits = std::max<qint64>(layout.sampleBits, SmallestSampleBits);
    const qint64 frames = layout.dataBytes * 8 / (bits * layout.channels);
    const qint64 fileSamples = frames * layout.channels;
    const qint64 deviceFrames = frames * DeviceRateHz / layout.rateHz + 1;
    return fileSamples <= MaxSoundSamples && deviceFrames * DeviceChannels <= MaxSoundSamples;
}

} // namespace

QByteArray playableWav(QByteArray bytes) {
    if (!hasId(bytes, 0, "RIFF") || !hasId(bytes, 8, "WAVE"))
        return {};
    if (!withinBounds(fitChunks(bytes)))
        return {};
    return bytes;
}

Mix_Chunk *loadWavChunk(const QByteArray &bytes) {
    const QByteArray wav = playableWav(bytes);
    if (wav.isEmpty())
        return nullptr;
    SDL_RWops *source = SDL_RWFromConstMem(wav.constData(), int(wav.size()));
    return source ? Mix_LoadWAV_RW(source, 1) : nullptr;
}
