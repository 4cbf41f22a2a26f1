#pragma once

#include "Game.h"
#include "SoundOutput.h"
#include "Unit1.h"
#include "Unit2.h"

#include <functional>
#include <vector>

// Discards every sound: the figures time dice, not playback.
class SilentSoundOutput : public SoundOutput {
public:
    void play(const QString &, PlayMode) override {}
};

// The program's two windows as main.cpp builds them, the main window shown and
// exposed, over the faces in the working directory.
struct BenchWindow {
    BenchWindow();
    // Unchecks "Sound FX", so that throws draw no sound variants.
    void soundOff();

    SilentSoundOutput sound;
    Game game{sound};
    TForm1 form{game};
    TForm2 overview;
};

// A throw as a click starts it.
using ThrowCommand = std::function<void(Game &)>;
// The 26 card throws in table order.
const std::vector<ThrowCommand> &cardThrows();
// The single-die throws, slots 1 to 6.
const std::vector<ThrowCommand> &dieThrows();
