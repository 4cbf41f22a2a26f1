#include "Random.h"

std::uint32_t RandomGenerator::draw(std::uint32_t bound) {
    // Lemire's multiply-and-reject: the rejected low products are exactly the
    // ones that would favour small results.
    std::uint64_t product = std::uint64_t(m_engine()) * bound;
    auto low = static_cast<std::uint32_t>(product);
    if (low < bound) {
        const std::uint32_t threshold = (0u - bound) % bound;
        while (low < threshold) {
            product = std::uint64_t(m_engine()) * bound;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<std::uint32_t>(product >> 32);
}
