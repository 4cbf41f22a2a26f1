#pragma once

#include "JpegPicture.h"

#include <QString>
#include <optional>
#include <vector>

// A die as a finished throw left it: the picture it shows and the file that
// picture was loaded from.
struct LandedDie {
    int slot;                           // 1..6
    QString source;                     // the face path loaded last
    std::optional<JpegPicture> picture; // the picture shown, not read again
};

// What a throw was and how it ended.
struct FinishedThrow {
    QString name;                 // "Zombie Throw", or "Red die (F2)" for a single die
    std::vector<LandedDie> dice;  // in throw order; empty when the throw failed
    std::optional<QString> error; // the error that ended the throw
};

// Told of every throw when it has ended, after the program is done with it.
class ThrowObserver {
public:
    virtual ~ThrowObserver() = default;
    virtual void throwFinished(const FinishedThrow &finished) = 0;
};

// "Red die (F2)": a single-die throw as the log names it.
QString singleDieThrowName(int slot);
