#pragma once

#include <QString>

// What the game asks of the screen. The main window is the one real view; tests
// put a view in its place that records every request in order.
class GameView {
public:
    virtual ~GameView() = default;

    // Shows face `face` (1 to 6) of the die's colour on the die in `slot`. A face
    // file that cannot be loaded throws PlatformError, and the die keeps its face.
    virtual void loadFace(int slot, int face) = 0;
    // Paints the die at once, without the message loop; throws PlatformError when
    // its picture cannot be decoded.
    virtual void repaintDie(int slot) = 0;
    virtual void setDieVisible(int slot, bool visible) = 0;
    virtual void setStatus(const QString &text) = 0;
    // The attack area takes no clicks while disabled; it looks the same either way.
    virtual void setAttackAreaEnabled(bool enabled) = 0;
    // The "Sound FX" switch, read when a sound would play.
    virtual bool soundOn() const = 0;
    // Lets the message loop handle every pending message now: queued clicks and
    // keys run here, nested in the caller.
    virtual void letMessagesRun() = 0;
};
