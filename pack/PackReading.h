#pragma once

#include "PackArchive.h"
#include "PackEntries.h"

// readPackBytes in its two halves, for the fuzzer and the tests that link the
// unpacking itself (PackEntries::read) rather than load the pack-file module.

// Every name a pack may hold with the most it may unpack to, and the bounds
// on the whole pack (PackFormat.h).
PackEntryLimits packEntryLimits();

// The pack that the unpacked `entries` make: the mimetype first, a manifest
// that lists exactly the items there are with their checksums, every item
// usable; the contents are empty when anything is refused.
PackReading readingOf(const PackEntries &entries);
