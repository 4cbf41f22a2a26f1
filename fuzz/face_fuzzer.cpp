// Fuzz target: a face file as the program takes it. Loading checks the header
// (JpegPicture::fromData, what loadFile does with the bytes it read); painting
// a die decodes at its 48 x 48 pixels. Errors are the program's PlatformError,
// shown in the error box; anything else (a crash, a hang, a memory blow-up) is
// a finding.

#include "JpegPicture.h"
#include "PlatformError.h"

#include <QByteArray>
#include <QSize>
#include <cstddef>
#include <cstdint>
#include <new>

namespace {
constexpr QSize DieSize(48, 48); // a die's image control, in device pixels
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    try {
        const JpegPicture picture = JpegPicture::fromData(
            QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
        // The image control turns these into a paint error (StretchImage::paintEvent).
        try {
            (void)picture.decode(DieSize);
        } catch (const PlatformError &) {
        } catch (const std::bad_alloc &) {
        }
    } catch (const PlatformError &) {
    }
    return 0;
}
