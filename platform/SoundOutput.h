#pragma once

#include <QString>

// How a sound is played.
enum class PlayMode {
    NoWait, // returns at once; an unplayable file gives a short alert instead
    Wait,   // returns when the sound has ended; an unplayable file gives silence
};

// Where the program's sounds go. A new sound cuts off one still playing; a
// failure is never reported.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    virtual void play(const QString &path, PlayMode mode) = 0;
};
