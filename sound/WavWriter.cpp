/*
 * Builds a whole WAV file in memory, header first, with each number stored little-endian whatever
 * the host's byte order.
 */
#include "WavWriter.h"

#include <QtEndian>

namespace {
constexpr quint32 FmtChunkBytes = 16;   // the PCM format chunk without its header
constexpr quint32 HeaderTailBytes = 36; // RIFF size field counts from "WAVE" to the samples
constexpr quint16 PcmFormat = 1;
constexpr quint16 Channels = 1;
constexpr quint16 BytesPerSample = 2;

void put16(QByteArray &out, quint16 v) {
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}
void put32(QByteArray &out, quint32 v) {
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}
} // namespace

QByteArray monoPcm16Wav(const std::vector<std::int16_t> &samples, int rateHz) {
    const auto dataBytes = quint32(samples.size() * BytesPerSample);
    QByteArray wav;
    // The 8 bytes are "RIFF" and the size field itself, which the 36 leaves out: three samples
    // take 36 + 8 + 6 = 50 bytes.
    wav.reserve(qsizetype(HeaderTailBytes + 8 + dataBytes));
    wav.append("RIFF");
    put32(wav, HeaderTailBytes + dataBytes);
    wav.append("WAVEfmt ");
    put32(wav, FmtChunkBytes);
    put16(wav, PcmFormat);
    put16(wav, Channels);
    put32(wav, quint32(rateHz));
    // Bytes a second: 44100 Hz gives 44100 * 1 * 2 = 88200.
    put32(wav, quint32(rateHz) * Channels * BytesPerSample);
    put16(wav, Channels * BytesPerSample);
    put16(wav, BytesPerSample * 8);
    wav.append("data");
    put32(wav, dataBytes);
    // The cast keeps the bit pattern: -2 becomes 0xFFFE, stored as FE FF.
    for (std::int16_t sample : samples)
        put16(wav, quint16(sample));
    return wav;
}
