#pragma once

#include <string>
#include <vector>

// The median of `samples` (the mean of the middle two for an even count).
double median(std::vector<double> samples);

// The `fraction` quantile of `samples` (0.25 the lower quartile, 0.75 the upper),
// interpolated linearly between the two nearest samples in sorted order.
double quantile(std::vector<double> samples, double fraction);

// A figure taken over many samples: their median and how far they spread.
struct Spread {
    double median = 0;
    double lowerQuartile = 0;
    double upperQuartile = 0;
    // The interquartile range: the width of the middle half of the samples.
    double iqr() const { return upperQuartile - lowerQuartile; }
};
Spread spreadOf(const std::vector<double> &samples);

// Each pair's ratio, numerators[i] / denominators[i]; throws unless both hold
// as many samples.
std::vector<double> pairRatios(const std::vector<double> &numerators,
                               const std::vector<double> &denominators);

// `samples` each divided by `denominator`.
std::vector<double> dividedBy(std::vector<double> samples, double denominator);

// Prints one figure as "name: value" on standard output, for scripts to read.
void printFigure(const std::string &name, double value, int decimals = 3);

// Prints the median as the figure "name: value" and its interquartile range
// as "name_iqr: value" on the line after it.
void printSpread(const std::string &name, const Spread &spread, int decimals = 3);

// `value` with `decimals` digits after the point, for notes.
std::string fixed(double value, int decimals = 1);

// Prints a line for people on standard error, apart from the figures.
void printNote(const std::string &text);
