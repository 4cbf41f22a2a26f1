#pragma once

#include <QByteArray>
#include <QDataStream>
#include <QtEndian>

#include <cstdint>
#include <vector>

// A complete RIFF WAVE file of 16-bit mono PCM at `rateHz` samples a second: the plain 44-byte
// header, then the samples, little-endian. The program's alert, the sample sounds and the
// tests' tones are all written by it.
inline QByteArray monoPcm16Wav(const std::vector<std::int16_t> &samples, int rateHz) {
    const auto dataBytes = quint32(samples.size() * 2);
    QByteArray wav;
    QDataStream out(&wav, QDataStream::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << quint32(36 + dataBytes); // counted from "WAVE" to the end of the samples
    out.writeRawData("WAVEfmt ", 8);
    // The PCM format chunk, 16 bytes: PCM, one channel, samples and bytes a second, bytes a
    // frame, bits a sample.
    out << quint32(16) << quint16(1) << quint16(1) << quint32(rateHz) << quint32(rateHz * 2)
        << quint16(2) << quint16(16);
    out.writeRawData("data", 4);
    out << dataBytes;
    const qsizetype header = wav.size();
    wav.resize(header + qsizetype(dataBytes)); // the samples at once: ten seconds are 441 KB
    qToLittleEndian<qint16>(samples.data(), qsizetype(samples.size()), wav.data() + header);
    return wav;
}
