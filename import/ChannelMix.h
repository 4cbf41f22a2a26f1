#pragma once

#include <cstddef>
#include <vector>

// What a recording's channels hold over what was mixed: their own energy, and
// the sums of the products of each pair of them, from which the energy of any
// mix of them with polarities follows.
class ChannelProducts {
public:
    explicit ChannelProducts(int channels = 0);
    int channels() const { return m_channels; }
    // The sum of the channels' squares: what a mix of them would hold if they
    // neither added to each other nor cancelled.
    double ownEnergy() const { return m_own; }
    // The sum of the products of channels a and b, two different ones.
    double between(int a, int b) const { return m_between[std::size_t(a * m_channels + b)]; }
    // The energy of the channels summed with `polarity` (+1 or -1 each; empty:
    // all +1), before the mix's weight of 1/channels.
    double mixedEnergy(const std::vector<float> &polarity) const;

private:
    friend class MonoMixer;
    void addBetween(int a, int b, double sum);

    int m_channels;
    double m_own = 0;
    std::vector<double> m_between; // channels x channels, symmetric, its diagonal unused
};

// Whether the channels, mixed with `polarity`, cancel each other: the mix holds
// less energy than the channels do on their own.
bool channelsCancel(const ChannelProducts &products, const std::vector<float> &polarity);

// The polarity of each channel (+1 or -1, the first channel's kept) that makes
// it add to the mix of the others: each channel is turned while that raises the
// mix's energy, until none would. Then the products of each channel with the
// rest of the mix are at least zero, so their sum is too, and the mix holds at
// least the channels' own energy: nothing is lost to cancellation. For two
// channels, this chooses the better of (L+R)/2 and (L-R)/2, which between them
// hold all of the channels' energy.
std::vector<float> addingPolarity(const ChannelProducts &products);

// Whether a recording's own loudness, as BS.1770 weighs its channels by
// libebur128's default map, is never below its mix's by more than the mix's
// weight, 10 log10(channels) dB: so when every channel weighs at least 1, as
// with up to five (LoudnessMeter.h). Then, by the Cauchy-Schwarz inequality,
// the mix's square at every sample is at most the sum of the channels' squares
// over their number, and so is its loudness in every window. With six, the
// fourth is the LFE, which weighs nothing: the mix may be loud when the
// recording, as BS.1770 hears it, is silent.
bool mixBoundsOwnLoudness(int channels);

// Mixes a recording's channels into one, a block at a time: each channel with
// its polarity and a weight of 1/channels, so that channels that agree keep
// their level. On the way it sums what channelsCancel and addingPolarity need
// afterwards: for two channels, their squares and the mix's, which give their
// product; for more, the product of each pair, from the block's channels set
// apart, the only thing it holds.
class MonoMixer {
public:
    // `polarity`: +1 or -1 for each channel; empty: every channel as it is.
    MonoMixer(int channels, std::vector<float> polarity);

    // The mix of `frames` frames of interleaved samples.
    std::vector<float> mix(const float *interleaved, std::size_t frames);
    const ChannelProducts &products() const { return m_products; }

private:
    int m_channels;
    std::vector<float> m_weights;
    std::vector<float> m_planes; // more than two channels: the block's, one after the other
    ChannelProducts m_products;
};
