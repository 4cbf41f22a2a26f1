#pragma once

#include <QByteArray>
#include <QString>

// What reading a file that must be a regular one gave.
struct RegularFileRead {
    QByteArray bytes;
    QString failure; // empty: `bytes` is the whole file; else why not, in the system's words
};

// Reads the whole file at `path`, at most `maxBytes` of it. Only a regular
// file is read, directly or through links: a directory, named pipe, device or
// socket is refused at once, without waiting for a writer or reading without
// end. A file longer than `maxBytes` is refused as "File too large".
RegularFileRead readRegularFile(const QString &path, qint64 maxBytes);
