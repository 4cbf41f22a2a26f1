#pragma once

#include <QString>
#include <optional>
#include <vector>

// A die as a throw left it.
struct LandedDie {
    int slot; // 1..6
    int face; // 1..6
    bool operator==(const LandedDie &) const = default;
};

// What a throw was and how it ended, as the game tells its observers.
struct FinishedThrow {
    QString name;                 // "Zombie Throw", or "Red die (F2)" for a single die
    std::vector<LandedDie> dice;  // in throw order; empty when the throw failed
    std::optional<QString> error; // the error that ended the throw
};
