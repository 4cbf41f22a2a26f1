#include "Figures.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

double median(std::vector<double> samples) {
    if (samples.empty())
        throw std::invalid_argument("median of no samples");
    const std::size_t mid = samples.size() / 2;
    std::nth_element(samples.begin(), samples.begin() + std::ptrdiff_t(mid), samples.end());
    const double upper = samples[mid];
    if (samples.size() % 2 == 1)
        return upper;
    const double lower = *std::max_element(samples.begin(), samples.begin() + std::ptrdiff_t(mid));
    return (lower + upper) / 2;
}

void printFigure(const std::string &name, double value, int decimals) {
    std::printf("%s: %.*f\n", name.c_str(), decimals, value);
    std::fflush(stdout);
}

std::string fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

void printNote(const std::string &text) {
    std::fprintf(stderr, "%s\n", text.c_str());
}
