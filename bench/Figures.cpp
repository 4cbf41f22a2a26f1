/*
 * Turns raw samples into medians, quartiles and ratios, and prints them. Figures go to standard
 * output and notes to standard error, so a script can read the figures alone. The statistics
 * reorder their own copies, leaving the caller's samples in order for pairing by index.
 */
#include "Figures.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

double median(std::vector<double> samples) {
    if (samples.empty())
        throw std::invalid_argument("median of no samples");
    const std::size_t mid = samples.size() / 2;
    // Only a partial sort: the element at mid lands in its sorted place, with none larger before
    // it. The lower middle value is therefore the maximum of that front part: 4, 1, 3, 2 gives
    // upper 3, lower 2 and median 2.5.
    std::nth_element(samples.begin(), samples.begin() + std::ptrdiff_t(mid), samples.end());
    const double upper = samples[mid];
    if (samples.size() % 2 == 1)
        return upper;
    const double lower = *std::max_element(samples.begin(), samples.begin() + std::ptrdiff_t(mid));
    return (lower + upper) / 2;
}

double quantile(std::vector<double> samples, double fraction) {
    if (samples.empty())
        throw std::invalid_argument("quantile of no samples");
    std::sort(samples.begin(), samples.end());
    // A fractional position in the sorted samples: for 10, 20, 30, 40 and fraction 0.25 it is
    // 0.75, so the result is 10 * 0.25 + 20 * 0.75 = 17.5.
    const double at = std::clamp(fraction, 0.0, 1.0) * double(samples.size() - 1);
    const std::size_t below = std::size_t(at);
    // The last sample has no upper neighbour to blend with; a single sample also ends here.
    if (below + 1 >= samples.size())
        return samples.back();
    const double weight = at - double(below);
    return samples[below] * (1 - weight) + samples[below + 1] * weight;
}

Spread spreadOf(const std::vector<double> &samples) {
    return {median(samples), quantile(samples, 0.25), quantile(samples, 0.75)};
}

std::vector<double> pairRatios(const std::vector<double> &numerators,
                               const std::vector<double> &denominators) {
    if (numerators.size() != denominators.size())
        throw std::invalid_argument("ratios of unpaired samples");
    std::vector<double> ratios;
    for (std::size_t i = 0; i < numerators.size(); ++i)
        ratios.push_back(numerators[i] / denominators[i]);
    return ratios;
}

std::vector<double> dividedBy(std::vector<double> samples, double denominator) {
    for (double &sample : samples)
        sample /= denominator;
    return samples;
}

void printFigure(const std::string &name, double value, int decimals) {
    std::printf("%s: %.*f\n", name.c_str(), decimals, value);
    // Piped output is buffered, so flushing lets a reader see each figure at once.
    std::fflush(stdout);
}

void printSpread(const std::string &name, const Spread &spread, int decimals) {
    printFigure(name, spread.median, decimals);
    printFigure(name + "_iqr", spread.iqr(), decimals);
}

std::string fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

void printNote(const std::string &text) {
    std::fprintf(stderr, "%s\n", text.c_str());
}
