// Prints the throw figures: the wall time of a single-die throw and of the
// six-dice BFG throw with the real frame waits, each divided by twelve frame
// waits per die; the median of the throws' ratios, with their interquartile
// range. Each throw is timed in a pair with its bare waits (ThrowTiming.h).
// Sound FX is off: the figures time the dice, not a sound that the BFG throw
// waits for.
//
// Run it in a folder that holds the sample faces (dice/).

#include "BenchApplication.h"
#include "BenchWindow.h"
#include "FacePath.h"
#include "FrameClock.h"
#include "ThrowTable.h"
#include "ThrowTiming.h"

#include <cstddef>

namespace {

constexpr int SingleRuns = 31; // single-die throws timed, about half a second each
constexpr int SixRuns = 15;    // BFG throws timed, about three seconds each

} // namespace

int main(int argc, char *argv[]) {
    BenchApplication app(argc, argv);
    BenchWindow window;
    Game &game = window.game;
    window.soundOff();

    // The frames of one die's roll, each followed by its wait.
    constexpr int perDie = AnimationPasses * FacesPerDie;
    // One of each first, untimed and without waits: the first throw pays for lazy set-up.
    {
        const ScopedHook<SleepHook> noWaits(sleepHook, [](int) {});
        game.throwDie(1);
        game.throwCard(ThrowId::BFGThrow);
    }

    // The single-die throws go round the six dice.
    std::size_t turn = 0;
    printThrowRatio("throw_ratio_single", SingleRuns, perDie,
                    [&] { game.throwDie(int(turn++ % SlotCount) + 1); });
    printThrowRatio("throw_ratio_six", SixRuns, throwRow(ThrowId::BFGThrow).diceCount * perDie,
                    [&] { game.throwCard(ThrowId::BFGThrow); });
    return 0;
}
