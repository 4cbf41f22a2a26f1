// Fuzz target: a sound file as the player loads it (loadWavChunk: our check of
// the RIFF WAVE layout, then Mix_LoadWAV_RW from memory and the conversion to
// the device's format), with SDL's dummy audio driver opened once in the
// program's format, as the player opens it for a sound. An unplayable file gives null; anything
// else (a crash, a hang, a memory blow-up) is a finding.

#include "SdlSoundOutput.h"

#include <QByteArray>
#include <SDL.h>
#include <SDL_mixer.h>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    // No sound card needed, and none used: the dummy driver mixes into nothing.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        Mix_OpenAudio(DeviceRateHz, MIX_DEFAULT_FORMAT, DeviceChannels, 1024) != 0) {
        std::fprintf(stderr, "sound_fuzzer: cannot open SDL's dummy audio device\n");
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    if (Mix_Chunk *chunk = loadWavChunk(bytes))
        Mix_FreeChunk(chunk);
    return 0;
}
