#ifdef _WIN32
#define _FILE_OFFSET_BITS 64 // the C library's stat with 64-bit sizes
#endif

#include "RegularFile.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>

#ifdef _WIN32
#include <QDir>
#include <io.h>
#include <utility>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace {

QString systemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

#ifdef _WIN32

// The C library's error number for a file that cannot be opened, as its own
// open() maps it, so that the reason reads in its words. A folder cannot be
// opened as a file: it says so rather than "Permission denied".
int errnoForOpen(DWORD error, const wchar_t *path) {
    const DWORD attributes = GetFileAttributesW(path);
    if (error == ERROR_ACCESS_DENIED && attributes != INVALID_FILE_ATTRIBUTES &&
        (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return EISDIR;
    static constexpr std::pair<DWORD, int> errnos[] = {
        {ERROR_FILE_NOT_FOUND, ENOENT},      {ERROR_PATH_NOT_FOUND, ENOENT},
        {ERROR_INVALID_NAME, ENOENT},        {ERROR_INVALID_DRIVE, ENOENT},
        {ERROR_BAD_NETPATH, ENOENT},         {ERROR_BAD_NET_NAME, ENOENT},
        {ERROR_ACCESS_DENIED, EACCES},       {ERROR_SHARING_VIOLATION, EACCES},
        {ERROR_LOCK_VIOLATION, EACCES},      {ERROR_NETWORK_ACCESS_DENIED, EACCES},
        {ERROR_TOO_MANY_OPEN_FILES, EMFILE}, {ERROR_NOT_ENOUGH_MEMORY, ENOMEM},
        {ERROR_OUTOFMEMORY, ENOMEM}};
    const auto found = std::ranges::find(errnos, error, &std::pair<DWORD, int>::first);
    return found == std::end(errnos) ? EIO : found->second;
}

// Opened by its Unicode path (not only what the ANSI code page can spell) and
// shared with every other program that holds the file open for reading,
// writing or deleting, so that a face open in an editor is still read. Opening
// a pipe or a device does not wait. Returns -1 with errno set on failure.
int openFile(const QString &path) {
    const QString native = QDir::toNativeSeparators(path);
    const auto *wide = reinterpret_cast<const wchar_t *>(native.utf16());
    const HANDLE handle =
        CreateFileW(wide, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        errno = errnoForOpen(GetLastError(), wide);
        return -1;
    }
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_BINARY);
    if (fd < 0)
        CloseHandle(handle);
    return fd;
}

#else

// Opened without blocking, so that a named pipe never waits for a writer.
int openFile(const QString &path) {
    return ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}

#endif

// The kind of file is taken from the open file, not from the path, so nothing
// can be swapped in between, and a pipe or a device is refused before a read
// could wait for it. The buffer is one byte longer than the file, so that one
// read meets its end; a file that grows while being read grows the buffer, and
// is refused once it passes `maxBytes`.
RegularFileRead readOpenFile(int fd, qint64 maxBytes) {
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        return {{}, systemReason(errno)};
    if (S_ISDIR(status.st_mode))
        return {{}, systemReason(EISDIR)};
    if (!S_ISREG(status.st_mode))
        return {{}, QStringLiteral("Not a regular file")};
    if (status.st_size > maxBytes)
        return {{}, systemReason(EFBIG)};
    QByteArray bytes(qsizetype(status.st_size + 1), Qt::Uninitialized);
    qsizetype size = 0;
    for (;;) {
        const auto got = ::read(fd, bytes.data() + size, std::size_t(bytes.size() - size));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return {{}, systemReason(errno)};
        if (got == 0)
            break;
        size += qsizetype(got);
        if (size > maxBytes)
            return {{}, systemReason(EFBIG)}; // it grew while being read
        if (size == bytes.size())
            bytes.resize(qsizetype(std::min<qint64>(qint64(size) * 2, maxBytes + 1)));
    }
    bytes.truncate(size);
    return {bytes, {}};
}

} // namespace

RegularFileRead readRegularFile(const QString &path, qint64 maxBytes) {
    const int fd = openFile(path);
    if (fd < 0)
        return {{}, systemReason(errno)};
    RegularFileRead read = readOpenFile(fd, maxBytes);
    ::close(fd);
    return read;
}
