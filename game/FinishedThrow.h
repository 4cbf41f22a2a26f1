#pragma once

#include "DieSlots.h"
#include "Latin1.h"

#include <QString>
#include <QStringList>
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

// The faces of a throw in words, in throw order: "red 4, blue 2".
inline QString faceWords(const FinishedThrow &finished) {
    QStringList words;
    for (const LandedDie &die : finished.dice)
        words.append(latin1(colourName(slotInfo(die.slot).colour)) + QLatin1Char(' ') +
                     QString::number(die.face));
    return words.join(QStringLiteral(", "));
}

// A throw and its faces, as a screen reader says them: "Zombie Throw: red 4, blue 2".
inline QString throwInWords(const FinishedThrow &finished) {
    return finished.name + QStringLiteral(": ") + faceWords(finished);
}
