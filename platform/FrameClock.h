#pragma once

#include <cstdint>
#include <functional>

// Blocks the thread for `ms` milliseconds; the message loop does not run meanwhile.
void sleepBlocking(int ms);

// Test seam: replaces the blocking sleep (an empty function restores it).
void setSleepHook(std::function<void(int ms)> hook);

// The low 32 bits of a running high-resolution monotonic clock: the seed of the
// random generator.
std::uint32_t clockSeed();
