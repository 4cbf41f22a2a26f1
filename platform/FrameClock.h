#pragma once

#include "ScopedHook.h"

#include <QThread>
#include <chrono>
#include <cstdint>
#include <functional>

// Test seams, each set for the life of a ScopedHook: the blocking sleep, and
// the clock that seeds the random generator.
using SleepHook = std::function<void(int ms)>;
using ClockHook = std::function<std::uint32_t()>;
inline SleepHook sleepHook;
inline ClockHook clockHook;

// Blocks the thread for `ms` milliseconds; the message loop does not run meanwhile.
inline void sleepBlocking(int ms) {
    if (sleepHook)
        return sleepHook(ms);
    QThread::msleep(static_cast<unsigned long>(ms));
}

// The low 32 bits of a running high-resolution monotonic clock: the seed of the
// random generator.
inline std::uint32_t clockSeed() {
    if (clockHook)
        return clockHook();
    return static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}
