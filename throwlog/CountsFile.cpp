#include "CountsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>
#include <cmath>
#include <cstdio>
#include <optional>

namespace {

constexpr qint64 MaxFileBytes = 64 * 1024;           // a counts file is a few hundred bytes
constexpr double MaxExactCount = 9007199254740992.0; // 2^53: JSON numbers are doubles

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

} // namespace

QString CountsFile::defaultPath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
           QStringLiteral("/face-counts.json");
}

FaceCounts CountsFile::load() const {
    const auto startFromZero = [this](const QString &why) {
        tell(QStringLiteral("face counts start from zero: %1 %2").arg(m_path, why));
        return FaceCounts{};
    };
    QFile file(m_path);
    if (!file.exists())
        return startFromZero(QStringLiteral("does not exist yet"));
    if (!QFileInfo(m_path).isFile())
        return startFromZero(QStringLiteral("is not a file"));
    if (!file.open(QIODevice::ReadOnly))
        return startFromZero(QStringLiteral("cannot be read (%1)").arg(file.errorString()));
    if (file.size() > MaxFileBytes)
        return startFromZero(QStringLiteral("is too large to be a counts file"));
    const QByteArray bytes = file.readAll();
    if (bytes.trimmed().isEmpty())
        return startFromZero(QStringLiteral("is empty"));
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return startFromZero(QStringLiteral("is not a counts file (%1)")
                                 .arg(error.error != QJsonParseError::NoError
                                          ? error.errorString()
                                          : QStringLiteral("no object")));
    const QJsonObject object = document.object();
    FaceCounts counts;
    for (DieColour colour : AllColours) {
        const QString key = colourKey(colour);
        if (!object.contains(key))
            continue;
        const std::optional<FaceTally> tally = readTally(object.value(key));
        if (!tally)
            return startFromZero(QStringLiteral("holds no six counts for %1").arg(key));
        counts.tally(colour) = *tally;
    }
    return counts;
}

bool CountsFile::save(const FaceCounts &counts) {
    QJsonObject object;
    for (DieColour colour : AllColours) {
        QJsonArray array;
        for (quint64 count : counts.tally(colour))
            array.append(double(count));
        object.insert(colourKey(colour), array);
    }
    const QByteArray bytes = QJsonDocument(object).toJson(QJsonDocument::Indented);

    QString why;
    if (!QDir().mkpath(QFileInfo(m_path).absolutePath())) {
        why = QStringLiteral("its folder cannot be made");
    } else {
        QSaveFile file(m_path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
            why = file.errorString();
    }
    if (why.isEmpty())
        return true;
    if (!m_saveFailureTold)
        tell(QStringLiteral("face counts not saved to %1: %2").arg(m_path, why));
    m_saveFailureTold = true;
    return false;
}
