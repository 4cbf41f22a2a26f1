#pragma once

#include "ThrowTable.h"

#include <QString>
#include <functional>

class DiceRow;
class QWidget;
class SoundCuePlayer;

// What a throw touches of the main window.
struct ThrowTarget {
    DiceRow &dice;
    SoundCuePlayer &sound;
    QWidget *attackArea;           // disabled while the dice roll
    std::function<bool()> soundOn; // the "Sound FX" box, read when playing
    std::function<void(const QString &)> setStatus;
};

// Throws a card's dice: sound, lock the attack area, hide all dice, show the
// row's dice, roll each and land it on a random face, pump, name the throw,
// unlock. A failed face load or painting ends the throw there; the attack area
// is unlocked all the same, so that the cards still take clicks.
void runThrow(const ThrowRow &row, const ThrowTarget &target);
