#include "SoundConversion.h"

#include "Limits.h"
#include "LoudnessThread.h"
#include "RecordingDecoder.h"
#include "SampleSound.h"
#include "StreamResampler.h"
#include "WavWriter.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {
// Rounding to 16 bits moves the true peak by a few thousandths of a dB at most.
constexpr double PeakMarginDb = 0.01;
// A recording and its mix are measured at different rates, each with
// libebur128's K-weighting for its own: the mix's bound on the recording's
// loudness is trusted only this far above the silence line.
constexpr double BoundMarginDb = 1.0;

static_assert(SampleSoundChannels == 1, "recordings are mixed to one channel as they are decoded");

std::vector<std::int16_t> toPcm16(const std::vector<float> &samples, double gainDb) {
    const double gain = std::pow(10.0, gainDb / 20) * 32767;
    std::vector<std::int16_t> pcm(samples.size());
    std::ranges::transform(samples, pcm.begin(), [gain](float sample) {
        return std::int16_t(std::clamp(std::lrint(sample * gain), -32768L, 32767L));
    });
    return pcm;
}

// Each decoded block is resampled to the sample pack's rate as it comes, and
// what that gives is handed to the loudness meter, which measures it on its
// own thread meanwhile.
class Resampled {
public:
    Resampled() {
        m_samples.reserve(std::size_t(MaxImportedSoundSeconds * SampleSoundRateHz) + 64);
    }
    void add(int rateHz, const std::vector<float> &block) {
        if (!m_resampler)
            m_resampler.emplace(rateHz, SampleSoundRateHz);
        take(m_resampler->add(block.data(), block.size(), m_samples));
    }
    // Ends the stream and waits for the meter.
    SoundLoudness finish() {
        if (m_resampler)
            take(m_resampler->finish(m_samples));
        handOver();
        return m_meter.result();
    }
    std::vector<float> takeSamples() { return std::move(m_samples); }
    const QString &failure() const { return m_failure; }

private:
    void take(const QString &resamplerFailure) {
        if (m_failure.isEmpty())
            m_failure = resamplerFailure;
        if (m_samples.size() - m_measured >= HandOverSamples)
            handOver();
    }
    // The meter is woken for a few thousand samples at a time, not for every block.
    void handOver() {
        if (m_samples.size() > m_measured)
            m_meter.add({m_samples.begin() + std::ptrdiff_t(m_measured), m_samples.end()});
        m_measured = m_samples.size();
    }
    static constexpr std::size_t HandOverSamples = 8192;

    std::optional<StreamResampler> m_resampler;
    std::vector<float> m_samples;
    std::size_t m_measured = 0; // samples handed to the meter
    QString m_failure;
    LoudnessThread m_meter{SampleSoundChannels, SampleSoundRateHz};
};

// One decoding of the recording, its channels mixed, resampled and measured.
struct Mixed {
    DecodedRecording decoded;
    SoundLoudness loudness{}; // of the mix as resampled
    std::vector<float> samples;
    QString failure;
};

Mixed mixRecording(const QByteArray &bytes, const DecodeOptions &options) {
    Mixed mixed;
    Resampled resampled;
    mixed.decoded = decodeRecording(bytes, options, [&](int rateHz, std::vector<float> &&block) {
        resampled.add(rateHz, block);
    });
    mixed.loudness = resampled.finish();
    if (!mixed.decoded.failure.isEmpty())
        mixed.failure = mixed.decoded.failure;
    else if (!resampled.failure().isEmpty())
        mixed.failure = QStringLiteral("it cannot be resampled (%1)").arg(resampled.failure());
    mixed.samples = resampled.takeSamples();
    return mixed;
}
} // namespace

SoundConversion convertRecording(const QByteArray &bytes, const SoundImportOptions &options) {
    SoundConversion result;
    using Own = DecodeOptions::Own;
    DecodeOptions decoding{MaxImportedSoundSeconds,
                           options.keepOwnLevel ? Own::Measure : Own::UnlessTheMixBoundsIt,
                           {}};
    Mixed mixed = mixRecording(bytes, decoding);
    if (!mixed.failure.isEmpty()) {
        result.failure = mixed.failure;
        return result;
    }
    const DecodedRecording first = mixed.decoded;
    // Channels that cancel each other are mixed again from the start, each turned
    // to add to the mix: rare enough that nothing is kept for it on the way.
    if (channelsCancel(first.products, {})) {
        decoding.own = Own::Skip; // what was measured stays the same
        decoding.polarity = addingPolarity(first.products);
        mixed = mixRecording(bytes, decoding);
        if (!mixed.failure.isEmpty()) {
            result.failure = mixed.failure;
            return result;
        }
    }
    // Silent is judged by the recording as it came, in all its channels: its mix
    // is quieter (3 dB for two channels that agree, 6 dB for two that are unrelated).
    // A mix loud enough shows that the recording is not silent (mixBoundsOwnLoudness);
    // else the recording is decoded once more, to be measured.
    double ownLufs = first.ownLufs;
    const bool heard =
        std::isnan(ownLufs) && mixBoundsOwnLoudness(first.channels) &&
        mixed.loudness.lufs + 10 * std::log10(first.channels) >= SilenceLufs + BoundMarginDb;
    if (std::isnan(ownLufs) && !heard)
        ownLufs = decodeRecording(bytes, {MaxImportedSoundSeconds, Own::Measure, {}}, {}).ownLufs;
    if (!heard && !(ownLufs >= SilenceLufs)) {
        result.failure = QStringLiteral("it is silent (quieter than %1 LUFS)").arg(SilenceLufs);
        return result;
    }
    // What the sample pack's rate cannot hold is gone from the mix: a recording of
    // nothing else is silent as a sound of the pack, however loud it was.
    if (!(mixed.loudness.lufs + MaxGainDb >= SilenceLufs)) {
        result.failure =
            QStringLiteral("it is silent once mixed to one channel at %1 Hz (quieter than %2 "
                           "LUFS even raised %3 dB)")
                .arg(SampleSoundRateHz)
                .arg(SilenceLufs)
                .arg(MaxGainDb);
        return result;
    }
    const SoundLoudness &own = mixed.loudness;
    // Its own level is that of the recording as it came, before its channels were mixed.
    const double wanted = (options.keepOwnLevel ? ownLufs : SampleSoundLufs) - own.lufs;
    const double gainDb =
        std::min({wanted, MaxGainDb, MaxTruePeakDbtp - PeakMarginDb - own.truePeakDbtp});
    result.sound.wav = monoPcm16Wav(toPcm16(mixed.samples, gainDb), SampleSoundRateHz);
    result.sound.loudness = own.lufs + gainDb;
    result.sound.gainDb = gainDb;
    result.sound.shortened = first.shortened;
    return result;
}
