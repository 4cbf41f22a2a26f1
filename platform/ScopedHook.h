#pragma once

#include <utility>

// A test hook put in place for the guard's lifetime: the hook it replaced comes
// back when the guard goes, so nested recorders never disconnect each other.
template <class Hook> class [[nodiscard]] ScopedHook {
public:
    ScopedHook(Hook &slot, Hook hook)
        : m_slot(slot), m_previous(std::exchange(slot, std::move(hook))) {}
    ~ScopedHook() { m_slot = std::move(m_previous); }
    ScopedHook(const ScopedHook &) = delete;
    ScopedHook &operator=(const ScopedHook &) = delete;

private:
    Hook &m_slot;
    Hook m_previous;
};
