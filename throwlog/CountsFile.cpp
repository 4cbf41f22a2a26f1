#include "CountsFile.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

using namespace std::chrono_literals;

constexpr qint64 MaxFileBytes = 64 * 1024;           // a counts file is a few hundred bytes
constexpr double MaxExactCount = 9007199254740992.0; // 2^53: JSON numbers are doubles
// A save holds the lock for a few milliseconds. One that waited this long
// gives up, and its throws wait for the next save.
constexpr auto LockWait = 3s;
// A lock this old is taken over even when its process seems alive (a reused
// process id, another machine on a shared folder). A lock left by a process
// that has ended is taken over at once.
constexpr auto StaleLockAge = 10s;
constexpr auto LockLookEvery = 5ms; // while another copy holds the lock

QString colourKey(DieColour colour) {
    const std::string_view name = colourName(colour);
    return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

void tell(const QString &line) {
    std::fprintf(stderr, "kravix-dice: %s\n", qPrintable(line));
}

// The six counts of a colour, or nothing when they are not six whole numbers
// from 0 up.
std::optional<FaceTally> readTally(const QJsonValue &value) {
    const QJsonArray array = value.toArray();
    if (!value.isArray() || array.size() != FacesPerDie)
        return std::nullopt;
    FaceTally tally{};
    for (int face = 0; face < FacesPerDie; ++face) {
        const QJsonValue count = array.at(face);
        const double number = count.toDouble(-1);
        if (!count.isDouble() || number < 0 || number > MaxExactCount ||
            number != std::floor(number))
            return std::nullopt;
        tally[std::size_t(face)] = quint64(number);
    }
    return tally;
}

// What reading the file found: its counts (zero unless it was good), and what
// was wrong with it.
struct Reading {
    FaceCounts counts;
    QString problem;         // empty for a good or missing file
    bool unreadable = false; // the file is there but could not be read
};

Reading readFile(const QString &path) {
    Reading reading;
    const auto damaged = [&](const QString &why) {
        reading.problem = why;
        reading.counts = FaceCounts{};
        return reading;
    };
    const auto unreadable = [&](const QString &why) {
        reading.unreadable = true;
        return damaged(why);
    };
    QFile file(path);
    if (!file.exists())
        return reading;
    if (!QFileInfo(path).isFile())
        return unreadable(QStringLiteral("is not a file"));
    if (!file.open(QIODevice::ReadOnly))
        return unreadable(QStringLiteral("cannot be read (%1)").arg(file.errorString()));
    if (file.size() > MaxFileBytes)
        return damaged(QStringLiteral("is too large to be a counts file"));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return unreadable(QStringLiteral("cannot be read (%1)").arg(file.errorString()));
    if (bytes.trimmed().isEmpty())
        return damaged(QStringLiteral("is empty"));
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return damaged(QStringLiteral("is not a counts file (%1)")
                           .arg(error.error != QJsonParseError::NoError
                                    ? error.errorString()
                                    : QStringLiteral("no object")));
    const QJsonObject object = document.object();
    for (DieColour colour : AllColours) {
        const QString key = colourKey(colour);
        if (!object.contains(key))
            continue;
        const std::optional<FaceTally> tally = readTally(object.value(key));
        if (!tally)
            return damaged(QStringLiteral("holds no six counts for %1").arg(key));
        reading.counts.tally(colour) = *tally;
    }
    return reading;
}

// The sum of two sets of counts, each count at most what JSON holds exactly.
FaceCounts addedUp(FaceCounts counts, const FaceCounts &more) {
    for (std::size_t colour = 0; colour < counts.byColour.size(); ++colour)
        for (std::size_t face = 0; face < FaceTally().size(); ++face) {
            quint64 &count = counts.byColour[colour][face];
            count = std::min(count + more.byColour[colour][face], quint64(MaxExactCount));
        }
    return counts;
}

QByteArray toJson(const FaceCounts &counts) {
    QJsonObject object;
    for (DieColour colour : AllColours) {
        QJsonArray array;
        for (quint64 count : counts.tally(colour))
            array.append(double(count));
        object.insert(colourKey(colour), array);
    }
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

// Takes the lock, waiting for it at most LockWait. QLockFile's own wait looks
// again after 100 ms, then after ever longer pauses, so that copies saving one
// after another could keep a waiting one out for the whole wait: this one looks
// every few milliseconds.
bool takeLock(QLockFile &lock) {
    const QDeadlineTimer deadline(LockWait);
    while (!lock.tryLock(0)) {
        if (lock.error() != QLockFile::LockFailedError || deadline.hasExpired())
            return false;
        QThread::msleep(LockLookEvery.count());
    }
    return true;
}

// Replaces the file at `path` by one holding `bytes`, in a single rename: a
// failure at any step leaves the file as it was. Returns why it failed, or
// nothing. Each step is checked here: the commit of some Qt versions (6.4
// among them) ignores a failure of its own final flush and would put a cut-off
// file in place of the good one.
QString replaceWhole(const QString &path, const QByteArray &bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush())
        return file.errorString();
#ifdef Q_OS_UNIX
    if (::fsync(file.handle()) != 0)
        return QString::fromLocal8Bit(std::strerror(errno));
#endif
    if (!file.commit())
        return file.errorString();
    return QString();
}

QString lockProblem(QLockFile::LockError error) {
    switch (error) {
    case QLockFile::LockFailedError:
        return QStringLiteral("another copy of the program kept it locked");
    case QLockFile::PermissionError:
        return QStringLiteral("its folder cannot be written");
    default:
        return QStringLiteral("its lock file cannot be made");
    }
}

} // namespace

QString CountsFile::defaultPath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
           QStringLiteral("/face-counts.json");
}

void CountsFile::tellReadProblem(const QString &problem) {
    const QString line = QStringLiteral("face counts start from zero: %1 %2").arg(m_path, problem);
    if (line != m_readProblemTold)
        tell(line);
    m_readProblemTold = line;
}

FaceCounts CountsFile::load() {
    const Reading reading = readFile(m_path);
    if (reading.problem.isEmpty())
        m_readProblemTold.clear();
    else
        tellReadProblem(reading.problem);
    m_known = reading.counts;
    return m_known;
}

std::optional<FaceCounts> CountsFile::save(const FaceCounts &counts) {
    return write(Change::Add, unsaved(counts));
}

std::optional<FaceCounts> CountsFile::reread(const FaceCounts &counts) {
    const Reading reading = readFile(m_path);
    if (!reading.problem.isEmpty())
        return std::nullopt;
    const FaceCounts throws = unsaved(counts);
    m_known = reading.counts;
    return addedUp(m_known, throws);
}

FaceCounts CountsFile::unsaved(const FaceCounts &counts) const {
    FaceCounts throws;
    for (std::size_t colour = 0; colour < counts.byColour.size(); ++colour)
        for (std::size_t face = 0; face < FaceTally().size(); ++face) {
            const quint64 now = counts.byColour[colour][face];
            const quint64 known = m_known.byColour[colour][face];
            throws.byColour[colour][face] = now > known ? now - known : 0;
        }
    return throws;
}

bool CountsFile::clear() {
    return write(Change::Clear, FaceCounts{}).has_value();
}

std::optional<FaceCounts> CountsFile::write(Change change, const FaceCounts &throws) {
    QString why;
    std::optional<FaceCounts> written;
    if (!QDir().mkpath(QFileInfo(m_path).absolutePath())) {
        why = QStringLiteral("its folder cannot be made");
    } else {
        QLockFile lock(lockPath());
        lock.setStaleLockTime(StaleLockAge);
        if (!takeLock(lock)) {
            why = lockProblem(lock.error());
        } else {
            FaceCounts counts;
            bool readable = true;
            if (change == Change::Add) {
                const Reading reading = readFile(m_path);
                if (reading.unreadable) {
                    // Never replace counts that could not be read.
                    readable = false;
                    why = QStringLiteral("it ") + reading.problem;
                } else {
                    if (reading.problem.isEmpty())
                        m_readProblemTold.clear();
                    else
                        tellReadProblem(reading.problem);
                    counts = reading.counts;
                }
            }
            if (readable) {
                counts = addedUp(counts, throws);
                why = replaceWhole(m_path, toJson(counts));
                if (why.isEmpty())
                    written = counts;
            }
        }
    }
    if (written) {
        m_known = *written;
        m_saveFailure.clear();
        return written;
    }
    const QString line = QStringLiteral("face counts not saved to %1: %2").arg(m_path, why);
    if (m_saveFailure.isEmpty())
        tell(line);
    m_saveFailure = line;
    m_saveFailure[0] = m_saveFailure[0].toUpper();
    return std::nullopt;
}
