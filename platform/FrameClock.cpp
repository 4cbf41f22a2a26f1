/*
 * Sleeps and draws a seed from the clock, each through a hook that replaces the real call while it
 * is set.
 */
#include "FrameClock.h"

#include <QThread>
#include <chrono>

namespace {
SleepHook &sleepHook() {
    // Built on first use, so it is ready even during static initialisation.
    static SleepHook hook;
    return hook;
}
ClockHook &clockHook() {
    static ClockHook hook;
    return hook;
}
} // namespace

void sleepBlocking(int ms) {
    if (sleepHook())
        return sleepHook()(ms);
    QThread::msleep(static_cast<unsigned long>(ms));
}

ScopedHook<SleepHook> setSleepHook(SleepHook hook) {
    return {sleepHook(), std::move(hook)};
}

std::uint32_t clockSeed() {
    if (clockHook())
        return clockHook()();
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    return static_cast<std::uint32_t>(ticks);
}

ScopedHook<ClockHook> setClockHook(ClockHook hook) {
    return {clockHook(), std::move(hook)};
}
