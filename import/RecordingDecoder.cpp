#include "RecordingDecoder.h"

#include "Limits.h"
#include "LoudnessMeter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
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

// Why libsndfile cannot read the recording, in the player's words: ours, then
// the library's own in brackets where they say more about the file, without
// their full stop. Its words about itself (its structures, pointers, pipes: the
// recording is read from memory) and its "Format not recognised" say nothing
// that ours do not.
QString unreadable(int error, const char *words) {
    const QString ours = QStringLiteral("it is not a recording this program can read");
    QString theirs = QString::fromUtf8(words).trimmed();
    for (const QLatin1String lead :
         {QLatin1String("Error : "), QLatin1String("Error: "), QLatin1String("Error. ")})
        if (theirs.startsWith(lead))
            theirs.remove(0, lead.size());
    while (theirs.endsWith(u'.'))
        theirs.chop(1);
    const bool aboutItself = theirs.contains(QLatin1String("internal"), Qt::CaseInsensitive) ||
                             theirs.contains(QLatin1String("struct")) ||
                             theirs.contains(QLatin1String("pointer")) ||
                             theirs.contains(QLatin1String("pipe"));
    if (error == SF_ERR_NO_ERROR || error == SF_ERR_UNRECOGNISED_FORMAT || error == SF_ERR_SYSTEM ||
        aboutItself || theirs.isEmpty())
        return ours;
    return QStringLiteral("%1 (%2)").arg(ours, theirs);
}
} // namespace

DecodedRecording decodeRecording(const QByteArray &bytes, const DecodeOptions &options,
                                 const RecordingSink &sink) {
    DecodedRecording decoded;
    if (bytes.isEmpty()) {
        decoded.failure = QStringLiteral("it is empty");
        return decoded;
    }
    SF_VIRTUAL_IO io{memoryLength, memorySeek, memoryRead, memoryWrite, memoryTell};
    MemoryFile source{bytes};
    SF_INFO info{};
    const std::unique_ptr<SNDFILE, FileCloser> file(sf_open_virtual(&io, SFM_READ, &info, &source));
    if (!file) {
        decoded.failure = unreadable(sf_error(nullptr), sf_strerror(nullptr));
        return decoded;
    }
    if (info.samplerate < MinRecordingRateHz || info.samplerate > MaxRecordingRateHz) {
        decoded.failure = QStringLiteral("its sample rate, %1 Hz, is outside %2 to %3 Hz")
                              .arg(info.samplerate)
                              .arg(MinRecordingRateHz)
                              .arg(MaxRecordingRateHz);
        return decoded;
    }
    if (info.channels < 1 || info.channels > MaxRecordingChannels) {
        decoded.failure = info.channels < 1 ? QStringLiteral("it has no channels")
                                            : QStringLiteral("it has %1 channels, more than %2")
                                                  .arg(info.channels)
                                                  .arg(MaxRecordingChannels);
        return decoded;
    }
    decoded.rateHz = info.samplerate;
    decoded.channels = info.channels;
    const auto keep = sf_count_t(std::floor(options.maxSeconds * info.samplerate));
    const auto channels = std::size_t(info.channels);
    std::vector<float> block(std::size_t(BlockFrames) * channels);
    bool decodedAny = false;
    const bool measure = options.own == DecodeOptions::Own::Measure ||
                         (options.own == DecodeOptions::Own::UnlessTheMixBoundsIt &&
                          !mixBoundsOwnLoudness(info.channels));
    std::unique_ptr<LoudnessMeter> meter;
    if (measure)
        meter = std::make_unique<LoudnessMeter>(info.channels, info.samplerate, false);
    std::vector<float> polarity = options.polarity;
    if (polarity.size() != channels)
        polarity.clear();
    MonoMixer mixer(info.channels, std::move(polarity));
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
        decodedAny = decodedAny || used > 0;
        if (sink && used > 0)
            sink(info.samplerate, mixer.mix(block.data(), std::size_t(used)));
        if (meter)
            meter->add(block.data(), std::size_t(used));
        kept += used;
        if (used < got) {
            decoded.shortened = true;
            break;
        }
    }
    if (!decodedAny && sf_error(file.get()) != SF_ERR_NO_ERROR)
        decoded.failure = unreadable(sf_error(file.get()), sf_strerror(file.get()));
    if (meter)
        decoded.ownLufs = meter->result().lufs;
    decoded.products = mixer.products();
    return decoded;
}
