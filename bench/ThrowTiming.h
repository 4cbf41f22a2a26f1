#pragma once

#include <functional>
#include <string>

// Times `throws` throws made by `handler`, each after the message loop has
// settled as it does between two clicks, each in a pair with the bare frame
// waits it stands against: `frames` blocking waits of the frame delay and
// nothing else, right before or after it (Alternation.h). Prints `name`, the
// median of the throws' ratios to the nominal waits (frames × the delay) with
// its interquartile range, and notes the same for the bare waits: how much of
// the figure the machine's own lateness in waking from a wait makes.
void printThrowRatio(const std::string &name, int throws, int frames,
                     const std::function<void()> &handler);
