// Keeps a black ground black through JPEG compression.
//
// Quantising the DCT coefficients of an 8 x 8 block that holds both a bright card edge and
// black ground leaves faint ringing on the ground side, and the chroma of nearby colours
// bleeds across as well. On the card pictures that shows up as dim flecks next to the cards.
// The cleaner reads the quantised coefficients of an encoded picture back, adjusts those blocks
// until their ground samples decode to black, and writes the coefficients out again with the
// same tables and sampling.
#pragma once

#include <cstdint>
#include <vector>

namespace artgen {

struct GroundMask {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> ground; // 1 where the picture must stay black, row-major

    bool isGround(int x, int y) const {
        return x >= 0 && y >= 0 && x < width && y < height &&
               ground[std::size_t(y) * std::size_t(width) + std::size_t(x)] != 0;
    }
};

// Returns the re-encoded picture. Expects a YCbCr JPEG of the mask's size. Throws
// std::runtime_error on libjpeg errors.
std::vector<std::uint8_t> blackenGround(const std::vector<std::uint8_t> &jpeg,
                                        const GroundMask &mask);

// The largest R, G or B value of any ground pixel once the picture is decoded.
int brightestGround(const std::vector<std::uint8_t> &jpeg, const GroundMask &mask);

} // namespace artgen
