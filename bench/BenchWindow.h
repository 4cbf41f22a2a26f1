#pragma once

#include "Random.h"
#include "SoundOutput.h"
#include "Unit1.h"
#include "Unit2.h"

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

    SilentSoundOutput sound;
    RandomGenerator random;
    TForm1 form{sound, random};
    TForm2 overview;
};

// A throw as a click starts it.
using ThrowHandler = void (TForm1::*)();
// The 26 card throws in table order.
const std::vector<ThrowHandler> &cardThrows();
// The single-die throws, slots 1 to 6.
const std::vector<ThrowHandler> &dieThrows();
