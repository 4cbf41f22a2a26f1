#pragma once

#include "DieSlots.h"
#include "FacePath.h"

#include <QtGlobal>
#include <array>

// How often each face came up, for one die colour: index face - 1.
using FaceTally = std::array<quint64, FacesPerDie>;

// The faces counted per colour; both blue dice count as blue, both green as green.
struct FaceCounts {
    std::array<FaceTally, AllColours.size()> byColour{}; // in the order of AllColours

    FaceTally &tally(DieColour colour) { return byColour[std::size_t(colour)]; }
    const FaceTally &tally(DieColour colour) const { return byColour[std::size_t(colour)]; }
    friend bool operator==(const FaceCounts &, const FaceCounts &) = default;
};

// The number of throws in a tally: the sum of its counts.
quint64 throwCount(const FaceTally &tally);
