#pragma once

#include "FaceCounts.h"

#include <QString>
#include <optional>

// The face counts kept from one session to the next: a small JSON file in the
// user's configuration folder, {"yellow": [n1, ..., n6], "red": ..., "blue": ...,
// "green": ...}. Keys it does not know are left alone when read.
//
// Several copies of the program may count into one file at once. Each save
// takes a lock beside the file, reads what the file holds then, adds the
// throws this copy counted since its own last save and replaces the file whole,
// so no copy's throws are lost and none is counted twice.
class CountsFile {
public:
    explicit CountsFile(QString path) : m_path(std::move(path)) {}

    // "face-counts.json" in QStandardPaths::AppConfigLocation.
    static QString defaultPath();

    const QString &path() const { return m_path; }
    // The lock file beside it, held by one save at a time.
    QString lockPath() const { return m_path + QStringLiteral(".lock"); }

    // The counts in the file, and from now on the counts this copy knows the
    // file to hold. A missing file gives zero counts quietly; an empty,
    // unreadable or damaged one gives zero counts and one line on stderr
    // saying why.
    FaceCounts load();

    // Saves `counts`: the counts last loaded or given back by a save, plus the
    // throws counted since. Those throws are added to what the file holds now,
    // under the lock, and the file is replaced whole. Returns the file's new
    // counts. On failure the file is left as it was and nothing is returned;
    // the same throws are then added by the next save that succeeds.
    // A damaged file is replaced, its counts starting from zero; a file that
    // exists but cannot be read is never replaced.
    std::optional<FaceCounts> save(const FaceCounts &counts);

    // The counts to show now that another copy may have saved: what the file
    // holds plus the throws in `counts` this copy has not saved yet. Read
    // without the lock (the file is only ever replaced whole). Nothing, and
    // nothing told, when the file is damaged or cannot be read.
    std::optional<FaceCounts> reread(const FaceCounts &counts);

    // Sets every count in the file to zero, under the lock, for every copy:
    // a copy that has the file open goes on adding only its later throws.
    bool clear();

    // Why the last save or clear failed, as one line naming the file; empty
    // when it succeeded. A failure is also told on stderr, once until a save
    // succeeds again.
    const QString &saveFailure() const { return m_saveFailure; }

private:
    enum class Change { Add, Clear };
    // The throws in `counts` beyond what the file held after the last load,
    // save or reread.
    FaceCounts unsaved(const FaceCounts &counts) const;
    // Adds `throws` to the file's counts, or sets them to zero, under the lock.
    std::optional<FaceCounts> write(Change change, const FaceCounts &throws);
    // Tells on stderr why the file's counts start from zero, unless that was
    // the last thing told about it.
    void tellReadProblem(const QString &problem);

    QString m_path;
    FaceCounts m_known;        // what the file held after this copy's last load, save or reread
    QString m_saveFailure;     // empty after a save that succeeded
    QString m_readProblemTold; // the last line told about a damaged file
};
