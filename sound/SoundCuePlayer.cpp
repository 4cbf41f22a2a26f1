/*
 * Turns a cue into calls on the sound output, taking a random number only when there is a choice
 * to make.
 */
#include "SoundCuePlayer.h"

#include "Latin1.h"
#include "Random.h"

QString soundPath(std::string_view name) {
    return QStringLiteral("wav/") + latin1(name) + QStringLiteral(".wav");
}

void SoundCuePlayer::play(const SoundCue &cue, bool soundOn) {
    if (!soundOn)
        return;
    if (cue.chained()) {
        m_output.play(soundPath(cue.variants[0]), PlayMode::Wait);
        m_output.play(soundPath(cue.then), PlayMode::NoWait);
        return;
    }
    // A lone variant keeps index 0 without a draw, which leaves the generator's sequence
    // untouched.
    std::size_t index = 0;
    if (cue.variantCount > 1)
        index = m_random.draw(std::uint32_t(cue.variantCount));
    m_output.play(soundPath(cue.variants[index]), PlayMode::NoWait);
}
