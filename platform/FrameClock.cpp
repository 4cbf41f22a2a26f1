#include "FrameClock.h"

#include <QThread>
#include <chrono>

namespace {
std::function<void(int)> &sleepHook() {
    static std::function<void(int)> hook;
    return hook;
}
} // namespace

void sleepBlocking(int ms) {
    if (sleepHook())
        return sleepHook()(ms);
    QThread::msleep(static_cast<unsigned long>(ms));
}

void setSleepHook(std::function<void(int)> hook) {
    sleepHook() = std::move(hook);
}

std::uint32_t clockSeed() {
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    return static_cast<std::uint32_t>(ticks);
}
