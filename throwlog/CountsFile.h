#pragma once

#include "FaceCounts.h"

#include <QString>

// The face counts kept from one session to the next: a small JSON file in the
// user's configuration folder, {"yellow": [n1, ..., n6], "red": ..., "blue": ...,
// "green": ...}. Keys it does not know are left alone when read.
class CountsFile {
public:
    explicit CountsFile(QString path) : m_path(std::move(path)) {}

    // "face-counts.json" in QStandardPaths::AppConfigLocation.
    static QString defaultPath();

    const QString &path() const { return m_path; }

    // The counts in the file. A missing, empty, unreadable or corrupt file
    // gives zero counts and one line on stderr saying why.
    FaceCounts load() const;

    // Replaces the file atomically: a failed write leaves the last good file.
    // A failure is told on stderr (once per file) and returns false.
    bool save(const FaceCounts &counts);

private:
    QString m_path;
    bool m_saveFailureTold = false;
};
