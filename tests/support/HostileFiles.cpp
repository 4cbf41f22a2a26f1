/*
 * Builds a table of sound files, from absent or malformed to playable, and puts them on disk for
 * tests. The malformed WAVs are mostly a valid 0.3 s tone, cut short or with one header field
 * overwritten, so a player meets one fault at a time. A row of bytes is written out by
 * placeHostileWav, which hands the other kinds to placeSpecial. Kinds that need Unix calls are
 * compiled only there.
 */
#include "HostileFiles.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QtEndian>
#include <cstring>

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace {
constexpr qsizetype WavRateOffset = 24;       // sample rate in the fmt chunk of toneWav
constexpr qsizetype WavFormatTagOffset = 20;  // format tag
constexpr qsizetype WavDataLengthOffset = 40; // length of the data chunk
constexpr quint16 MpegLayer3Tag = 0x55;       // a format SDL cannot convert

// Overwrites one little-endian header field and leaves the rest of the tone alone, so the header
// and the samples can disagree. The offset is not checked against the size. Any width but 4 writes
// two bytes, keeping the low 16 bits of the value.
QByteArray toneWith(qsizetype offset, quint32 value, int bytes) {
    QByteArray wav = toneWav(0.3);
    if (bytes == 4)
        qToLittleEndian<quint32>(value, wav.data() + offset);
    else
        qToLittleEndian<quint16>(quint16(value), wav.data() + offset);
    return wav;
}
} // namespace

bool placeSpecial(Placed kind, const QString &path) {
    const QByteArray native = QFile::encodeName(path);
    switch (kind) {
    // Nothing is created or removed for these two, so a file already at the path stays there and
    // the result is still true.
    case Placed::Bytes:
    case Placed::Missing:
        return true;
    case Placed::Directory:
        return QDir().mkpath(path);
    case Placed::LinkToZero:
        return QFile::link(QStringLiteral("/dev/zero"), path);
#ifdef Q_OS_UNIX
    // A pipe, device, link or socket needs a free name: these calls fail when something is already
    // at the path.
    case Placed::NamedPipe:
        return mkfifo(native.constData(), 0644) == 0;
    case Placed::CharDevice:
        // Making a device node takes root; without it a link still leads a reader to an endless
        // device.
        if (geteuid() != 0)
            return QFile::link(QStringLiteral("/dev/zero"), path);
        return mknod(native.constData(), S_IFCHR | 0644, makedev(1, 5)) == 0;
    case Placed::Socket: {
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        if (fd < 0)
            return false;
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The >= keeps one byte for the closing zero, which the zeroed address already holds.
        // Where sun_path has 108 bytes, a name of 107 fits and one of 108 is refused.
        if (std::size_t(native.size()) >= sizeof address.sun_path) {
            close(fd);
            return false;
        }
        std::memcpy(address.sun_path, native.constData(), std::size_t(native.size()));
        const bool bound = bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
        close(fd); // the socket file stays
        return bound;
    }
#else
    default:
        return false;
#endif
    }
    return false;
}

QList<HostileWav> hostileWavs() {
    return {
        {"missing", Placed::Missing, {}, false},
        {"empty", Placed::Bytes, {}, false},
        {"garbage", Placed::Bytes, QByteArray("not a sound, only text\n").repeated(40), false},
        {"cut-off RIFF header", Placed::Bytes, toneWav(0.3).left(20), false},
        // Plays the bytes there are.
        {"data chunk longer than the file", Placed::Bytes,
         toneWith(WavDataLengthOffset, 50'000'000, 4), true},
        {"sample format SDL cannot convert", Placed::Bytes,
         toneWith(WavFormatTagOffset, MpegLayer3Tag, 2), false},
        {"other audio format under a .wav name", Placed::Bytes,
         QByteArray("OggS\0\2\0\0", 8) + QByteArray(400, '\1'), false},
        {"hours of sound at 1 Hz", Placed::Bytes, toneWith(WavRateOffset, 1, 4), false},
        {"directory under a .wav name", Placed::Directory, {}, false},
#ifdef Q_OS_UNIX
        // Refused at once: no wait for a writer, no read without end.
        {"named pipe", Placed::NamedPipe, {}, false},
        {"character device", Placed::CharDevice, {}, false},
        {"link to /dev/zero", Placed::LinkToZero, {}, false},
        {"socket", Placed::Socket, {}, false},
#endif
        {"plain tone", Placed::Bytes, toneWav(0.3), true},
    };
}

// An empty row still creates a file, as 0 bytes written equals a size of 0. A short write counts
// as failure.
bool placeHostileWav(const HostileWav &wav, const QString &path) {
    if (wav.placed != Placed::Bytes)
        return placeSpecial(wav.placed, path);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(wav.bytes) == wav.bytes.size();
}
