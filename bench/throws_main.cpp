// Prints the throw figures: the wall time of a single-die throw and of the
// six-dice BFG throw with the real frame waits, each divided by twelve frame
// waits per die. Sound FX is off: the figures time the dice, not a sound that
// the BFG throw waits for.
//
// Run it in a folder that holds the sample faces (dice/).

#include "BenchApplication.h"
#include "BenchWindow.h"
#include "FacePath.h"
#include "Figures.h"
#include "FrameClock.h"
#include "ThrowTable.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <algorithm>
#include <functional>
#include <string>
#include <string_view>

namespace {

constexpr int SingleRuns = 13; // single-die throws timed, about half a second each
constexpr int SixRuns = 7;     // BFG throws timed, about three seconds each

// The wall time of `runs` throws made by `handler`, each after the message
// loop has settled as it does between two clicks; in milliseconds.
std::vector<double> timeThrows(int runs, const std::function<void()> &handler) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QCoreApplication::processEvents();
        QElapsedTimer clock;
        clock.start();
        handler();
        times.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    return times;
}

std::string describe(const char *what, double ms, double waits) {
    return std::string(what) + ": median " + fixed(ms) + " ms against " + fixed(waits) +
           " ms of frame waits";
}

} // namespace

int main(int argc, char *argv[]) {
    BenchApplication app(argc, argv);
    BenchWindow window;
    Game &game = window.game;
    window.soundOff();

    // The frame waits of one die's roll: the floor of its throw.
    constexpr double perDie = AnimationPasses * FacesPerDie * FrameDelayMs;
    // One of each first, untimed and without waits: the first throw pays for lazy set-up.
    {
        const ScopedHook<SleepHook> noWaits(sleepHook, [](int) {});
        game.throwDie(1);
        game.throwCard(ThrowId::BFGThrow);
    }

    // The single-die throws go round the six dice.
    std::size_t turn = 0;
    const double single =
        median(timeThrows(SingleRuns, [&] { game.throwDie(int(turn++ % SlotCount) + 1); }));
    const double six = median(timeThrows(SixRuns, [&] { game.throwCard(ThrowId::BFGThrow); }));
    const double sixWaits = throwRow(ThrowId::BFGThrow).diceCount * perDie;

    printFigure("throw_ratio_single", single / perDie);
    printFigure("throw_ratio_six", six / sixWaits);
    printNote(describe("single-die throw", single, perDie));
    printNote(describe("BFG throw", six, sixWaits));
    return 0;
}
