/*
 * Judges whether one pack item can be used, answering with an empty string when it can and
 * otherwise with the rest of a sentence that starts with the item's name. Pictures are judged by
 * decoding them. A sound is judged by its chunk headers and format fields alone: soundFault finds
 * the chunks, formatFault checks the format, and the playing length is then worked out from the
 * two.
 */
#include "PackItemChecks.h"

#include "JpegPicture.h"
#include "PackFormat.h"
#include "PlatformError.h"
#include "SdlSoundOutput.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>

QString faceFault(const QByteArray &jpeg) {
    try {
        const JpegPicture picture = JpegPicture::fromData(jpeg);
        if (picture.size().isEmpty())
            return QStringLiteral("is empty");
        // The decoded image is dropped; the call is made for its exception, which reports damage
        // that the header does not show.
        picture.decode(QSize(PreviewFaceSize, PreviewFaceSize));
        return {};
    } catch (const PlatformError &error) {
        return QStringLiteral("is not a face the program can show (%1)").arg(error.message());
    }
}

namespace {
quint16 u16(const char *at) {
    return qFromLittleEndian<quint16>(at);
}
quint32 u32(const char *at) {
    return qFromLittleEndian<quint32>(at);
}

// What the format chunk says, or why it cannot be played.
QString formatFault(const char *format, qint64 length) {
    quint16 tag = u16(format);
    // The fields read below stand at the same offsets in the plain and the extensible form; only
    // the tag moves.
    if (tag == 0xFFFE && length >= 40) // WAVE_FORMAT_EXTENSIBLE: the sub-format's first two bytes
        tag = u16(format + 24);
    const int channels = u16(format + 2);
    const quint32 rateHz = u32(format + 4);
    const int blockAlign = u16(format + 12);
    const int bits = u16(format + 14);
    const bool pcm = tag == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    const bool real = tag == 3 && (bits == 32 || bits == 64);
    if (!pcm && !real)
        return QStringLiteral("holds samples of a kind the program does not play (format %1, "
                              "%2 bits)")
            .arg(tag)
            .arg(bits);
    if (channels < 1 || channels > 8 || rateHz < 1000 || rateHz > 384000)
        return QStringLiteral("has %1 channels at %2 Hz").arg(channels).arg(rateHz);
    // With 2 channels of 16 bits this field must be 4. Together with the limits above, the check
    // keeps it above zero, and soundFault divides by it.
    if (blockAlign != channels * bits / 8)
        return QStringLiteral("has a damaged format chunk");
    return {};
}
} // namespace

QString soundFault(const QByteArray &wav) {
    if (wav.size() < 12 || !wav.startsWith("RIFF") || wav.mid(8, 4) != "WAVE")
        return QStringLiteral("is not a WAV file");
    const char *format = nullptr;
    qint64 formatLength = 0;
    qint64 dataBytes = -1;
    // Chunks as the program's output walks them: each padded to an even length,
    // a length past the end of the file cut to the bytes there are.
    for (qint64 at = 12; at + 8 <= wav.size();) {
        const char *header = wav.constData() + at;
        const qint64 length = std::min<qint64>(u32(header + 4), wav.size() - at - 8);
        // The first chunk of at least 16 bytes counts, since formatFault reads up to byte 15;
        // shorter or repeated ones are passed over.
        if (!format && std::equal(header, header + 4, "fmt ") && length >= 16) {
            format = header + 8;
            formatLength = length;
        } else if (dataBytes < 0 && std::equal(header, header + 4, "data")) {
            dataBytes = length;
        }
        // A chunk of 5 bytes moves on by 8 + 5 + 1 = 14. The step is at least 8, so the loop ends
        // even on empty chunks.
        at += 8 + length + (length & 1);
    }
    if (!format)
        return QStringLiteral("has no format chunk");
    if (const QString fault = formatFault(format, formatLength); !fault.isEmpty())
        return fault;
    if (dataBytes <= 0)
        return QStringLiteral("holds no samples");
    const qint64 channels = u16(format + 2);
    const qint64 frames = dataBytes / u16(format + 12);
    // For example, 176400 bytes at 4 bytes a frame are 44100 frames, which at 44100 Hz become
    // DeviceRateHz + 1. The added frame covers what the division rounds away.
    const qint64 deviceFrames = frames * DeviceRateHz / u32(format + 4) + 1;
    if (frames * channels > MaxSoundSamples || deviceFrames * DeviceChannels > MaxSoundSamples)
        return QStringLiteral("is longer than the program plays");
    return {};
}

QString previewFault(const QByteArray &png) {
    constexpr int MaxSide = 2048; // pixels; the preview is 288 x 192
    QBuffer buffer;
    buffer.setData(png);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    reader.setAllocationLimit(64); // MiB
    const QSize size = reader.size();
    if (!reader.canRead() || size.isEmpty())
        return QStringLiteral("is not a PNG picture");
    // The size comes from the header, so a picture that is too large is refused before its pixels
    // are decoded.
    if (size.width() > MaxSide || size.height() > MaxSide)
        return QStringLiteral("is %1 x %2 pixels, larger than a preview")
            .arg(size.width())
            .arg(size.height());
    if (reader.read().isNull())
        return QStringLiteral("is damaged (%1)").arg(reader.errorString());
    return {};
}
