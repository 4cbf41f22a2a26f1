#pragma once

#include "PackFormat.h"

// Writing and reading pack files with libzip.

// The pack file of `contents`: "mimetype" first and stored, then
// "manifest.json" with the checksum of every item, "preview.png" when there is
// one, then the items. Throws PlatformError when libzip fails.
QByteArray packFileBytes(const PackContents &contents);

// Writes the pack file at `path`, replaced whole (written beside it, then
// renamed over it). Throws PlatformError naming the file and the reason.
void writePackFile(const QString &path, const PackContents &contents);

// What reading a pack gave: its contents, or every reason it is refused, each
// naming the entry. Only expected names are taken, each once whatever its
// case; no entry name is ever used as a path; links, folders, encrypted
// entries and unknown compression are refused; the bytes each entry actually
// unpacks to are counted and bounded; overlapping entries are refused; the
// manifest's version and checksums are checked, every face decoded and every
// sound checked as the program plays it. Partial packs are fine.
struct PackReading {
    PackContents contents;
    QStringList refusals;
    bool ok() const { return refusals.isEmpty(); }
};
PackReading readPackFile(const QString &path);
PackReading readPackBytes(const QByteArray &bytes);
