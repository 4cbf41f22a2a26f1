#pragma once

#include "PackFormat.h"
#include "ZipEntries.h"

#include <QStringList>

// Reading pack files, before anything of them is installed. libzip is in the
// pack-file module (PackZipModule.h), loaded on the first pack file written or
// read and kept loaded, so that the program starts without it.

// What reading a pack gave: its contents, or every reason it is refused, each
// naming the entry. The entries are unpacked with the checks of ZipEntries;
// then the manifest's version and checksums are checked, every face decoded and
// every sound checked as the program plays it. Partial packs are fine. Without
// the module, the one refusal says that it cannot be loaded, and why.
struct PackReading {
    PackContents contents;
    QStringList refusals;
    bool ok() const { return refusals.isEmpty(); }
};
PackReading readPackFile(const QString &path);
PackReading readPackBytes(const QByteArray &bytes);
// The same, with the module looked for in `moduleFolders`.
PackReading readPackBytes(const QByteArray &bytes, const QStringList &moduleFolders);

// The two halves of readPackBytes, for the fuzzer and the tests that link the
// unpacking itself rather than load the module: every name a pack may hold with
// the most it may unpack to, and the bounds on the whole pack (Limits.h); and
// the pack that the unpacked `entries` make: the mimetype first, a manifest
// that lists exactly the items there are with their checksums, every item
// usable. The contents are empty when anything is refused.
ZipLimits packEntryLimits();
PackReading readingOf(const ZipEntries &entries);
