/*
 * Hands pieces of sound through a locked queue to a worker thread, which feeds them to a
 * LoudnessMeter. The caller appends and signals; the worker takes one piece at a time and measures
 * it outside the lock. The result and a caught exception have no lock of their own: they are read
 * only after the join in stop().
 */
#include "LoudnessThread.h"

LoudnessThread::LoudnessThread(int channels, int rateHz)
    : m_thread([this, channels, rateHz] { measure(channels, rateHz); }) {
}

LoudnessThread::~LoudnessThread() {
    stop();
}

void LoudnessThread::add(std::vector<float> &&samples) {
    {
        const std::lock_guard lock(m_mutex);
        m_pieces.push_back(std::move(samples));
    }
    m_added.notify_one();
}

SoundLoudness LoudnessThread::result() {
    stop();
    if (m_thrown)
        std::rethrow_exception(m_thrown);
    return m_result;
}

void LoudnessThread::stop() {
    // The destructor comes here again after result(); the thread is joined by then, so the second
    // call does nothing.
    if (!m_thread.joinable())
        return;
    {
        const std::lock_guard lock(m_mutex);
        m_stopped = true;
    }
    m_added.notify_one();
    m_thread.join();
}

void LoudnessThread::measure(int channels, int rateHz) {
    try {
        // Made here, so that the meter's state, written at every sample, lies in
        // this thread's memory and shares no cache line with the caller's.
        LoudnessMeter meter(channels, rateHz);
        for (;;) {
            std::vector<float> piece;
            {
                std::unique_lock lock(m_mutex);
                m_added.wait(lock, [this] { return m_stopped || !m_pieces.empty(); });
                // The wait has ended, so an empty queue means stopped. Pieces still queued at the
                // stop are measured first.
                if (m_pieces.empty())
                    break;
                piece = std::move(m_pieces.front());
                m_pieces.pop_front();
            }
            meter.add(piece.data(), piece.size() / std::size_t(channels));
        }
        m_result = meter.result();
    } catch (...) {
        m_thrown = std::current_exception();
    }
}
