/*
 * Feeds one channel through a soxr converter and appends what comes out to the caller's vector.
 * The converter may hold samples back between calls to add(), so finish() comes last and drains
 * them. At equal rates there is no converter: add() copies and finish() gives nothing.
 */
#include "StreamResampler.h"

#include <cmath>
#include <new>
#include <soxr.h>

struct StreamResampler::State {
    soxr_t converter = nullptr; // none when both rates are the same
    double ratio = 1;

    // Runs the converter until it has taken every sample given and has no
    // more to give for now; with no samples (the end), until it has none left.
    QString run(const float *samples, std::size_t frames, std::vector<float> &out) {
        // 4096 frames from 44100 to 22050 Hz get 2048 + 64 = 2112 places. This is the size of one
        // turn, not a limit: a filled turn leads to another.
        const std::size_t room = std::size_t(std::ceil(double(frames) * ratio)) + 64;
        for (;;) {
            const std::size_t start = out.size();
            out.resize(start + room);
            std::size_t taken = 0, given = 0;
            const soxr_error_t error =
                soxr_process(converter, samples, frames, &taken, out.data() + start, room, &given);
            // Cut back before the error is looked at, so that `out` never ends in places the
            // converter did not fill.
            out.resize(start + given);
            if (error)
                return QString::fromUtf8(error);
            if (frames > 0 && taken == 0 && given == 0) // never loops without progress
                return QStringLiteral("the converter took no samples");
            if (samples)
                samples += taken;
            frames -= taken;
            // While feeding, a turn left partly unfilled means nothing more is ready; at the end,
            // only a turn that gives nothing does.
            if (frames == 0 && (samples ? given < room : given == 0))
                return {};
        }
    }
};

StreamResampler::StreamResampler(int fromHz, int toHz) : m_state(std::make_unique<State>()) {
    if (fromHz == toHz)
        return;
    m_state->ratio = double(toHz) / fromHz;
    const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
    soxr_error_t error = nullptr;
    m_state->converter = soxr_create(fromHz, toHz, 1, &error, nullptr, &quality, nullptr);
    if (!m_state->converter)
        throw std::bad_alloc();
}

StreamResampler::~StreamResampler() {
    soxr_delete(m_state->converter);
}

QString StreamResampler::add(const float *samples, std::size_t frames, std::vector<float> &out) {
    if (!m_state->converter) {
        out.insert(out.end(), samples, samples + frames);
        return {};
    }
    return frames == 0 ? QString() : m_state->run(samples, frames, out);
}

QString StreamResampler::finish(std::vector<float> &out) {
    return m_state->converter ? m_state->run(nullptr, 0, out) : QString();
}
