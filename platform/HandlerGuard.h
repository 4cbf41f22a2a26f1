#pragma once

#include "Dialogs.h"
#include "PlatformError.h"

#include <exception>
#include <new>
#include <utility>

// The message of the error being handled: call only inside a catch block of
// std::exception.
inline QString currentErrorMessage() {
    try {
        throw;
    } catch (const PlatformError &error) {
        return error.message();
    } catch (const std::bad_alloc &) {
        return QStringLiteral("Out of memory");
    } catch (const std::exception &error) {
        return QString::fromLocal8Bit(error.what());
    }
}

// Every event handler runs inside this guard: an error ends the handler where
// it arose, nothing is rolled back, and the error box shows its message. No
// exception ever reaches Qt's event loop.
template <class Handler> void guarded(Handler &&handler) noexcept {
    try {
        std::forward<Handler>(handler)();
    } catch (const std::exception &) {
        dialogs::showErrorBox(currentErrorMessage());
    }
}
