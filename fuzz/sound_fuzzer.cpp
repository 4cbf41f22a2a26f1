// Fuzz target: a sound file as the player loads it (loadWavChunk: our check of
// the RIFF WAVE layout, then Mix_LoadWAV_RW from memory and the conversion to
// the device's format), with SDL's dummy audio driver opened once, the way the
// program opens it. An unplayable file gives null; anything else (a crash, a
// hang, a memory blow-up) is a finding.

#include "SdlSoundOutput.h"
#include "WavFile.h"

#include <QByteArray>
#include <SDL_mixer.h>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    // No sound card needed, and none used: the dummy driver mixes into nothing.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    static std::unique_ptr<SdlSoundOutput> device = std::make_unique<SdlSoundOutput>();
    if (!device->isOpen()) {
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
