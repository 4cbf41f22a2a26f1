#pragma once

// The sample pack's sounds, as the art tool makes them (tools/artgen/sounds.cpp)
// and as every sound brought in is written: 16-bit PCM at this rate, one
// channel, at this level. The level is the loudest momentary loudness
// (LoudnessMeter.h), the measure that is right for short effects; the art tool
// brings each of its sounds to it, so that it is their median too.
inline constexpr int SampleSoundRateHz = 22050;
inline constexpr int SampleSoundChannels = 1;
inline constexpr double SampleSoundLufs = -21.0;
