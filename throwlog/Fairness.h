#pragma once

#include "FaceCounts.h"

#include <QString>

inline constexpr quint64 MinThrowsToJudge = 30; // fewer throws of a colour judge nothing
inline constexpr double UnusualBelow = 0.01;    // p-values below this are called unusual

// Pearson's chi-square statistic of `tally` against a fair die (every face
// expected throws / 6 times); 0 for no throws.
double chiSquare(const FaceTally &tally);

// The probability that a fair die gives a statistic of at least `x`: the upper
// tail of the chi-square distribution with 5 degrees of freedom,
// Q(5/2, x/2) = erfc(sqrt(x/2)) + sqrt(2x/pi) e^(-x/2) (1 + x/3).
double chiSquarePValue(double x);

// A p-value as the window writes it: two decimals from 0.01 up ("p = 0.41"),
// three below, at most "p = 0.009" so that they stay below 0.01 ("p = 0.004"), and
// "p < 0.001" below that.
QString pValueText(double p);

// "No sign of bias (p = 0.41)", "Unusual: check again after more throws (p = 0.004)"
// or, under MinThrowsToJudge throws, "Too few throws to judge".
QString fairnessVerdict(const FaceTally &tally);
