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
    const std::vector<float> &samples() const { return m_samples; }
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
} // namespace

SoundConversion convertRecording(const QByteArray &bytes, const SoundImportOptions &options) {
    SoundConversion result;
    Resampled resampled;
    const DecodedRecording decoded = decodeRecording(
        bytes, MaxImportedSoundSeconds, options.keepOwnLevel,
        [&](int rateHz, std::vector<float> &&block) { resampled.add(rateHz, block); });
    const SoundLoudness own = resampled.finish();
    if (!decoded.failure.isEmpty()) {
        result.failure = decoded.failure;
        return result;
    }
    if (!resampled.failure().isEmpty()) {
        result.failure = QStringLiteral("it cannot be resampled (%1)").arg(resampled.failure());
        return result;
    }
    if (!(own.lufs >= SilenceLufs)) {
        result.failure = QStringLiteral("it is silent (quieter than %1 LUFS)").arg(SilenceLufs);
        return result;
    }
    // Its own level is that of the recording as it came, before its channels were mixed.
    const double wanted = (options.keepOwnLevel ? decoded.ownLufs : SampleSoundLufs) - own.lufs;
    const double gainDb =
        std::min({wanted, MaxGainDb, MaxTruePeakDbtp - PeakMarginDb - own.truePeakDbtp});
    result.sound.wav = monoPcm16Wav(toPcm16(resampled.samples(), gainDb), SampleSoundRateHz);
    result.sound.loudness = own.lufs + gainDb;
    result.sound.gainDb = gainDb;
    result.sound.shortened = decoded.shortened;
    return result;
}
