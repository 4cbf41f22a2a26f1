#include "RecordingDecoder.h"

#include "Limits.h"
#include "LoudnessMeter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <numeric>
#include <sndfile.h>

namespace {
constexpr sf_count_t BlockFrames = 4096; // decoded at a time, then mixed
// A float recording may hold any value: beyond +60 dBFS it is held there, so
// that the sums and the loudness meter stay finite. Its gain brings it down.
constexpr float MaxSample = 1000.0F;

// libsndfile reads from the bytes in memory: the file has been read once, as
// a regular file within its size limit, and is never opened again by path.
struct MemoryFile {
    const QByteArray &bytes;
    sf_count_t at = 0;
};

MemoryFile &memory(void *user) {
    return *static_cast<MemoryFile *>(user);
}

sf_count_t memoryLength(void *user) {
    return memory(user).bytes.size();
}

sf_count_t memorySeek(sf_count_t offset, int whence, void *user) {
    MemoryFile &file = memory(user);
    const sf_count_t base = whence == SEEK_CUR   ? file.at
                            : whence == SEEK_END ? file.bytes.size()
                                                 : 0;
    file.at = std::clamp<sf_count_t>(base + offset, 0, file.bytes.size());
    return file.at;
}

sf_count_t memoryRead(void *to, sf_count_t count, void *user) {
    MemoryFile &file = memory(user);
    const sf_count_t size = std::clamp<sf_count_t>(file.bytes.size() - file.at, 0, count);
    std::memcpy(to, file.bytes.constData() + file.at, std::size_t(size));
    file.at += size;
    return size;
}

sf_count_t memoryWrite(const void *, sf_count_t, void *) {
    return 0;
}

sf_count_t memoryTell(void *user) {
    return memory(user).at;
}

struct FileCloser {
    void operator()(SNDFILE *file) const { sf_close(file); }
};

QString reason(const char *words) {
    return QStringLiteral("it cannot be decoded as a recording (%1)").arg(QString::fromUtf8(words));
}
} // namespace

DecodedRecording decodeRecording(const QByteArray &bytes, double maxSeconds, bool measure,
                                 const RecordingSink &sink) {
    SF_VIRTUAL_IO io{memoryLength, memorySeek, memoryRead, memoryWrite, memoryTell};
    MemoryFile source{bytes};
    SF_INFO info{};
    const std::unique_ptr<SNDFILE, FileCloser> file(sf_open_virtual(&io, SFM_READ, &info, &source));
    DecodedRecording decoded;
    if (!file) {
        decoded.failure = reason(sf_strerror(nullptr));
        return decoded;
    }
    if (info.channels < 1 || info.samplerate < MinRecordingRateHz ||
        info.samplerate > MaxRecordingRateHz) {
        decoded.failure = QStringLiteral("its sample rate, %1 Hz, is outside %2 to %3 Hz")
                              .arg(info.samplerate)
                              .arg(MinRecordingRateHz)
                              .arg(MaxRecordingRateHz);
        return decoded;
    }
    decoded.rateHz = info.samplerate;
    const auto keep = sf_count_t(std::floor(maxSeconds * info.samplerate));
    const auto channels = std::size_t(info.channels);
    std::vector<float> block(std::size_t(BlockFrames) * channels);
    bool decodedAny = false;
    std::unique_ptr<LoudnessMeter> meter;
    if (measure)
        meter = std::make_unique<LoudnessMeter>(info.channels, info.samplerate);
    for (sf_count_t kept = 0;;) {
        // One frame more than is kept, to know whether the recording goes on.
        const sf_count_t wanted = std::min(BlockFrames, keep + 1 - kept);
        const sf_count_t got = sf_readf_float(file.get(), block.data(), wanted);
        if (got <= 0)
            break;
        const sf_count_t used = std::min(got, keep - kept);
        // Held finite first, in a pass of its own that the compiler vectorises, then mixed.
        const auto values = block.begin() + std::ptrdiff_t(used) * std::ptrdiff_t(channels);
        std::transform(block.begin(), values, block.begin(), [](float sample) {
            return std::isfinite(sample) ? std::clamp(sample, -MaxSample, MaxSample) : 0.0F;
        });
        std::vector<float> mono(static_cast<std::size_t>(used));
        for (std::size_t frame = 0; frame < mono.size(); ++frame) {
            const float *first = block.data() + frame * channels;
            mono[frame] = std::accumulate(first, first + channels, 0.0F) / float(channels);
        }
        decodedAny = decodedAny || used > 0;
        if (used > 0)
            sink(info.samplerate, std::move(mono));
        if (meter)
            meter->add(block.data(), std::size_t(used));
        kept += used;
        if (used < got) {
            decoded.shortened = true;
            break;
        }
    }
    if (!decodedAny && sf_error(file.get()) != SF_ERR_NO_ERROR)
        decoded.failure = reason(sf_strerror(file.get()));
    if (meter)
        decoded.ownLufs = meter->result().lufs;
    return decoded;
}
