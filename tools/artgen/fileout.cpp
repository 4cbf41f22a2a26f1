/*
 * Replaces a whole file with a byte vector and turns each failed step into an exception, so a
 * normal return means every byte was handed to the system.
 */
#include "fileout.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace artgen {

void writeBytes(const QString &path, const std::vector<std::uint8_t> &bytes) {
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath()))
        throw std::runtime_error("cannot create folder " + info.absolutePath().toStdString());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write " + path.toStdString() + ": " +
                                 file.errorString().toStdString());
    const auto size = static_cast<qint64>(bytes.size());
    // A short write counts as a failure too, and the flush brings out errors that buffering would
    // otherwise hold back.
    if (file.write(reinterpret_cast<const char *>(bytes.data()), size) != size || !file.flush())
        throw std::runtime_error("cannot write " + path.toStdString() + ": " +
                                 file.errorString().toStdString());
}

} // namespace artgen
