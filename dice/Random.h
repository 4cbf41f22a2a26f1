#pragma once

#include <cstdint>
#include <random>

// The program's one pseudo-random generator, made at start-up and handed to the
// main window. Faces and sound variants draw from it, interleaved; the window
// seeds it once, when it is created.
class RandomGenerator {
public:
    void seed(std::uint32_t value) { m_engine.seed(value); }

    // A uniform integer from 0 to bound - 1, without modulo bias (bound >= 1).
    std::uint32_t draw(std::uint32_t bound);

private:
    std::mt19937 m_engine{0u};
};
