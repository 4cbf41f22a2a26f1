#pragma once

#include "LoudnessMeter.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

// A LoudnessMeter that measures on a thread of its own: the pieces handed to
// it are measured while the caller goes on making the next ones. libebur128's
// true peak costs about as much as decoding a FLAC, so a sound brought in is
// measured beside its decoding rather than after it.
class LoudnessThread {
public:
    LoudnessThread(int channels, int rateHz);
    ~LoudnessThread();
    LoudnessThread(const LoudnessThread &) = delete;
    LoudnessThread &operator=(const LoudnessThread &) = delete;

    void add(std::vector<float> &&samples); // whole frames, channels interleaved
    // Waits until everything added is measured. Rethrows what the measuring
    // threw (std::bad_alloc).
    SoundLoudness result();

private:
    void stop();
    void measure(int channels, int rateHz);

    std::mutex m_mutex;
    std::condition_variable m_added;
    std::deque<std::vector<float>> m_pieces;
    bool m_stopped = false;
    SoundLoudness m_result{};
    std::exception_ptr m_thrown;
    std::thread m_thread; // last: it starts once everything it uses is there
};
