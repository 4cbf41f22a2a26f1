/*
 * Turns a tally into a chi-square statistic, that into a p-value, and the p-value into words.
 * Nothing here keeps state; fairnessVerdict runs the whole chain, but only once there are enough
 * throws.
 */
#include "Fairness.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr double SmallestShownP = 0.001; // below it the window writes "p < 0.001"
} // namespace

double chiSquare(const FaceTally &tally) {
    const quint64 throws = throwCount(tally);
    if (throws == 0)
        return 0;
    const double expected = double(throws) / FacesPerDie;
    double sum = 0;
    for (quint64 observed : tally) {
        // Counts of 10, 4, 4, 4, 4, 4 expect 5 each: (25 + 5 * 1) / 5 = 6, which gives p = 0.31.
        const double difference = double(observed) - expected;
        sum += difference * difference / expected;
    }
    return sum;
}

double chiSquarePValue(double x) {
    // Written as a negation so that a NaN ends here too.
    if (!(x > 0))
        return 1;
    const double half = x / 2;
    const double p = std::erfc(std::sqrt(half)) +
                     std::sqrt(2 * x / std::numbers::pi) * std::exp(-half) * (1 + x / 3);
    return std::clamp(p, 0.0, 1.0);
}

QString pValueText(double p) {
    if (p >= UnusualBelow)
        return QStringLiteral("p = ") + QString::number(p, 'f', 2);
    // Rounding alone would show 0.0097 as 0.010; the cap makes it 0.009.
    if (p >= SmallestShownP)
        return QStringLiteral("p = ") +
               QString::number(std::min(std::round(p * 1000), 9.0) / 1000, 'f', 3);
    return QStringLiteral("p < 0.001");
}

QString fairnessVerdict(const FaceTally &tally) {
    if (throwCount(tally) < MinThrowsToJudge)
        return QStringLiteral("Too few throws to judge");
    const double p = chiSquarePValue(chiSquare(tally));
    const QString shown = QStringLiteral(" (") + pValueText(p) + QLatin1Char(')');
    if (p >= UnusualBelow)
        return QStringLiteral("No sign of bias") + shown;
    return QStringLiteral("Unusual: check again after more throws") + shown;
}
