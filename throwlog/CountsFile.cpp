#include "CountsFile.h"

#include "Latin1.h"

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
#include <QStringList>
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

constexpr qint64 MaxFileBytes = 64 * 1024;    // a counts file is a few hundred bytes
constexpr quint64 MaxExactCount = 1ull << 53; // JSON numbers are doubles
constexpr auto LockWait = 3s;                 // then the save fails; its throws wait
constexpr auto LockLookEvery = 5ms;           // while another copy holds the lock
// A lock this old is taken over even when its process seems alive (a reused
// process id, another machine on a shared folder); one left by a process that
// has ended is taken over at once.
constexpr auto StaleLockAge = 10s;

void tell(const QString &line) {
    std::fprintf(stderr, "kravix-dice: %s\n", qPrintable(line));
}

struct Reading {
    FaceCounts counts;       // zero unless the file is good
    QString problem;         // empty for a good or missing file
    bool unreadable = false; // it is there but cannot be read
};

Reading readFile(const QString &path) {
    QFile file(path);
    if (!file.exists())
        return {};
    if (!QFileInfo(path).isFile())
        return {{}, QStringLiteral("is not a file"), true};
    const bool opened = file.open(QIODevice::ReadOnly);
    const QByteArray bytes = opened && file.size() <= MaxFileBytes ? file.readAll() : QByteArray();
    if (!opened || file.error() != QFileDevice::NoError)
        return {{}, QStringLiteral("cannot be read (%1)").arg(file.errorString()), true};
    if (file.size() > MaxFileBytes)
        return {{}, QStringLiteral("is too large to be a counts file")};
    if (bytes.trimmed().isEmpty())
        return {{}, QStringLiteral("is empty")};
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return {{},
                QStringLiteral("is not a counts file (%1)")
                    .arg(error.error != QJsonParseError::NoError ? error.errorString()
                                                                 : QStringLiteral("no object"))};
    Reading reading;
    for (DieColour colour : AllColours) {
        const QString key = latin1(colourName(colour));
        const QJsonValue value = document.object().value(key);
        if (value.isUndefined())
            continue;
        const QJsonArray array = value.toArray();
        bool good = value.isArray() && array.size() == FacesPerDie;
        for (int face = 0; good && face < FacesPerDie; ++face) {
            const double number = array.at(face).toDouble(-1); // -1 for anything else
            good = number >= 0 && number <= double(MaxExactCount) && number == std::floor(number);
            reading.counts.tally(colour)[std::size_t(face)] = good ? quint64(number) : 0;
        }
        if (!good)
            return {{}, QStringLiteral("holds no six counts for %1").arg(key)};
    }
    return reading;
}

// Each count of `counts` joined with the same count of `other` by `join`.
template <typename Join> FaceCounts joined(FaceCounts counts, const FaceCounts &other, Join join) {
    for (std::size_t colour = 0; colour < counts.byColour.size(); ++colour)
        std::ranges::transform(counts.byColour[colour], other.byColour[colour],
                               counts.byColour[colour].begin(), join);
    return counts;
}

FaceCounts addedUp(const FaceCounts &counts, const FaceCounts &more) {
    return joined(counts, more,
                  [](quint64 a, quint64 b) { return std::min(a + b, MaxExactCount); });
}

// The throws in `counts` beyond the `known` counts of the file.
FaceCounts unsaved(const FaceCounts &counts, const FaceCounts &known) {
    return joined(counts, known,
                  [](quint64 now, quint64 old) { return now > old ? now - old : 0; });
}

QByteArray toJson(const FaceCounts &counts) {
    QJsonObject object;
    for (DieColour colour : AllColours) {
        QJsonArray array;
        for (quint64 count : counts.tally(colour))
            array.append(double(count));
        object.insert(latin1(colourName(colour)), array);
    }
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

// Replaces the file by one holding `bytes` in a single rename, so that a
// failure at any step leaves the old file. Each step is checked here: the
// commit of some Qt versions (6.4 among them) ignores a failure of its own
// final flush and would put a cut-off file in place of the good one.
QString replaceWhole(const QString &path, const QByteArray &bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush())
        return file.errorString();
#ifdef Q_OS_UNIX
    if (::fsync(file.handle()) != 0)
        return QString::fromLocal8Bit(std::strerror(errno));
#endif
    return file.commit() ? QString() : file.errorString();
}

} // namespace

QString CountsFile::defaultPath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
           QStringLiteral("/face-counts.json");
}

void CountsFile::noteReadProblem(const QString &problem) {
    const QString line = QStringLiteral("face counts start from zero: %1 %2").arg(m_path, problem);
    if (!problem.isEmpty() && line != m_readProblemTold)
        tell(line);
    m_readProblemTold = problem.isEmpty() ? QString() : line;
}

FaceCounts CountsFile::load() {
    const Reading reading = readFile(m_path);
    noteReadProblem(reading.problem);
    m_known = reading.counts;
    return m_known;
}

std::optional<FaceCounts> CountsFile::save(const FaceCounts &counts) {
    return write(true, unsaved(counts, m_known));
}

std::optional<FaceCounts> CountsFile::reread(const FaceCounts &counts) {
    const Reading reading = readFile(m_path);
    if (!reading.problem.isEmpty())
        return std::nullopt;
    const FaceCounts throws = unsaved(counts, m_known);
    m_known = reading.counts;
    return addedUp(m_known, throws);
}

bool CountsFile::clear() {
    return write(false, FaceCounts{}).has_value();
}

std::optional<FaceCounts> CountsFile::write(bool add, const FaceCounts &throws) {
    FaceCounts counts;
    const QString why = [&]() -> QString {
        if (!QDir().mkpath(QFileInfo(m_path).absolutePath()))
            return QStringLiteral("its folder cannot be made");
        QLockFile lock(lockPath());
        lock.setStaleLockTime(StaleLockAge);
        // QLockFile's own wait looks again after 100 ms, then after ever longer
        // pauses: copies saving one after another could keep a waiting one out
        // for the whole wait.
        const QDeadlineTimer deadline(LockWait);
        while (!lock.tryLock(0)) {
            if (lock.error() == QLockFile::PermissionError)
                return QStringLiteral("its folder cannot be written");
            if (lock.error() != QLockFile::LockFailedError)
                return QStringLiteral("its lock file cannot be made");
            if (deadline.hasExpired())
                return QStringLiteral("another copy of the program kept it locked");
            QThread::msleep(LockLookEvery.count());
        }
        if (add) {
            const Reading reading = readFile(m_path);
            if (reading.unreadable) // never replace counts that could not be read
                return QStringLiteral("it ") + reading.problem;
            noteReadProblem(reading.problem);
            counts = addedUp(reading.counts, throws);
        }
        return replaceWhole(m_path, toJson(counts));
    }();
    m_saveFailureReason = why;
    if (why.isEmpty()) {
        m_known = counts;
        m_saveFailure.clear();
        return counts;
    }
    const QString line = QStringLiteral("face counts not saved to %1: %2").arg(m_path, why);
    if (m_saveFailure.isEmpty())
        tell(line);
    m_saveFailure = line;
    m_saveFailure[0] = m_saveFailure[0].toUpper();
    return std::nullopt;
}

bool CountsFile::saveAtQuit(const FaceCounts &counts) {
    const FaceCounts pending = unsaved(counts, m_known);
    if (pending == FaceCounts{} || save(counts))
        return true;
    quint64 lost = 0;
    QStringList faces;
    for (DieColour colour : AllColours) {
        const FaceTally &tally = pending.tally(colour);
        if (throwCount(tally) == 0)
            continue;
        lost += throwCount(tally);
        QStringList counted;
        for (quint64 count : tally)
            counted.append(QString::number(count));
        faces.append(latin1(colourName(colour)) + QLatin1Char(' ') +
                     counted.join(QLatin1Char(' ')));
    }
    tell(QStringLiteral("%1 thrown faces lost at quit, not saved to %2: %3; faces 1-6: %4")
             .arg(QString::number(lost), m_path, m_saveFailureReason,
                  faces.join(QStringLiteral("; "))));
    return false;
}
