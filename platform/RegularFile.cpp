#include "RegularFile.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>

#ifdef _WIN32
#include <QFileInfo>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

QString systemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

const QString NotRegular = QStringLiteral("Not a regular file");

} // namespace

#ifdef _WIN32

RegularFileRead readRegularFile(const QString &path, qint64 maxBytes) {
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        return {{}, info.isDir() ? systemReason(EISDIR) : NotRegular};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {{}, file.errorString()};
    QByteArray bytes = file.read(maxBytes + 1);
    if (bytes.size() > maxBytes)
        return {{}, systemReason(EFBIG)};
    return {bytes, {}};
}

#else

// Opened without blocking, so that a named pipe never waits for a writer; the
// kind of file is then taken from the open descriptor, not from the path, so
// nothing can be swapped in between.
RegularFileRead readRegularFile(const QString &path, qint64 maxBytes) {
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return {{}, systemReason(errno)};
    const auto fail = [fd](const QString &reason) {
        ::close(fd);
        return RegularFileRead{{}, reason};
    };
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        return fail(systemReason(errno));
    if (S_ISDIR(status.st_mode))
        return fail(systemReason(EISDIR));
    if (!S_ISREG(status.st_mode))
        return fail(NotRegular);
    if (status.st_size > maxBytes)
        return fail(systemReason(EFBIG));
    // One byte more than the length, so that one read meets the end of the file.
    QByteArray bytes(qsizetype(status.st_size + 1), Qt::Uninitialized);
    qsizetype size = 0;
    for (;;) {
        const ssize_t got = ::read(fd, bytes.data() + size, std::size_t(bytes.size() - size));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return fail(systemReason(errno));
        }
        if (got == 0)
            break;
        size += got;
        if (size > maxBytes)
            return fail(systemReason(EFBIG)); // it grew while being read
        if (size == bytes.size())
            bytes.resize(qsizetype(std::min<qint64>(qint64(size) * 2, maxBytes + 1)));
    }
    ::close(fd);
    bytes.truncate(size);
    return {bytes, {}};
}

#endif
