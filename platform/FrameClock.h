#pragma once

#include "ScopedHook.h"

#include <cstdint>
#include <functional>

// Blocks the thread for `ms` milliseconds; the message loop does not run meanwhile.
void sleepBlocking(int ms);

using SleepHook = std::function<void(int ms)>;
// Test seam: replaces the blocking sleep while the returned guard lives.
ScopedHook<SleepHook> setSleepHook(SleepHook hook);

// The low 32 bits of a running high-resolution monotonic clock: the seed of the
// random generator.
std::uint32_t clockSeed();

using ClockHook = std::function<std::uint32_t()>;
// Test seam: `clockSeed()` reads `hook` instead of the clock while the guard lives.
ScopedHook<ClockHook> setClockHook(ClockHook hook);
