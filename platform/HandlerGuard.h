#pragma once

#include "Dialogs.h"
#include "PlatformError.h"

#include <exception>
#include <new>
#include <utility>

// Every event handler runs inside this guard: an error ends the handler where
// it arose, nothing is rolled back, and the error box shows its message. No
// exception ever reaches Qt's event loop.
template <class Handler> void guarded(Handler &&handler) noexcept {
    try {
        std::forward<Handler>(handler)();
    } catch (const PlatformError &error) {
        dialogs::showErrorBox(error.message());
    } catch (const std::bad_alloc &) {
        dialogs::showErrorBox(QStringLiteral("Out of memory"));
    } catch (const std::exception &error) {
        dialogs::showErrorBox(QString::fromLocal8Bit(error.what()));
    }
}
