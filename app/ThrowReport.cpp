#include "ThrowReport.h"

#include "DiceRow.h"
#include "HandlerGuard.h"
#include "StretchImage.h"
#include "ThrowObserver.h"

#include <optional>

namespace {

// A throw under way, as far as its report needs it.
struct RunningThrow {
    const DiceRow &dice;
    const std::vector<int> &thrown;
    std::vector<std::optional<JpegPicture>> before; // each die's picture when the throw began
    std::optional<std::vector<LandedDie>> landed;   // taken early, see reportThrow
};

std::vector<RunningThrow *> &runningThrows() {
    static std::vector<RunningThrow *> running; // outermost first
    return running;
}

std::vector<LandedDie> landedDice(const DiceRow &dice, const std::vector<int> &thrown) {
    std::vector<LandedDie> landed;
    for (int slot : thrown) {
        const StretchImage *die = dice.die(slot);
        landed.push_back({slot, die->pictureSource(), die->picture()});
    }
    return landed;
}

// Every die of the throw shows a picture loaded since the throw began.
bool allDiceReloaded(const RunningThrow &running) {
    for (std::size_t i = 0; i < running.thrown.size(); ++i) {
        const std::optional<JpegPicture> &now = running.dice.die(running.thrown[i])->picture();
        const std::optional<JpegPicture> &before = running.before[i];
        // A load reads the file into bytes of its own: the same bytes, the same load.
        if (!now || (before && now->bytes().constData() == before->bytes().constData()))
            return false;
    }
    return true;
}

} // namespace

void reportThrow(ThrowObserver *observer, const DiceRow &dice, const QString &name,
                 const std::vector<int> &thrown, const std::function<void()> &run) {
    if (!observer) {
        run();
        return;
    }
    // A throw started inside another one (a die clicked while a card's dice
    // roll) runs where the outer throw lets the message loop run: before the
    // outer dice roll, or after all of them landed. In the second case the
    // outer throw's faces are taken now, before this throw may roll one again.
    for (RunningThrow *outer : runningThrows())
        if (!outer->landed && allDiceReloaded(*outer))
            outer->landed = landedDice(outer->dice, outer->thrown);

    RunningThrow self{dice, thrown, {}, std::nullopt};
    for (int slot : thrown)
        self.before.push_back(dice.die(slot)->picture());
    runningThrows().push_back(&self);
    struct Finish {
        ~Finish() { runningThrows().pop_back(); }
    } finish;

    FinishedThrow finished{name, {}, std::nullopt};
    try {
        run();
    } catch (const std::exception &) {
        finished.error = currentErrorMessage();
        observer->throwFinished(finished);
        throw;
    }
    finished.dice = self.landed ? *self.landed : landedDice(dice, thrown);
    observer->throwFinished(finished);
}
