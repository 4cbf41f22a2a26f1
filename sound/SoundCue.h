#pragma once

#include <array>
#include <string_view>

// A sound cue: one sound, one of up to four variants chosen at random, or a
// sound played to its end followed by a second one.
struct SoundCue {
    std::array<std::string_view, 4> variants{};
    int variantCount = 1;
    std::string_view then{}; // played after the first, which is then waited for

    constexpr bool chained() const { return !then.empty(); }
};

constexpr SoundCue cue(std::string_view a) {
    return {{a}, 1, {}};
}
constexpr SoundCue oneOf(std::string_view a, std::string_view b) {
    return {{a, b}, 2, {}};
}
constexpr SoundCue oneOf(std::string_view a, std::string_view b, std::string_view c) {
    return {{a, b, c}, 3, {}};
}
constexpr SoundCue oneOf(std::string_view a, std::string_view b, std::string_view c,
                         std::string_view d) {
    return {{a, b, c, d}, 4, {}};
}
constexpr SoundCue chain(std::string_view first, std::string_view then) {
    return {{first}, 1, then};
}

inline constexpr SoundCue AboutCue = cue("keen");
