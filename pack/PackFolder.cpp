#include "PackFolder.h"

#include "PackFiles.h"
#include "PackFormat.h"
#include "PackItems.h"
#include "PackNames.h"
#include "PlatformError.h"
#include "RegularFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace {

constexpr qint64 MaxItemBytes = MaxPackFaceBytes; // the largest item a pack holds, a face

const QStringList &allItems() {
    static const QStringList items = faceItems() + soundItems();
    return items;
}

// Whether a file can really be made in `folder` (made first if need be): the
// permission bits do not tell, for root, on read-only mounts or under Windows'
// access lists.
bool canWriteIn(const QString &folder) {
    if (!QDir().mkpath(folder))
        return false;
    QTemporaryFile probe(folder + QStringLiteral("/.kravix-write-test-XXXXXX"));
    return probe.open();
}

bool canWritePack(const QString &pack) {
    return canWriteIn(pack + QStringLiteral("/dice")) && canWriteIn(pack + QStringLiteral("/wav"));
}

QString ownPackFolder() {
#ifdef Q_OS_WIN
    QString roaming = qEnvironmentVariable("APPDATA");
    if (roaming.isEmpty())
        roaming = QDir::homePath() + QStringLiteral("/AppData/Roaming");
    return QDir::fromNativeSeparators(roaming) + QStringLiteral("/Kravix Dice");
#else
    // $XDG_DATA_HOME, or ~/.local/share: where the launcher looks first.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/kravix-dice");
#endif
}

// The installed sample pack when the program runs installed, else the build's.
QString samplePackFolder() {
    const QString own = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    const QString installed = QDir::cleanPath(own + QStringLiteral(KRAVIX_INSTALLED_PACK_FOLDER));
    const QString build = QDir::cleanPath(own + QStringLiteral(KRAVIX_BUILD_PACK_FOLDER));
    return QFileInfo(installed + QStringLiteral("/dice")).isDir() ? installed : build;
}

} // namespace

PackFolder::Places PackFolder::placesForThisProcess() {
    return {QDir::currentPath(), samplePackFolder(), ownPackFolder()};
}

PackFolder::PackFolder(Places places) : m_places(std::move(places)) {
}

QString PackFolder::prepareForEdit() {
    if (canWritePack(m_places.playing))
        return {};
    const QString own = m_places.own;
    if (!canWritePack(own))
        throw PlatformError(
            QStringLiteral("Cannot change the faces and sounds: neither \"%1\" nor \"%2\" can be "
                           "written")
                .arg(QDir::toNativeSeparators(m_places.playing), QDir::toNativeSeparators(own)));
    // Every item the pack played from holds; what the player's own pack holds
    // already (from an earlier start elsewhere) is theirs and stays.
    for (const QString &item : allItems()) {
        const QString from = playingPath(item), to = own + QLatin1Char('/') + item;
        if (QFileInfo::exists(from) && !QFileInfo::exists(to))
            writeWholeFile(to, readWholeFile(from, MaxItemBytes));
    }
    if (!QDir::setCurrent(own))
        throw PlatformError(
            QStringLiteral("Cannot play from \"%1\"").arg(QDir::toNativeSeparators(own)));
    m_places.playing = own;
    return QDir::toNativeSeparators(own);
}

void PackFolder::replace(const QString &item, const QByteArray &bytes) {
    // Only the pack's own names become paths.
    if (!isPackItemName(item))
        throw PlatformError(QStringLiteral("\"%1\" is no file of a pack").arg(item));
    writeWholeFile(playingPath(item), bytes);
}

void PackFolder::restoreSample(const QString &item) {
    replace(item, readWholeFile(samplePath(item), MaxItemBytes));
}

bool PackFolder::differsFromSample(const QString &item) const {
    const QFileInfo pack(playingPath(item)), sample(samplePath(item));
    if (pack.exists() != sample.exists() || pack.size() != sample.size())
        return true;
    const RegularFileRead packRead = readRegularFile(pack.filePath(), MaxItemBytes);
    const RegularFileRead sampleRead = readRegularFile(sample.filePath(), MaxItemBytes);
    return packRead.failure.isEmpty() != sampleRead.failure.isEmpty() ||
           packRead.bytes != sampleRead.bytes;
}

QString PackFolder::playingPath(const QString &item) const {
    return m_places.playing + QLatin1Char('/') + item;
}

QString PackFolder::samplePath(const QString &item) const {
    return m_places.sample + QLatin1Char('/') + item;
}
