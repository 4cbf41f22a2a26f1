// Fuzz target: a pack file as the program reads it before installing it
// (readPackBytes: libzip over our recording source, every entry's name, kind,
// size, expansion and overlap, the manifest, the checksums, each face decoded
// and each sound checked). A refused pack is fine; a crash, a hang or a memory
// blow-up is a finding. The unpacking is linked in rather than loaded from the
// pack-file module, so that it is instrumented with the rest.

#include "PackFileReader.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const PackReading reading = readingOf(ZipEntries::read(bytes, packEntryLimits()));
    // A pack taken whole has items, and its refusals are empty.
    if (reading.ok() && reading.contents.items.isEmpty())
        __builtin_trap();
    return 0;
}
