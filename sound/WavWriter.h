#pragma once

#include <QByteArray>

#include <cstdint>
#include <vector>

// A complete RIFF WAVE file of 16-bit mono PCM at `rateHz` samples a second: the plain 44-byte
// header, then the samples, little-endian. The program's alert, the sample sounds and the
// tests' tones are all written by it.
QByteArray monoPcm16Wav(const std::vector<std::int16_t> &samples, int rateHz);
