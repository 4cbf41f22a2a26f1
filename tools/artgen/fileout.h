#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace artgen {

// Writes bytes to path, creating missing parent folders. Throws std::runtime_error.
void writeBytes(const QString &path, const std::vector<std::uint8_t> &bytes);

// Little-endian field writers for the binary formats (WAV, ICO).
inline void put16(std::vector<std::uint8_t> &out, unsigned v) {
    out.push_back(std::uint8_t(v & 0xFF));
    out.push_back(std::uint8_t((v >> 8) & 0xFF));
}

inline void put32(std::vector<std::uint8_t> &out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

} // namespace artgen
