/*
 * Sums in 64 bits because std::accumulate takes its type from the start value.
 */
#include "FaceCounts.h"

#include <numeric>

quint64 throwCount(const FaceTally &tally) {
    return std::accumulate(tally.begin(), tally.end(), quint64(0));
}
