/*
 * Converts a recording into a sound of the pack in a fixed order: decode, resample, measure, set
 * the gain, round to 16 bits. Loudness is measured after resampling, on the samples that are then
 * written, so the gain fits them. The first step that fails puts its reason in the result and ends
 * the conversion.
 */
#include "SoundConversion.h"

#include "RecordingDecoder.h"
#include "SampleSound.h"
#include "SoundLoudness.h"
#include "WavWriter.h"

#include <algorithm>
#include <cmath>
#include <samplerate.h>

namespace {
// Rounding to 16 bits moves the true peak by a few thousandths of a dB at most.
constexpr double PeakMarginDb = 0.01;

static_assert(SampleSoundChannels == 1, "recordings are mixed to one channel as they are decoded");

// The band-limited resampler of libsamplerate, of medium quality: its pass band
// covers the sample pack's 11 kHz.
std::vector<float> resample(const std::vector<float> &samples, int fromHz, QString &failure) {
    if (fromHz == SampleSoundRateHz || samples.empty())
        return samples;
    const double ratio = double(SampleSoundRateHz) / fromHz;
    // The output is estimated generously: 1000 samples at half the wanted rate give a ratio of 2
    // and room for 2016. The resize below cuts it to the frames really made.
    std::vector<float> out(std::size_t(std::ceil(double(samples.size()) * ratio)) + 16);
    SRC_DATA data{};
    data.data_in = samples.data();
    data.data_out = out.data();
    data.input_frames = long(samples.size());
    data.output_frames = long(out.size());
    data.src_ratio = ratio;
    if (const int error = src_simple(&data, SRC_SINC_MEDIUM_QUALITY, SampleSoundChannels)) {
        failure = QStringLiteral("it cannot be resampled (%1)")
                      .arg(QString::fromUtf8(src_strerror(error)));
        return {};
    }
    out.resize(std::size_t(data.output_frames_gen));
    return out;
}

std::vector<std::int16_t> toPcm16(const std::vector<float> &samples, double gainDb) {
    const double gain = std::pow(10.0, gainDb / 20) * 32767;
    std::vector<std::int16_t> pcm(samples.size());
    std::ranges::transform(samples, pcm.begin(), [gain](float sample) {
        // Clamping comes before the narrowing cast, which would otherwise wrap a loud sample to
        // the opposite sign. At 0 dB a sample of 1.0 becomes 32767.
        return std::int16_t(std::clamp(std::lround(sample * gain), -32768L, 32767L));
    });
    return pcm;
}
} // namespace

SoundConversion convertRecording(const QByteArray &bytes, const SoundImportOptions &options) {
    SoundConversion result;
    const DecodedRecording decoded =
        decodeRecording(bytes, MaxImportedSoundSeconds, options.keepOwnLevel);
    if (!decoded.failure.isEmpty()) {
        result.failure = decoded.failure;
        return result;
    }
    const std::vector<float> samples = resample(decoded.samples, decoded.rateHz, result.failure);
    if (!result.failure.isEmpty())
        return result;
    const SoundLoudness own =
        measureLoudness(samples.data(), samples.size(), SampleSoundChannels, SampleSoundRateHz);
    // Written as a negation so that a loudness that is not a number is refused too.
    if (!(own.lufs >= SilenceLufs)) {
        result.failure = QStringLiteral("it is silent (quieter than %1 LUFS)").arg(SilenceLufs);
        return result;
    }
    // Its own level is that of the recording as it came, before its channels were mixed.
    const double wanted = (options.keepOwnLevel ? decoded.ownLufs : SampleSoundLufs) - own.lufs;
    // The smallest bound wins. With 15 dB wanted and a true peak of -6 dBTP, the bounds are 15, 12
    // and -1 - 0.01 + 6 = 4.99, so the gain is 4.99 dB. A peak above the ceiling makes it
    // negative, even when the recording keeps its own level.
    const double gainDb =
        std::min({wanted, MaxGainDb, MaxTruePeakDbtp - PeakMarginDb - own.truePeakDbtp});
    result.sound.wav = monoPcm16Wav(toPcm16(samples, gainDb), SampleSoundRateHz);
    // A gain shifts loudness by the same number of decibels, so the written sound is not measured
    // again.
    result.sound.loudness = own.lufs + gainDb;
    result.sound.gainDb = gainDb;
    result.sound.shortened = decoded.shortened;
    return result;
}
