/*
 * Runs one throw from start to finish inside a single call, while a scope guard keeps the attack
 * area disabled until the function is left, by return or by exception.
 */
#include "ThrowProcedure.h"

#include "DiceRow.h"
#include "Latin1.h"
#include "MessagePump.h"
#include "PaintErrors.h"
#include "SoundCuePlayer.h"
#include "StretchImage.h"

#include <QPointer>
#include <QWidget>

namespace {
// Enables the attack area again however the throw ends.
class AttackAreaLock {
public:
    explicit AttackAreaLock(QWidget *area) : m_area(area) { m_area->setEnabled(false); }
    ~AttackAreaLock() {
        if (m_area)
            m_area->setEnabled(true);
    }
    AttackAreaLock(const AttackAreaLock &) = delete;
    AttackAreaLock &operator=(const AttackAreaLock &) = delete;

private:
    // Turns null if the widget is destroyed during the throw, and the destructor then leaves it
    // alone.
    QPointer<QWidget> m_area;
};
} // namespace

void runThrow(const ThrowRow &row, const ThrowTarget &target) {
    target.sound.play(row.sound, target.soundOn());
    AttackAreaLock lock(target.attackArea);
    target.dice.hideAll();
    for (int i = 0; i < row.diceCount; ++i)
        target.dice.die(row.dice[std::size_t(i)])->show();
    for (int i = 0; i < row.diceCount; ++i) {
        const int slot = row.dice[std::size_t(i)];
        target.dice.rollAnimation(slot);
        target.dice.loadRandomFace(slot);
        const bool last = i == row.diceCount - 1;
        // With dice 2 and 3 and repaintLastFace false, die 2 is painted here and die 3 is left to
        // the pump below.
        if (!last || row.repaintLastFace)
            repaintNow(target.dice.die(slot));
    }
    pumpMessages();
    target.setStatus(latin1(row.status));
}
