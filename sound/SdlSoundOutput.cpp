#include "SdlSoundOutput.h"

#include "AlertSound.h"
#include "AlsaMessages.h"
#include "RegularFile.h"
#include "WavFile.h"

#include <QFile>
#include <QFileInfo>
#include <SDL.h>
#include <SDL_mixer.h>
#include <cstdio>

namespace {
constexpr int Channel = 0;         // every sound plays here, cutting off the last
constexpr int ChunkSamples = 1024; // device buffer, about 23 ms
constexpr Uint32 WaitPollMs = 2;   // how often a waiting play looks for the end

// Loads a WAV file, or returns null if it cannot be played.
Mix_Chunk *loadWav(const QString &path) {
    const RegularFileRead read = readRegularFile(path, MaxSoundFileBytes);
    if (!read.failure.isEmpty())
        return nullptr;
    return loadWavChunk(read.bytes);
}

// The one output of the process, for SDL's end-of-sound callback, which takes
// no context; set and cleared with the callback.
SdlSoundOutput *currentOutput = nullptr;

// Runs on SDL's audio thread (or inside Mix_HaltChannel): asks the message
// loop to close the device if nothing plays by then.
void soundEnded(int) {
    if (currentOutput)
        currentOutput->noticeSoundEnded();
}
} // namespace

SdlSoundOutput::SdlSoundOutput() : m_endNotices(std::make_unique<QObject>()) {
    silenceAlsaMessages();
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "kravix-dice: no sound: %s\n", SDL_GetError());
        return;
    }
    if (Mix_OpenAudio(DeviceRateHz, MIX_DEFAULT_FORMAT, DeviceChannels, ChunkSamples) != 0) {
        std::fprintf(stderr, "kravix-dice: no sound: %s\n", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    m_open = true;
    m_deviceOpen = true;
    closeDevice(); // nothing plays yet
}

SdlSoundOutput::~SdlSoundOutput() {
    closeDevice();
}

bool SdlSoundOutput::openDevice() {
    if (m_deviceOpen)
        return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    if (Mix_OpenAudio(DeviceRateHz, MIX_DEFAULT_FORMAT, DeviceChannels, ChunkSamples) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(1);
    currentOutput = this;
    Mix_ChannelFinished(soundEnded);
    m_deviceOpen = true;
    return true;
}

void SdlSoundOutput::closeDevice() {
    if (!m_deviceOpen)
        return;
    Mix_ChannelFinished(nullptr);
    currentOutput = nullptr;
    Mix_HaltChannel(Channel);
    // Sounds are converted to the device's format, which the next opening may change.
    if (m_playing != m_alert)
        Mix_FreeChunk(m_playing);
    Mix_FreeChunk(m_alert);
    m_playing = m_alert = nullptr;
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_deviceOpen = false;
}

void SdlSoundOutput::noticeSoundEnded() {
    QMetaObject::invokeMethod(
        m_endNotices.get(), [this] { closeIfSilent(); }, Qt::QueuedConnection);
}

void SdlSoundOutput::closeIfSilent() {
    if (m_deviceOpen && !Mix_Playing(Channel))
        closeDevice();
}

void SdlSoundOutput::start(Mix_Chunk *chunk) {
    Mix_HaltChannel(Channel);
    if (m_playing && m_playing != m_alert)
        Mix_FreeChunk(m_playing);
    m_playing = chunk;
    Mix_PlayChannel(Channel, chunk, 0);
}

Mix_Chunk *SdlSoundOutput::alert() {
    if (!m_alert) {
        m_alert = loadWavChunk(alertSoundWav());
    }
    return m_alert;
}

void SdlSoundOutput::play(const QString &path, PlayMode mode) {
    if (!m_open || !openDevice())
        return;
    Mix_Chunk *chunk = loadWav(path);
    if (!chunk) {
        if (mode == PlayMode::Wait)
            return; // silence, and nothing to wait for
        chunk = alert();
        if (!chunk)
            return;
    }
    start(chunk);
    if (mode == PlayMode::Wait) {
        while (Mix_Playing(Channel))
            SDL_Delay(WaitPollMs);
    }
}
