#pragma once

#include "DieSlots.h"

#include <QString>
#include <array>
#include <functional>

class RandomGenerator;
class StretchImage;

inline constexpr int FrameDelayMs = 40;   // wait after each animation frame
inline constexpr int AnimationPasses = 2; // each pass shows faces 1 to 6

// The six dice of the main window by slot, and what the program does to them:
// start faces, the roll animation, final faces, showing and hiding.
class DiceRow {
public:
    using Dice = std::array<StretchImage *, SlotCount>; // index slot - 1

    DiceRow(const Dice &dice, RandomGenerator &random) : m_dice(dice), m_random(random) {}

    StretchImage *die(int slot) const { return m_dice[std::size_t(slot - 1)]; }

    // Gives each die a random first face, drawing in the order yellow, red,
    // green 1, green 2, blue 1, blue 2.
    void loadStartFaces();

    // Twelve frames: faces 1 to 6 twice, each loaded anew, painted at once and
    // followed by the frame wait. Ends on face 6. Other slots do nothing.
    void rollAnimation(int slot);

    // Draws a face and loads it; painting is left to the caller.
    void loadRandomFace(int slot);

    // Hides all six dice, then lets the message loop paint the empty row.
    void hideAll();
    void showAll();

    // A click on a die: pump, roll, land on a random face, name the throw.
    void singleDieThrow(int slot, const std::function<void(const QString &)> &setStatus);

private:
    Dice m_dice;
    RandomGenerator &m_random; // faces draw from it
};
