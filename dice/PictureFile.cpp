#include "PictureFile.h"

#include "PlatformError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

QString openFailure(const QString &path, const QString &reason) {
    const QString full = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    return QStringLiteral("Cannot open file \"%1\". %2").arg(full, reason);
}

QString systemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

// Reads with the C library, so that the reason given is the system's own (Qt's
// file class words some of them its own way). The buffer is sized from the
// file's length first and the stream is unbuffered, so the bytes go from the
// system once, straight into the buffer: a large face is read at every frame of
// the roll.
QByteArray readPictureFile(const QString &path) {
    const QByteArray native = QFile::encodeName(path);
    std::FILE *file = std::fopen(native.constData(), "rb");
    if (!file)
        throw PlatformError(openFailure(path, systemReason(errno)));
    std::setvbuf(file, nullptr, _IONBF, 0);
    // One byte more than the length, so that a single read meets the end of the file.
    const qint64 expected = std::clamp<qint64>(QFileInfo(path).size(), 0, MaxPictureFileBytes);
    QByteArray bytes(qsizetype(expected + 1), Qt::Uninitialized);
    qsizetype size = 0;
    for (;;) {
        const std::size_t wanted = std::size_t(bytes.size() - size);
        const std::size_t got = std::fread(bytes.data() + size, 1, wanted, file);
        size += qsizetype(got);
        if (got < wanted) {
            const int error = std::ferror(file) ? errno : 0;
            std::fclose(file);
            if (error)
                throw PlatformError(openFailure(path, systemReason(error)));
            bytes.truncate(size);
            return bytes;
        }
        if (size > MaxPictureFileBytes) {
            std::fclose(file);
            throw PlatformError(openFailure(path, QStringLiteral("File too large")));
        }
        // The file grew since its length was read.
        bytes.resize(qsizetype(std::min<qint64>(qint64(size) * 2, MaxPictureFileBytes + 1)));
    }
}
