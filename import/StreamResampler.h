#pragma once

#include <QString>
#include <cstddef>
#include <memory>
#include <vector>

// Resamples one channel given in pieces of any size with libsoxr's
// band-limited high-quality converter, whose pass band covers almost all of
// the lower rate's band. Samples at the same rate pass through as they are.
class StreamResampler {
public:
    StreamResampler(int fromHz, int toHz); // throws std::bad_alloc
    ~StreamResampler();
    StreamResampler(const StreamResampler &) = delete;
    StreamResampler &operator=(const StreamResampler &) = delete;

    // Appends to `out` what `frames` more samples give; finish() ends the
    // stream and appends what the converter still holds. Each returns the
    // converter's reason on failure, else an empty string.
    QString add(const float *samples, std::size_t frames, std::vector<float> &out);
    QString finish(std::vector<float> &out);

private:
    struct State;
    std::unique_ptr<State> m_state;
};
