#pragma once

#include "DieSlots.h"
#include "FinishedThrow.h"
#include "Random.h"
#include "SoundCue.h"
#include "ThrowTable.h"

#include <QObject>
#include <array>
#include <bitset>

class GameView;
class SoundOutput;

inline constexpr int FrameDelayMs = 40;   // wait after each animation frame
inline constexpr int AnimationPasses = 2; // each pass shows faces 1 to 6

// The game under the windows: the one random generator, the six dice (the face
// each shows and whether it is visible) and every command on them, run step by
// step. It reaches the screen only through its view, and tells its observers of
// every throw once it has ended. An error (a face that cannot be loaded or
// painted) ends the command where it arose and goes on to the caller.
class Game : public QObject {
    Q_OBJECT
public:
    explicit Game(SoundOutput &sound, QObject *parent = nullptr)
        : QObject(parent), m_sound(sound, m_random) {}

    // The screen the commands work on; set before the first command.
    void setView(GameView *view) { m_view = view; }

    // A new game: seeds the generator from the clock and gives each die a random
    // face, drawing in the order yellow, red, green 1, green 2, blue 1, blue 2.
    void start();

    // Twelve frames on the die in `slot`: faces 1 to 6 twice, each loaded,
    // painted at once and followed by the frame wait. Other slots do nothing.
    void rollAnimation(int slot);
    // Hides the six dice, then lets the message loop paint the empty row.
    void hideDice();

    // The small buttons at the right of the dice row (F11, F12).
    void showAllDice();
    void hideAllDice();

    // A click on a die: messages, roll, a random final face, the status text.
    void throwDie(int slot);
    // A die's key: shows the die if it is hidden, then throws it as a click does.
    void throwDieByKey(int slot);
    // A click on a card: its sound, the attack area locked, its dice rolled one
    // after another, messages, its status text, the area unlocked.
    void throwCard(ThrowId card);

    // The About button's sound, when sound is on.
    void playAboutSound();

    int face(int slot) const { return m_faces[std::size_t(slot - 1)]; } // 0 before the first face
    bool isVisible(int slot) const { return !m_hidden[std::size_t(slot - 1)]; }
    RandomGenerator &generator() { return m_random; }

signals:
    void throwFinished(const FinishedThrow &finished);

private:
    void loadFace(int slot, int face);
    int landOnRandomFace(int slot);
    void setVisible(int slot, bool visible);
    template <class Run> void report(const QString &name, Run run);

    GameView *m_view = nullptr;
    RandomGenerator m_random;
    SoundCuePlayer m_sound;
    std::array<int, SlotCount> m_faces{};
    std::bitset<SlotCount> m_hidden;
};
