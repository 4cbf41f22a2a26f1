#pragma once

#include <QString>
#include <stdexcept>

// The one exception type of the program: every failure of a platform operation
// (a face that cannot be loaded or painted) is raised as this and shown in the
// error box by the handler guard.
class PlatformError : public std::runtime_error {
public:
    explicit PlatformError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString &message() const { return m_message; }

private:
    QString m_message;
};
