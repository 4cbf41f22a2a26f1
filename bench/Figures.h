#pragma once

#include <string>
#include <vector>

// The median of `samples` (the mean of the middle two for an even count).
double median(std::vector<double> samples);

// Prints one figure as "name: value" on standard output, for scripts to read.
void printFigure(const std::string &name, double value, int decimals = 3);

// `value` with `decimals` digits after the point, for notes.
std::string fixed(double value, int decimals = 1);

// Prints a line for people on standard error, apart from the figures.
void printNote(const std::string &text);
