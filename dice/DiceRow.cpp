/*
 * Loads faces into the dice and runs throws synchronously. A throw first pumps waiting messages,
 * then blocks through the roll's 12 frames, at least 480 ms in waits, and last loads the drawn
 * face over the roll's final 6.
 */
#include "DiceRow.h"

#include "FacePath.h"
#include "FrameClock.h"
#include "Latin1.h"
#include "MessagePump.h"
#include "PaintErrors.h"
#include "Random.h"
#include "StretchImage.h"

void DiceRow::loadStartFaces() {
    // Each die takes one draw, so this order decides which die gets which number of the
    // generator's sequence.
    for (int slot : {1, 2, 5, 6, 3, 4})
        loadRandomFace(slot);
}

void DiceRow::rollAnimation(int slot) {
    if (!isSlot(slot))
        return;
    StretchImage *image = die(slot);
    const DieColour colour = slotInfo(slot).colour;
    for (int pass = 0; pass < AnimationPasses; ++pass) {
        for (int face = 1; face <= FacesPerDie; ++face) {
            image->loadFile(facePath(colour, face));
            repaintNow(image);
            // Blocking, not a timer: the message loop must not run between frames, so input
            // waits in the queue until the handler lets it run.
            sleepBlocking(FrameDelayMs);
        }
    }
}

void DiceRow::loadRandomFace(int slot) {
    const int face = int(m_random.draw(FacesPerDie)) + 1;
    die(slot)->loadFile(facePath(slotInfo(slot).colour, face));
}

void DiceRow::hideAll() {
    for (StretchImage *image : m_dice)
        image->hide();
    pumpMessages();
}

void DiceRow::showAll() {
    for (int slot : {2, 1, 3, 4, 5, 6})
        die(slot)->show();
}

void DiceRow::singleDieThrow(int slot, const std::function<void(const QString &)> &setStatus) {
    // Pumped first because the roll handles no messages. The slot must be 1 to 6: the check in
    // rollAnimation() does not guard the two steps after it.
    pumpMessages();
    rollAnimation(slot);
    loadRandomFace(slot);
    setStatus(latin1(slotInfo(slot).throwText));
}
