#pragma once

#include "SoundOutput.h"
#include "WavChunks.h"

#include <QByteArray>
#include <QObject>

struct Mix_Chunk;

// Plays WAV files through SDL2_mixer on one channel. The device is tried once
// at creation; without one the program stays silent, says so once on standard
// error, and never waits for a sound it cannot play. The device is open only
// while a sound plays: once the last sound has ended and the message loop runs,
// it is closed and SDL's audio shut down, so that no thread of SDL's wakes while
// the program idles; the next sound opens it again.
class SdlSoundOutput : public QObject, public SoundOutput {
public:
    SdlSoundOutput();
    ~SdlSoundOutput() override;

    bool isOpen() const { return m_open; }           // there is a device to play on
    bool deviceOpen() const { return m_deviceOpen; } // now: a sound plays, or has just ended
    void play(const QString &path, PlayMode mode) override;

private:
    bool openDevice();
    void closeDevice();
    static void soundEnded(int channel);

    bool m_open = false;
    bool m_deviceOpen = false;
    Mix_Chunk *m_playing = nullptr; // the chunk on the channel, freed when replaced
};

// Loads a sound as the player does, converted to the open device's format;
// null when it is not a RIFF WAVE file (SDL_mixer would hand it to its music
// decoders), holds more than MaxSoundSamples, or SDL cannot play it. Every
// chunk is first cut to the bytes the file holds: SDL's WAV reader allocates
// what a chunk header claims before reading what is there.
Mix_Chunk *loadWavChunk(QByteArray bytes);

// The program's own short alert, played in place of a file that cannot be played.
QByteArray alertSoundWav();
