/*
 * Compares the duration of a throw with the frame waits it contains. The throw handler and a loop
 * of bare waits are timed alternately by the same helper, and both sets of times are then divided
 * by the nominal waiting time, so that the lateness of the waits can be told from the throw's own
 * work.
 */
#include "ThrowTiming.h"

#include "Alternation.h"
#include "Figures.h"
#include "FrameClock.h"
#include "Game.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace {

double elapsedMs(const QElapsedTimer &clock) {
    return double(clock.nsecsElapsed()) / 1e6;
}

double timedMs(const std::function<void()> &work) {
    // Events already pending are handled before the clock starts, or they would be charged to
    // `work`.
    QCoreApplication::processEvents();
    QElapsedTimer clock;
    clock.start();
    work();
    return elapsedMs(clock);
}

} // namespace

void printThrowRatio(const std::string &name, int throws, int frames,
                     const std::function<void()> &handler) {
    // For 72 frames of 40 ms this is 2880 ms, so a throw of 2952 ms has a ratio of 1.025.
    const double nominalMs = double(frames) * FrameDelayMs;
    const auto bareWaits = [frames] {
        for (int i = 0; i < frames; ++i)
            sleepBlocking(FrameDelayMs);
    };
    const PairTimes times = alternatePair(
        throws, [&] { return timedMs(handler); }, [&] { return timedMs(bareWaits); });
    const Spread ratio = spreadOf(dividedBy(times.a, nominalMs));
    const Spread waits = spreadOf(dividedBy(times.b, nominalMs));
    const Spread overBare = spreadOf(pairRatios(times.a, times.b));
    printSpread(name, ratio);
    printNote(name + ": " + std::to_string(throws) + " throws, median " + fixed(median(times.a)) +
              " ms against " + fixed(nominalMs) +
              " ms of frame waits; the bare waits in the same rounds " + fixed(median(times.b)) +
              " ms (ratio " + fixed(waits.median, 3) + ", interquartile range " +
              fixed(waits.iqr(), 3) + "); the throw over its round's bare waits " +
              fixed(overBare.median, 3) + " (interquartile range " + fixed(overBare.iqr(), 3) +
              ")");
}
