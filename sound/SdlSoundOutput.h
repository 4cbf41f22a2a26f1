#pragma once

#include "SoundOutput.h"

struct Mix_Chunk;

// Plays WAV files through SDL2_mixer on one channel. The device is opened
// once; without one the program stays silent, says so once on standard error,
// and never waits for a sound it cannot play.
class SdlSoundOutput : public SoundOutput {
public:
    SdlSoundOutput();
    ~SdlSoundOutput() override;
    SdlSoundOutput(const SdlSoundOutput &) = delete;
    SdlSoundOutput &operator=(const SdlSoundOutput &) = delete;

    bool isOpen() const { return m_open; }
    void play(const QString &path, PlayMode mode) override;

private:
    void start(Mix_Chunk *chunk);
    Mix_Chunk *alert();

    bool m_open = false;
    Mix_Chunk *m_playing = nullptr; // the chunk on the channel, freed when replaced
    Mix_Chunk *m_alert = nullptr;   // made at its first use
};

// WAV files larger than this are not loaded: they count as unplayable.
inline constexpr long long MaxSoundFileBytes = 64LL * 1024 * 1024;
