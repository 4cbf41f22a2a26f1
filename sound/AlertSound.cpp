#include "AlertSound.h"

#include <QtEndian>
#include <cmath>
#include <numbers>

namespace {
constexpr int SampleRate = 22050;  // Hz
constexpr double DurationS = 0.18; // two short tones
constexpr double Amplitude = 0.35; // of full scale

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

QByteArray alertSoundWav() {
    const int samples = int(SampleRate * DurationS);
    QByteArray wav;
    wav.reserve(44 + samples * 2);
    wav.append("RIFF");
    put32(wav, quint32(36 + samples * 2));
    wav.append("WAVEfmt ");
    put32(wav, 16);
    put16(wav, 1); // PCM
    put16(wav, 1); // mono
    put32(wav, SampleRate);
    put32(wav, SampleRate * 2);
    put16(wav, 2);
    put16(wav, 16);
    wav.append("data");
    put32(wav, quint32(samples * 2));
    for (int i = 0; i < samples; ++i) {
        const double t = double(i) / SampleRate;
        const double freq = t < DurationS / 2 ? 880.0 : 660.0;
        const double fade = std::min({1.0, t / 0.005, (DurationS - t) / 0.02});
        const double v = Amplitude * fade * std::sin(2 * std::numbers::pi * freq * t);
        put16(wav, quint16(qint16(std::lround(v * 32767))));
    }
    return wav;
}
