/*
 * Wraps the zipping and unpacking of packs in two C-named functions that hand their outcome back
 * through `result`, with running out of memory turned into an ordinary failure or refusal.
 */
#include "PackFileModule.h"

#include <new>
#include <type_traits>

// The pack-file module's entry points, which the program resolves by name
// (PackWriter.cpp, PackReader.cpp). Nothing thrown crosses into the program.

extern "C" Q_DECL_EXPORT void kravix_dice_zip_pack(const QList<PackFileEntry> &entries,
                                                   PackFileWriting &result) {
    try {
        result = zipPackEntries(entries);
    } catch (const std::bad_alloc &) {
        result = {};
        result.failure = QStringLiteral("Cannot write the pack: there is not enough memory");
    }
}

extern "C" Q_DECL_EXPORT void
kravix_dice_unzip_pack(const QByteArray &file, const PackEntryLimits &limits, PackEntries &result) {
    try {
        result = PackEntries::read(file, limits);
    } catch (const std::bad_alloc &) {
        result = PackEntries::refused(
            QStringLiteral("not a pack: there is not enough memory to unpack it"));
    }
}

// The program finds these by name, so no linker compares the signatures; a parameter changed on
// one side alone stops the build here.
static_assert(std::is_same_v<decltype(&kravix_dice_zip_pack), PackZipFunction>);
static_assert(std::is_same_v<decltype(&kravix_dice_unzip_pack), PackUnzipFunction>);
