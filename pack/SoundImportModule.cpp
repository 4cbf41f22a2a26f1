#include "SoundConversion.h"

#include <new>
#include <type_traits>

// The converter module's entry point, which the program resolves by name
// (SoundImport.cpp). Nothing thrown crosses into the program.
extern "C" Q_DECL_EXPORT void kravix_dice_convert_recording(const QByteArray &bytes,
                                                            const SoundImportOptions &options,
                                                            SoundConversion &result) {
    try {
        result = convertRecording(bytes, options);
    } catch (const std::bad_alloc &) {
        result = {};
        result.failure = QStringLiteral("there is not enough memory to convert it");
    }
}

static_assert(std::is_same_v<decltype(&kravix_dice_convert_recording), SoundConverterFunction>);
