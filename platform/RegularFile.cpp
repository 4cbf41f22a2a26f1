#include "RegularFile.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>

#ifdef _WIN32
#include <QDir>
#include <windows.h>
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

// What one read call gave: its bytes (none at the end of the file), or the C
// library's error number of its failure.
struct ReadStep {
    qint64 got;
    int error;
};

// Reads a file `length` bytes long to its end with `readSome(into, wanted)`,
// into a buffer one byte longer, so that one read meets the end of the file. A
// file that grows while being read grows the buffer, and is refused once it
// passes `maxBytes`.
template <typename ReadSome>
RegularFileRead readToEnd(qint64 length, qint64 maxBytes, ReadSome readSome) {
    QByteArray bytes(qsizetype(length + 1), Qt::Uninitialized);
    qsizetype size = 0;
    for (;;) {
        const ReadStep step = readSome(bytes.data() + size, bytes.size() - size);
        if (step.error != 0)
            return {{}, systemReason(step.error)};
        if (step.got == 0)
            break;
        size += qsizetype(step.got);
        if (size > maxBytes)
            return {{}, systemReason(EFBIG)}; // it grew while being read
        if (size == bytes.size())
            bytes.resize(qsizetype(std::min<qint64>(qint64(size) * 2, maxBytes + 1)));
    }
    bytes.truncate(size);
    return {bytes, {}};
}

} // namespace

#ifdef _WIN32

namespace {

// The C library's error number for a failed Windows file call, as the C
// library's own open() and read() map it, so that the reason reads in its words.
int errnoFor(DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_NETWORK_ACCESS_DENIED:
        return EACCES;
    case ERROR_TOO_MANY_OPEN_FILES:
        return EMFILE;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return ENOMEM;
    default:
        return EIO;
    }
}

// A folder cannot be opened as a file: it says so rather than "Permission denied".
int errnoForOpen(DWORD error, const wchar_t *path) {
    const DWORD attributes = GetFileAttributesW(path);
    if (error == ERROR_ACCESS_DENIED && attributes != INVALID_FILE_ATTRIBUTES &&
        (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return EISDIR;
    return errnoFor(error);
}

} // namespace

// Opened by its Unicode path (not only what the ANSI code page can spell) and
// shared with every other program that holds the file open for reading,
// writing or deleting, so that a face open in an editor is still read. The
// kind of file is taken from the open handle: a pipe or a device is refused
// before a read could wait for it.
RegularFileRead readRegularFile(const QString &path, qint64 maxBytes) {
    const QString native = QDir::toNativeSeparators(path);
    const auto *wide = reinterpret_cast<const wchar_t *>(native.utf16());
    const HANDLE handle =
        CreateFileW(wide, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return {{}, systemReason(errnoForOpen(GetLastError(), wide))};
    const auto fail = [handle](const QString &reason) {
        CloseHandle(handle);
        return RegularFileRead{{}, reason};
    };
    if (GetFileType(handle) != FILE_TYPE_DISK)
        return fail(NotRegular);
    LARGE_INTEGER length{};
    if (!GetFileSizeEx(handle, &length))
        return fail(systemReason(errnoFor(GetLastError())));
    if (length.QuadPart > maxBytes)
        return fail(systemReason(EFBIG));
    const RegularFileRead read =
        readToEnd(length.QuadPart, maxBytes, [handle](char *into, qsizetype wanted) {
            DWORD got = 0; // `wanted` is at most maxBytes + 1
            if (!ReadFile(handle, into, DWORD(wanted), &got, nullptr))
                return ReadStep{0, errnoFor(GetLastError())};
            return ReadStep{got, 0};
        });
    CloseHandle(handle);
    return read;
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
    const RegularFileRead read =
        readToEnd(status.st_size, maxBytes, [fd](char *into, qsizetype wanted) {
            for (;;) {
                const ssize_t got = ::read(fd, into, std::size_t(wanted));
                if (got >= 0)
                    return ReadStep{got, 0};
                if (errno != EINTR)
                    return ReadStep{0, errno};
            }
        });
    ::close(fd);
    return read;
}

#endif
