#pragma once

#include "PlatformError.h"

#include <QString>
#include <exception>
#include <new>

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
