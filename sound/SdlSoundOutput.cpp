#include "SdlSoundOutput.h"

#include "RegularFile.h"
#include "WavWriter.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#ifdef KRAVIX_HAVE_ALSA
#include <alsa/asoundlib.h>
#endif

namespace {
constexpr int Channel = 0;         // every sound plays here, cutting off the last
constexpr int ChunkSamples = 1024; // device buffer, about 23 ms
constexpr Uint32 WaitPollMs = 2;   // how often a waiting play looks for the end

// The one output of the process, for SDL's end-of-sound callback, which takes
// no context; set and cleared with the callback.
SdlSoundOutput *currentOutput = nullptr;

// Cuts every chunk length that runs past the end of the file to the bytes there
// are and checks the sound against MaxSoundSamples. A file SDL will refuse
// anyway (no format, no channels, no rate) passes: SDL says no.
bool fitAndBound(QByteArray &bytes) {
    const WavChunks chunks = cutWavChunks(bytes);
    if (chunks.format < 0 || chunks.dataBytes < 0)
        return true;
    const WavFormat format = wavFormat(bytes, chunks);
    const qint64 bits = std::max<qint64>(format.bits, 4); // ADPCM; SDL refuses fewer
    if (format.channels == 0 || format.rateHz == 0)
        return true;
    const qint64 frames = chunks.dataBytes * 8 / (bits * format.channels);
    return withinSoundSamples(frames, format.channels, format.rateHz);
}

#ifdef KRAVIX_HAVE_ALSA
// When SDL tries an ALSA device that is not there, ALSA writes its own lines
// ("ALSA lib pcm.c:...: Unknown PCM default") to standard error, eight of them
// before the program's one "no sound" line, which already gives SDL's reason.
void dropAlsaMessage(const char *, int, const char *, int, const char *, ...) {
}
#endif
} // namespace

Mix_Chunk *loadWavChunk(QByteArray bytes) {
    if (!isRiffWave(bytes) || !fitAndBound(bytes))
        return nullptr;
    SDL_RWops *source = SDL_RWFromConstMem(bytes.constData(), int(bytes.size()));
    return source ? Mix_LoadWAV_RW(source, 1) : nullptr;
}

QByteArray alertSoundWav() {
    constexpr int SampleRate = 22050;  // Hz
    constexpr double DurationS = 0.18; // two short tones
    constexpr double Amplitude = 0.35; // of full scale
    std::vector<std::int16_t> samples;
    for (int i = 0; i < int(SampleRate * DurationS); ++i) {
        const double t = double(i) / SampleRate;
        const double freq = t < DurationS / 2 ? 880.0 : 660.0;
        const double fade = std::min({1.0, t / 0.005, (DurationS - t) / 0.02});
        const double v = Amplitude * fade * std::sin(2 * std::numbers::pi * freq * t);
        samples.push_back(std::int16_t(std::lround(v * 32767)));
    }
    return monoPcm16Wav(samples, SampleRate);
}

SdlSoundOutput::SdlSoundOutput() {
#ifdef KRAVIX_HAVE_ALSA
    snd_lib_error_set_handler(dropAlsaMessage); // for the rest of the process
#endif
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    m_open = openDevice();
    if (!m_open)
        std::fprintf(stderr, "kravix-dice: no sound: %s\n", SDL_GetError());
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
    Mix_FreeChunk(std::exchange(m_playing, nullptr));
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_deviceOpen = false;
}

// Runs on SDL's audio thread (or inside Mix_HaltChannel): asks the message
// loop to close the device if nothing plays by then. What is still queued goes
// with the output.
void SdlSoundOutput::soundEnded(int) {
    if (SdlSoundOutput *output = currentOutput)
        QMetaObject::invokeMethod(
            output,
            [output] {
                if (output->m_deviceOpen && !Mix_Playing(Channel))
                    output->closeDevice();
            },
            Qt::QueuedConnection);
}

void SdlSoundOutput::play(const QString &path, PlayMode mode) {
    if (!m_open || !openDevice())
        return;
    const RegularFileRead read = readRegularFile(path, MaxSoundFileBytes);
    Mix_Chunk *chunk = read.failure.isEmpty() ? loadWavChunk(read.bytes) : nullptr;
    if (!chunk && mode == PlayMode::NoWait)
        chunk = loadWavChunk(alertSoundWav());
    if (!chunk)
        return; // waiting: silence, and nothing to wait for
    Mix_HaltChannel(Channel);
    Mix_FreeChunk(std::exchange(m_playing, chunk));
    Mix_PlayChannel(Channel, chunk, 0);
    while (mode == PlayMode::Wait && Mix_Playing(Channel))
        SDL_Delay(WaitPollMs);
}
