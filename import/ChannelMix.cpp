#include "ChannelMix.h"

#include <array>

namespace {
// The sum of a[i] * b[i], in as many independent float sums as a vector
// register holds, so that the compiler vectorises it without reordering any one
// sum; a block's few thousand products lose nothing that matters in float.
double dot(const float *a, const float *b, std::size_t n) {
    constexpr std::size_t Lanes = 16;
    std::array<float, Lanes> lanes{};
    std::size_t i = 0;
    for (; i + Lanes <= n; i += Lanes)
        for (std::size_t lane = 0; lane < Lanes; ++lane)
            lanes[lane] += a[i + lane] * b[i + lane];
    double sum = 0;
    for (const float lane : lanes)
        sum += lane;
    for (; i < n; ++i)
        sum += double(a[i]) * b[i];
    return sum;
}

float polarityOf(const std::vector<float> &polarity, int channel) {
    return polarity.empty() ? 1.0F : polarity[std::size_t(channel)];
}

// Turning the polarity of each channel is tried this many times over all of
// them at most; in practice a second round finds nothing more to turn.
constexpr int MaxRounds = 64;
} // namespace

ChannelProducts::ChannelProducts(int channels)
    : m_channels(channels), m_between(std::size_t(channels) * std::size_t(channels)) {
}

void ChannelProducts::addBetween(int a, int b, double sum) {
    m_between[std::size_t(a * m_channels + b)] += sum;
    m_between[std::size_t(b * m_channels + a)] += sum;
}

double ChannelProducts::mixedEnergy(const std::vector<float> &polarity) const {
    double energy = m_own;
    for (int a = 0; a < m_channels; ++a)
        for (int b = 0; b < m_channels; ++b)
            if (a != b)
                energy += polarityOf(polarity, a) * polarityOf(polarity, b) * between(a, b);
    return energy;
}

bool channelsCancel(const ChannelProducts &products, const std::vector<float> &polarity) {
    return products.mixedEnergy(polarity) < products.ownEnergy();
}

std::vector<float> addingPolarity(const ChannelProducts &products) {
    const int channels = products.channels();
    std::vector<float> polarity(std::size_t(channels), 1.0F);
    for (int round = 0; round < MaxRounds; ++round) {
        bool turned = false;
        for (int a = 0; a < channels; ++a) {
            // What channel a adds to the mix of the others: turned, it adds the opposite,
            // and the mix's energy changes by four times that.
            double adds = 0;
            for (int b = 0; b < channels; ++b)
                if (b != a)
                    adds += polarity[std::size_t(b)] * products.between(a, b);
            if (polarity[std::size_t(a)] * adds < 0) {
                polarity[std::size_t(a)] = -polarity[std::size_t(a)];
                turned = true;
            }
        }
        if (!turned)
            break;
    }
    if (!polarity.empty() && polarity.front() < 0) // the same mix, the first channel as it is
        for (float &sign : polarity)
            sign = -sign;
    return polarity;
}

bool mixBoundsOwnLoudness(int channels) {
    return channels >= 1 && channels <= 5;
}

MonoMixer::MonoMixer(int channels, std::vector<float> polarity)
    : m_channels(channels), m_weights(std::size_t(channels), 1.0F / float(channels)),
      m_products(channels) {
    for (int channel = 0; channel < channels; ++channel)
        m_weights[std::size_t(channel)] *= polarityOf(polarity, channel);
}

std::vector<float> MonoMixer::mix(const float *interleaved, std::size_t frames) {
    if (m_channels == 1)
        return {interleaved, interleaved + frames};
    const auto channels = std::size_t(m_channels);
    std::vector<float> mono(frames);
    const double own = dot(interleaved, interleaved, frames * channels);
    m_products.m_own += own;
    if (channels == 2) {
        // Vectorised with the channels' count known; their product follows from
        // the mix's energy: (w0 L + w1 R)^2 = w0^2 L^2 + w1^2 R^2 + 2 w0 w1 L R.
        const float left = m_weights[0], right = m_weights[1];
        for (std::size_t frame = 0; frame < frames; ++frame)
            mono[frame] = left * interleaved[2 * frame] + right * interleaved[2 * frame + 1];
        const double squares = left * left; // the same for both
        const double between =
            (dot(mono.data(), mono.data(), frames) - squares * own) / (2.0 * left * right);
        m_products.addBetween(0, 1, between);
        return mono;
    }
    m_planes.resize(channels * frames);
    for (std::size_t channel = 0; channel < channels; ++channel) {
        float *plane = m_planes.data() + channel * frames;
        for (std::size_t frame = 0; frame < frames; ++frame)
            plane[frame] = interleaved[frame * channels + channel];
    }
    const auto plane = [&](std::size_t channel) { return m_planes.data() + channel * frames; };
    for (std::size_t a = 0; a < channels; ++a)
        for (std::size_t b = a + 1; b < channels; ++b)
            m_products.addBetween(int(a), int(b), dot(plane(a), plane(b), frames));
    for (std::size_t channel = 0; channel < channels; ++channel) {
        const float weight = m_weights[channel];
        const float *samples = plane(channel);
        for (std::size_t frame = 0; frame < frames; ++frame)
            mono[frame] += weight * samples[frame];
    }
    return mono;
}
