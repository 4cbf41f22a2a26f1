#pragma once

#include <cstddef>
#include <functional>
#include <vector>

// Runs the `sides` of a comparison in rounds, one run of each a round, and
// returns what each run measured: samples[side][round]. The sides of a round run
// right after one another, so a change in the machine's load between rounds
// moves both sides of that round's ratio alike; a ratio taken round by round
// (pairRatios) cancels it, where a ratio of two medians timed apart does not.
// Every other round runs in reverse order, so that no side always follows
// another (which leaves it the caches that side warmed or the memory it freed).
// `warmUpRounds` rounds run first and are not kept.
template <typename Sample>
std::vector<std::vector<Sample>>
alternate(int rounds, const std::vector<std::function<Sample()>> &sides, int warmUpRounds = 0) {
    const std::size_t count = sides.size();
    std::vector<std::vector<Sample>> samples(count);
    for (int round = -warmUpRounds; round < rounds; ++round) {
        const bool reversed = (round + warmUpRounds) % 2 == 1;
        for (std::size_t k = 0; k < count; ++k) {
            const std::size_t side = reversed ? count - 1 - k : k;
            Sample sample = sides[side]();
            if (round >= 0)
                samples[side].push_back(std::move(sample));
        }
    }
    return samples;
}

// Two sides, each timing itself in milliseconds: the times of `a` and of `b`
// in the same rounds.
struct PairTimes {
    std::vector<double> a;
    std::vector<double> b;
};
inline PairTimes alternatePair(int rounds, const std::function<double()> &a,
                               const std::function<double()> &b, int warmUpRounds = 0) {
    auto samples = alternate<double>(rounds, {a, b}, warmUpRounds);
    return {std::move(samples[0]), std::move(samples[1])};
}
