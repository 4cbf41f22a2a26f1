#pragma once

#include <QByteArray>
#include <QString>

inline constexpr int ImportedFaceSize = 256;   // a face written, pixels a side
inline constexpr int ImportedFaceQuality = 90; // its JPEG quality

// Makes a face file from any picture this Qt reads: its EXIF orientation
// applied, transparency flattened onto white, the centre square cropped,
// scaled smoothly to ImportedFaceSize a side, written as a baseline 8-bit JPEG
// of ImportedFaceQuality. Throws PlatformError with a message that names the
// file and the reason (unreadable, damaged, too many pixels, too large, not a
// regular file: the bounds are in Limits.h).
QByteArray faceFromPicture(const QString &path);
