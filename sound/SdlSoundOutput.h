#pragma once

#include "SoundOutput.h"

#include <QObject>
#include <memory>

struct Mix_Chunk;

// Plays WAV files through SDL2_mixer on one channel. The device is tried once
// at creation; without one the program stays silent, says so once on standard
// error, and never waits for a sound it cannot play. The device is open only
// while a sound plays: once the last sound has ended and the message loop runs,
// it is closed and SDL's audio shut down, so that no thread of SDL's wakes while
// the program idles; the next sound opens it again.
class SdlSoundOutput : public SoundOutput {
public:
    SdlSoundOutput();
    ~SdlSoundOutput() override;
    SdlSoundOutput(const SdlSoundOutput &) = delete;
    SdlSoundOutput &operator=(const SdlSoundOutput &) = delete;

    // There is a device to play on.
    bool isOpen() const { return m_open; }
    // The device is open now: a sound plays, or has just ended.
    bool deviceOpen() const { return m_deviceOpen; }
    void play(const QString &path, PlayMode mode) override;
    // A sound has ended: called by SDL, from any thread.
    void noticeSoundEnded();

private:
    bool openDevice();
    void closeDevice();
    void closeIfSilent();
    void start(Mix_Chunk *chunk);
    Mix_Chunk *alert();

    bool m_open = false;
    bool m_deviceOpen = false;
    // Told by SDL's audio thread that a sound has ended; closes the device from
    // the message loop. Gone with the output, and with it what is still queued.
    std::unique_ptr<QObject> m_endNotices;
    Mix_Chunk *m_playing = nullptr; // the chunk on the channel, freed when replaced
    Mix_Chunk *m_alert = nullptr;   // made at its first use
};

// WAV files larger than this are not loaded: they count as unplayable.
inline constexpr long long MaxSoundFileBytes = 64LL * 1024 * 1024;
