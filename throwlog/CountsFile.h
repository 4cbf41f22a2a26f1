#pragma once

#include "DieSlots.h"
#include "FacePath.h"

#include <QString>
#include <array>
#include <numeric>
#include <optional>

// How often each face came up, for one die colour: index face - 1.
using FaceTally = std::array<quint64, FacesPerDie>;

// The faces counted per colour; both blue dice count as blue, both green as green.
struct FaceCounts {
    std::array<FaceTally, AllColours.size()> byColour{}; // in the order of AllColours

    FaceTally &tally(DieColour colour) { return byColour[std::size_t(colour)]; }
    const FaceTally &tally(DieColour colour) const { return byColour[std::size_t(colour)]; }
    friend bool operator==(const FaceCounts &, const FaceCounts &) = default;
};

inline quint64 throwCount(const FaceTally &tally) {
    return std::accumulate(tally.begin(), tally.end(), quint64(0));
}

// The face counts kept from one session to the next: a small JSON file,
// {"yellow": [n1, ..., n6], "red": ..., "blue": ..., "green": ...}; keys it does
// not know are left alone. Several copies of the program may count into it at
// once: each save takes a lock beside the file, reads what the file holds then,
// adds the throws this copy counted since its own last save and replaces the
// file whole, so that no throw is lost or counted twice.
class CountsFile {
public:
    explicit CountsFile(QString path) : m_path(std::move(path)) {}

    static QString defaultPath(); // "face-counts.json" in the configuration folder
    const QString &path() const { return m_path; }
    QString lockPath() const { return m_path + QStringLiteral(".lock"); }

    // The counts in the file, which this copy now knows it to hold. A missing
    // file gives zero counts quietly; an empty, unreadable or damaged one zero
    // counts and one line on stderr.
    FaceCounts load();

    // Adds the throws in `counts` beyond those last loaded or saved to what the
    // file holds now, and returns the file's new counts. On failure the file
    // stays as it was and the throws go into the next save. A damaged file is
    // replaced, starting from zero; one that cannot be read never is.
    std::optional<FaceCounts> save(const FaceCounts &counts);

    // What the file holds now (read without the lock: it is only ever replaced
    // whole) plus the throws in `counts` not saved yet; nothing, and nothing
    // told, when it is damaged or cannot be read.
    std::optional<FaceCounts> reread(const FaceCounts &counts);

    // Sets every count in the file to zero: a copy that has it open goes on
    // adding only its later throws.
    bool clear();

    // At quit: saves the throws in `counts` not saved yet, if there are any, and
    // when that fails as well, says on stderr which faces are lost and why.
    // Returns whether every throw is kept.
    bool saveAtQuit(const FaceCounts &counts);

    // Why the last save or clear failed, naming the file; empty after one that
    // succeeded. Also told on stderr, once until a save succeeds again.
    const QString &saveFailure() const { return m_saveFailure; }

private:
    // Adds `throws` to the counts in the file, or with `add` false sets them to zero.
    std::optional<FaceCounts> write(bool add, const FaceCounts &throws);
    void noteReadProblem(const QString &problem); // told once while it stays the same

    QString m_path;
    FaceCounts m_known; // what the file held after this copy's last load, save or reread
    QString m_saveFailure;
    QString m_saveFailureReason; // "its folder cannot be made"
    QString m_readProblemTold;
};
