#pragma once

#include "PackFormat.h"

// Writing and reading pack files. libzip is in the module kravix-dice-packfile
// (PackFileModule.h), loaded from moduleFolders() (Modules.h) on the first pack
// file written or read and kept loaded, so that the program starts without it.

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

// What reading a pack gave: its contents, or every reason it is refused, each
// naming the entry. Only expected names are taken, each once whatever its
// case; no entry name is ever used as a path; links, folders, encrypted
// entries and unknown compression are refused; the bytes each entry actually
// unpacks to are counted and bounded; overlapping entries are refused; the
// manifest's version and checksums are checked, every face decoded and every
// sound checked as the program plays it. Partial packs are fine. Without the
// module, the one refusal says that it cannot be loaded, and why.
struct PackReading {
    PackContents contents;
    QStringList refusals;
    bool ok() const { return refusals.isEmpty(); }
};
PackReading readPackFile(const QString &path);
PackReading readPackBytes(const QByteArray &bytes);
// The same, with the module looked for in `moduleFolders`.
PackReading readPackBytes(const QByteArray &bytes, const QStringList &moduleFolders);
