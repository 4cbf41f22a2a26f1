#pragma once

#include "Latin1.h"
#include "Random.h"
#include "SoundOutput.h"

#include <array>
#include <string_view>
#include <vector>

// A sound cue: one sound, one of up to four variants chosen at random, or a
// sound played to its end followed by a second one.
struct SoundCue {
    std::array<std::string_view, 4> variants{};
    int variantCount = 1;
    std::string_view then{}; // played after the first, which is then waited for

    constexpr bool chained() const { return !then.empty(); }
};

template <class... Names> constexpr SoundCue oneOf(Names... names) {
    return {{std::string_view(names)...}, int(sizeof...(names)), {}};
}
constexpr SoundCue cue(std::string_view name) {
    return oneOf(name);
}
constexpr SoundCue chain(std::string_view first, std::string_view then) {
    return {{first}, 1, then};
}

inline constexpr SoundCue AboutCue = cue("keen");

// The sounds a cue may play, each once, in the order they are drawn or played.
inline std::vector<std::string_view> cueSounds(const SoundCue &cue) {
    std::vector<std::string_view> names(cue.variants.begin(),
                                        cue.variants.begin() + cue.variantCount);
    if (cue.chained())
        names.push_back(cue.then);
    return names;
}

// The sound file of a cue name, relative to the working directory: "wav/zombie1.wav".
inline QString soundPath(std::string_view name) {
    return QStringLiteral("wav/") + latin1(name) + QStringLiteral(".wav");
}

// Plays cues on an output, drawing variant indexes from the generator.
class SoundCuePlayer {
public:
    SoundCuePlayer(SoundOutput &output, RandomGenerator &random)
        : m_output(output), m_random(random) {}

    // With sound off nothing is played and nothing is drawn. A cue with
    // variants draws its index with the variant count as bound; a chained cue
    // plays its first sound waiting, then the second without waiting.
    void play(const SoundCue &cue, bool soundOn) {
        if (!soundOn)
            return;
        if (cue.chained()) {
            m_output.play(soundPath(cue.variants[0]), PlayMode::Wait);
            m_output.play(soundPath(cue.then), PlayMode::NoWait);
            return;
        }
        const std::uint32_t count(cue.variantCount);
        m_output.play(soundPath(cue.variants[count > 1 ? m_random.draw(count) : 0]),
                      PlayMode::NoWait);
    }

private:
    SoundOutput &m_output;
    RandomGenerator &m_random;
};
