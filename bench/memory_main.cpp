// Prints rss_growth_kib_1000_throws: the resident memory after 1,000 throws
// minus that after the first 10, the frame wait set to nothing. The throws go
// round the 26 card throws and the six dice, with Sound FX on (sounds are
// discarded), and the message loop runs between two of them as between clicks.
//
// Run it in a folder that holds the sample faces (dice/).

#include "BenchApplication.h"
#include "BenchWindow.h"
#include "Figures.h"
#include "FrameClock.h"
#include "ProcessMemory.h"

#include <string>

namespace {

constexpr int SettleThrows = 10; // throws before the first reading
constexpr int TotalThrows = 1000;

// Throw `index` of the round: the card throws in table order, then the dice.
void throwNext(Game &game, int index) {
    const std::size_t cards = cardThrows().size(), round = cards + dieThrows().size();
    const std::size_t turn = std::size_t(index) % round;
    (turn < cards ? cardThrows()[turn] : dieThrows()[turn - cards])(game);
    QCoreApplication::processEvents();
}

} // namespace

int main(int argc, char *argv[]) {
    BenchApplication app(argc, argv);
    BenchWindow window;
    const ScopedHook<SleepHook> noWaits(sleepHook, [](int) {});

    int index = 0;
    while (index < SettleThrows)
        throwNext(window.game, index++);
    const long settled = residentKib();
    while (index < TotalThrows)
        throwNext(window.game, index++);
    const long after = residentKib();

    printFigure("rss_growth_kib_1000_throws", double(after - settled), 0);
    printNote("resident after " + std::to_string(SettleThrows) +
              " throws: " + std::to_string(settled) + " KiB, after " + std::to_string(TotalThrows) +
              ": " + std::to_string(after) + " KiB");
    return 0;
}
