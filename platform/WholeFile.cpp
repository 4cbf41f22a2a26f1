#include "WholeFile.h"

#include "PlatformError.h"
#include "RegularFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QThread>

QByteArray readWholeFile(const QString &path, qint64 maxBytes) {
    RegularFileRead read = readRegularFile(path, maxBytes);
    if (!read.failure.isEmpty())
        throw PlatformError(QStringLiteral("Cannot read \"%1\": %2")
                                .arg(QDir::toNativeSeparators(path), read.failure));
    return read.bytes;
}

void writeWholeFile(const QString &path, const QByteArray &bytes) {
    // Windows replaces no file while another process, or a throw of this one, has it open:
    // a reader lets go within moments, so the replacement is tried a few times more there.
#ifdef Q_OS_WIN
    constexpr int Attempts = 12;
#else
    constexpr int Attempts = 1;
#endif
    QDir().mkpath(QFileInfo(path).path());
    QString failure;
    for (int attempt = 1; attempt <= Attempts; ++attempt) {
        QSaveFile file(path);
        if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
            return;
        failure = file.errorString();
        if (attempt < Attempts)
            QThread::msleep(unsigned(2 * attempt)); // 132 ms in all
    }
    throw PlatformError(
        QStringLiteral("Cannot write \"%1\": %2").arg(QDir::toNativeSeparators(path), failure));
}
