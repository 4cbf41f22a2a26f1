#pragma once

#include "Dialogs.h"
#include "ErrorMessage.h"

#include <exception>
#include <utility>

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
