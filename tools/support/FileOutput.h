#pragma once

#include <QByteArrayView>
#include <QString>

// Writes bytes to path, creating missing parent folders. Throws std::runtime_error.
void writeBytes(const QString &path, QByteArrayView bytes);
