#pragma once

#include <QByteArray>

struct Mix_Chunk;

// The program plays WAV files only, and looks at one before SDL does: SDL_mixer
// hands anything else to its music decoders, and its WAV reader allocates what
// a chunk header claims before reading what is there.

// Returns the bytes of a RIFF WAVE file ready for SDL, every chunk cut to the
// bytes the file really holds, or an empty array when the file is not one the
// program plays: no RIFF WAVE header, or more samples than MaxSoundSamples.
QByteArray playableWav(QByteArray bytes);

// Loads the sound in `bytes` the way the player does (playableWav, then
// Mix_LoadWAV_RW from memory), converted to the open device's format. Returns
// null when it cannot be played. The audio device must be open.
Mix_Chunk *loadWavChunk(const QByteArray &bytes);

// The device's format: every sound is converted to it when loaded.
inline constexpr int DeviceRateHz = 44100;
inline constexpr int DeviceChannels = 2;

// A sound holding more samples than this, counted over its channels in the
// file and again after conversion to the device's 44.1 kHz stereo, is refused
// (about three minutes of stereo at 44.1 kHz). SDL converts a whole sound at
// load: a 13 KB file declaring 1 sample a second would otherwise take seconds
// and half a gigabyte.
inline constexpr long long MaxSoundSamples = 16LL * 1024 * 1024;
