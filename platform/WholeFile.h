#pragma once

#include <QByteArray>
#include <QString>

// Reading and writing whole files: the items of a pack, and what is copied between packs.

// The whole regular file at `path`, at most `maxBytes` of it. Throws
// PlatformError "Cannot read "<path>": <reason>".
QByteArray readWholeFile(const QString &path, qint64 maxBytes);

// Makes `bytes` the whole file at `path`, its folder made first: written beside
// it, then renamed over it, so that a reader opens the old file or the new one,
// never a part. Throws PlatformError "Cannot write "<path>": <reason>".
void writeWholeFile(const QString &path, const QByteArray &bytes);
