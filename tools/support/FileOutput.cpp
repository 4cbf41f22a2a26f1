/*
 * Creates the parent folders, empties or creates the target and writes the whole buffer, throwing
 * with the path or folder name at the first step that fails.
 */
#include "FileOutput.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

void writeBytes(const QString &path, QByteArrayView bytes) {
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath()))
        throw std::runtime_error("cannot create folder " + info.absolutePath().toStdString());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write " + path.toStdString() + ": " +
                                 file.errorString().toStdString());
    // QFile buffers writes, so a full disk may only show at flush().
    if (file.write(bytes.data(), bytes.size()) != bytes.size() || !file.flush())
        throw std::runtime_error("cannot write " + path.toStdString() + ": " +
                                 file.errorString().toStdString());
}
