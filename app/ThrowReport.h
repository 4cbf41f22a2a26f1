#pragma once

#include <QString>
#include <functional>
#include <vector>

class DiceRow;
class ThrowObserver;

// Runs one throw and then tells `observer` (if there is one) how it ended: the
// dice it threw with the pictures they show, or the error that ended it, which
// goes on to the handler guard. The observer hears of the throw only when the
// throw is done, so it cannot change what the throw does.
void reportThrow(ThrowObserver *observer, const DiceRow &dice, const QString &name,
                 const std::vector<int> &thrown, const std::function<void()> &run);
