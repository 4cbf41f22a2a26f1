/*
 * Decides whether the bytes of a pack's faces, sounds and preview can be used, giving an empty
 * string when they can. Faces and the preview are really decoded, while sounds are judged from
 * their chunks alone. itemFault picks the check from the item's name; a name that is not a face is
 * checked as a sound, so it does not tell unknown names apart.
 */
#include "PackItemChecks.h"

#include "JpegPicture.h"
#include "Limits.h"
#include "PackItems.h"
#include "PackPreview.h"
#include "PlatformError.h"
#include "WavChunks.h"

#include <QBuffer>
#include <QImageReader>

QString faceFault(const QByteArray &jpeg) {
    try {
        const JpegPicture picture = JpegPicture::fromData(jpeg);
        if (picture.size().isEmpty())
            return QStringLiteral("is empty");
        // The decoded picture is dropped: what counts is whether decoding throws, at the same size
        // packPreview draws.
        picture.decode(QSize(PreviewFaceSize, PreviewFaceSize));
        return {};
    } catch (const PlatformError &error) {
        return QStringLiteral("is not a face the program can show (%1)").arg(error.message());
    }
}

namespace {
// Why a sound of this format cannot be played, or nothing.
QString formatFault(const WavFormat &format) {
    const bool pcm = format.tag == 1 && (format.bits == 8 || format.bits == 16 ||
                                         format.bits == 24 || format.bits == 32);
    const bool real = format.tag == 3 && (format.bits == 32 || format.bits == 64);
    if (!pcm && !real)
        return QStringLiteral("holds samples of a kind the program does not play (format %1, "
                              "%2 bits)")
            .arg(format.tag)
            .arg(format.bits);
    if (format.channels < 1 || format.channels > 8 || format.rateHz < 1000 ||
        format.rateHz > 384000)
        return QStringLiteral("has %1 channels at %2 Hz").arg(format.channels).arg(format.rateHz);
    // A block holds one sample for every channel: 2 channels of 16 bits give 2 * 16 / 8 = 4 bytes.
    // With channels and bits bounded above, a match also means blockAlign is at least 1, which
    // soundFault relies on when it divides by it.
    if (format.blockAlign != format.channels * format.bits / 8)
        return QStringLiteral("has a damaged format chunk");
    return {};
}
} // namespace

QString soundFault(const QByteArray &wav) {
    if (!isRiffWave(wav))
        return QStringLiteral("is not a WAV file");
    // Chunks as the program's output walks them.
    const WavChunks chunks = findWavChunks(wav);
    if (chunks.format < 0)
        return QStringLiteral("has no format chunk");
    const WavFormat format = wavFormat(wav, chunks);
    if (const QString fault = formatFault(format); !fault.isEmpty())
        return fault;
    if (chunks.dataBytes <= 0)
        return QStringLiteral("holds no samples");
    // Bytes over block size give the samples per channel: 176400 bytes in blocks of 4 are 44100,
    // one second at 44100 Hz.
    if (!withinSoundSamples(chunks.dataBytes / format.blockAlign, format.channels, format.rateHz))
        return QStringLiteral("is longer than the program plays");
    return {};
}

QString itemFault(const QString &name, const QByteArray &bytes) {
    return isFaceItem(name) ? faceFault(bytes) : soundFault(bytes);
}

QString previewFault(const QByteArray &png) {
    QBuffer buffer;
    buffer.setData(png);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    reader.setAllocationLimit(MaxPackPreviewDecodeMiB);
    const QSize size = reader.size();
    if (!reader.canRead() || size.isEmpty())
        return QStringLiteral("is not a PNG picture");
    // The size comes from the header, so a picture with too long a side is refused before its
    // pixels are decoded.
    if (size.width() > MaxPackPreviewSide || size.height() > MaxPackPreviewSide)
        return QStringLiteral("is %1 x %2 pixels, larger than a preview")
            .arg(size.width())
            .arg(size.height());
    if (reader.read().isNull())
        return QStringLiteral("is damaged (%1)").arg(reader.errorString());
    return {};
}
