#pragma once

#include "PackFormat.h"

#include <QStringList>

// Writing pack files. libzip is in the pack-file module (PackZipModule.h),
// loaded on the first pack file written or read and kept loaded, so that the
// program starts without it.

// The pack file of `contents`: "mimetype" first and stored, then
// "manifest.json" with the checksum of every item, "preview.png" when there is
// one, then the items. Throws PlatformError when libzip fails or the module
// cannot be loaded.
QByteArray packFileBytes(const PackContents &contents);
// The same, with the module looked for in `moduleFolders`.
QByteArray packFileBytes(const PackContents &contents, const QStringList &moduleFolders);

// Writes the pack file at `path`, replaced whole (written beside it, then
// renamed over it). Throws PlatformError naming the file and the reason.
void writePackFile(const QString &path, const PackContents &contents);
