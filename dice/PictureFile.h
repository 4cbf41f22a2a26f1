#pragma once

#include <QByteArray>
#include <QString>

// Reads a whole picture file, `path` relative to the working directory. Throws
// PlatformError with "Cannot open file "<full path>". <reason>", the reason in
// the system's own words; anything but a regular file is refused at once.
QByteArray readPictureFile(const QString &path);

// Picture files larger than this are refused instead of being read whole.
inline constexpr qint64 MaxPictureFileBytes = 128LL * 1024 * 1024;
