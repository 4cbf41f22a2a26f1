#pragma once

#include "SoundCue.h"
#include "SoundOutput.h"

#include <QString>

class RandomGenerator;

// The sound file of a cue name, relative to the working directory: "wav/zombie1.wav".
QString soundPath(std::string_view name);

// Plays cues on an output, drawing variant indexes from the generator.
class SoundCuePlayer {
public:
    SoundCuePlayer(SoundOutput &output, RandomGenerator &random)
        : m_output(output), m_random(random) {}

    // With sound off nothing is played and nothing is drawn. A cue with
    // variants draws its index with the variant count as bound; a chained cue
    // plays its first sound waiting, then the second without waiting.
    void play(const SoundCue &cue, bool soundOn);

private:
    SoundOutput &m_output;
    RandomGenerator &m_random;
};
