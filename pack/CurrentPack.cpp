/*
 * Tracks which pack folder the faces and sounds are played from, and changes the items of a pack.
 * Three folders matter: the one played, the sample pack and the player's own pack. Edits of one
 * item go to the pack played, or to the player's own when that cannot be written; installing and
 * undoing work on the player's own pack and then play from it. Both ways end in changed(), which
 * records the files' new sizes and times and emits the signal, so that refresh() reports only what
 * changed by other means.
 */
#include "CurrentPack.h"

#include "PackInstall.h"
#include "PackItemChecks.h"
#include "PackItems.h"
#include "PackPreview.h"
#include "PlatformError.h"
#include "RegularFile.h"
#include "WholeFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace {

QString native(const QString &path) {
    return QDir::toNativeSeparators(path);
}

// Compares the text of the paths only: "a/b/../c" equals "a/c", but symbolic links are not
// followed.
bool samePath(const QString &a, const QString &b) {
    return QDir::cleanPath(a) == QDir::cleanPath(b);
}

// Whether a file can really be made in `folder` (made first if need be): the
// permission bits do not tell, for root, on read-only mounts or under Windows'
// access lists.
bool canWriteIn(const QString &folder) {
    if (!QDir().mkpath(folder))
        return false;
    // The probe deletes itself when it goes out of scope, so the test leaves no file behind.
    QTemporaryFile probe(folder + QStringLiteral("/.kravix-write-test-XXXXXX"));
    return probe.open();
}

// Tests the two folders the items lie in, not the pack's root. A missing one is made on the way.
bool canWritePack(const QString &pack) {
    return canWriteIn(pack + QStringLiteral("/dice")) && canWriteIn(pack + QStringLiteral("/wav"));
}

// The dice folder alone decides: a folder with only wav/ does not count as a pack.
bool holdsPack(const QString &folder) {
    return QFileInfo(folder + QStringLiteral("/dice")).isDir();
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
    // The build's folder is the fallback and is returned unchecked; whoever uses it must test that
    // a pack is there.
    return QFileInfo(installed + QStringLiteral("/dice")).isDir() ? installed : build;
}

} // namespace

CurrentPack::Places CurrentPack::placesForThisProcess() {
    // The pack played is at first whatever folder the process was started in.
    return {QDir::currentPath(), samplePackFolder(), ownPackFolder()};
}

CurrentPack::CurrentPack(Places places, QObject *parent)
    : QObject(parent), m_places(std::move(places)) {
}

QString CurrentPack::playingPath(const QString &item) const {
    return m_places.playing + QLatin1Char('/') + item;
}

QString CurrentPack::samplePath(const QString &item) const {
    return m_places.sample + QLatin1Char('/') + item;
}

CurrentPack::ItemState CurrentPack::itemState(const QString &item) const {
    if (!QFileInfo::exists(playingPath(item)))
        return ItemState::Missing;
    return differsFromSample(item) ? ItemState::Own : ItemState::Sample;
}

bool CurrentPack::differsFromSample(const QString &item) const {
    const QFileInfo pack(playingPath(item)), sample(samplePath(item));
    // A difference in existence or size settles it without reading either file; only then are the
    // bytes compared.
    if (pack.exists() != sample.exists() || pack.size() != sample.size())
        return true;
    const RegularFileRead packRead = readRegularFile(pack.filePath(), maxItemBytes(item));
    const RegularFileRead sampleRead = readRegularFile(sample.filePath(), maxItemBytes(item));
    return packRead.failure.isEmpty() != sampleRead.failure.isEmpty() ||
           packRead.bytes != sampleRead.bytes;
}

void CurrentPack::playSomePackIfNone() {
    // The folder already played wins, then the player's own pack, then the sample. With none of
    // them, the place stays as it is.
    if (holdsPack(m_places.playing))
        return;
    if (holdsPack(m_places.own))
        playFrom(m_places.own);
    else if (holdsPack(m_places.sample))
        playFrom(m_places.sample);
}

// The one place the working directory changes: the faces and sounds are read by
// their relative names from the pack played.
void CurrentPack::playFrom(const QString &folder) {
    // Changed before the place is recorded, so that after a failure `playing` still names the
    // folder in use.
    if (!QDir::setCurrent(folder))
        throw PlatformError(QStringLiteral("Cannot play from \"%1\"").arg(native(folder)));
    m_places.playing = folder;
}

// Returns an empty string when the pack played can be written, else the folder play has moved to,
// which the callers pass on.
QString CurrentPack::prepareForEdit() {
    if (canWritePack(m_places.playing))
        return {};
    const QString own = m_places.own;
    if (!canWritePack(own))
        throw PlatformError(
            QStringLiteral("Cannot change the faces and sounds: neither \"%1\" nor \"%2\" can be "
                           "written")
                .arg(native(m_places.playing), native(own)));
    // Every item the pack played from holds; what the player's own pack holds
    // already (from an earlier start elsewhere) is theirs and stays.
    for (const QString &item : allItems()) {
        const QString from = playingPath(item), to = own + QLatin1Char('/') + item;
        if (QFileInfo::exists(from) && !QFileInfo::exists(to))
            writeWholeFile(to, readWholeFile(from, maxItemBytes(item)));
    }
    // Only after the copying: playingPath() must name the old pack until then, and an exception on
    // the way leaves play there. Items copied before it are kept by the next attempt, since they
    // exist.
    playFrom(own);
    changed(allItems());
    return native(own);
}

QString CurrentPack::replace(const QString &item, const QByteArray &bytes) {
    // Only the pack's own names become paths.
    if (!isPackItemName(item))
        throw PlatformError(QStringLiteral("\"%1\" is no file of a pack").arg(item));
    // Must come before the path is built: it may move play to the player's own pack, and the write
    // has to land there.
    const QString moved = prepareForEdit();
    writeWholeFile(playingPath(item), bytes);
    changed({item});
    return moved;
}

QString CurrentPack::restoreSample(const QString &item) {
    // Checked here as well as in replace(), because the sample is read by this name before
    // replace() runs.
    if (!isPackItemName(item))
        throw PlatformError(QStringLiteral("\"%1\" is no file of a pack").arg(item));
    return replace(item, readWholeFile(samplePath(item), maxItemBytes(item)));
}

// An item the pack lacks is left out, but one that is there and cannot be read or has a fault
// stops the whole pack.
PackContents CurrentPack::contents(const PackInfo &info) const {
    PackContents contents;
    contents.info = info;
    for (const QString &item : allItems()) {
        const QString path = playingPath(item);
        if (!QFileInfo::exists(path))
            continue;
        const RegularFileRead read = readRegularFile(path, maxItemBytes(item));
        // Bytes are checked only after a successful read. Either text continues "it" in the
        // message below.
        const QString fault = !read.failure.isEmpty()
                                  ? QStringLiteral("cannot be read (%1)").arg(read.failure)
                                  : itemFault(item, read.bytes);
        if (!fault.isEmpty())
            throw PlatformError(
                QStringLiteral("Cannot put \"%1\" in the pack: it %2").arg(native(path), fault));
        contents.items.insert(item, read.bytes);
    }
    if (contents.items.isEmpty())
        throw PlatformError(QStringLiteral("\"%1\" holds no faces (dice/) and no sounds (wav/)")
                                .arg(native(m_places.playing)));
    contents.previewPng = packPreviewPng(contents.items);
    return contents;
}

std::pair<int, int> CurrentPack::differingItems(const QMap<QString, QByteArray> &items) const {
    int faces = 0, sounds = 0;
    for (auto item = items.cbegin(); item != items.cend(); ++item) {
        const RegularFileRead current =
            readRegularFile(playingPath(item.key()), maxItemBytes(item.key()));
        // A current file that cannot be read counts as differing. One changed face and two changed
        // sounds give {1, 2}.
        if (!current.failure.isEmpty() || current.bytes != item.value())
            ++(isFaceItem(item.key()) ? faces : sounds);
    }
    return {faces, sounds};
}

// Runs `step` on the player's own pack with the process out of that folder:
// Windows renames no folder a process works in, and elsewhere the process
// would follow the folder to its new name. It is back in the folder after.
template <class Step> void CurrentPack::outsideOwnPack(Step step) {
    const QString own = m_places.own;
    const bool inside = samePath(QDir::currentPath(), own);
    if (inside)
        QDir::setCurrent(QFileInfo(own).path());
    // A guard, so that the process returns even when `step` throws. It goes back by path, into
    // whatever folder bears the name after the step.
    const auto back = qScopeGuard([&] {
        if (inside)
            QDir::setCurrent(own);
    });
    step(PackInstall(own));
}

// Runs `step` on the player's own pack, then plays from it.
template <class Step> QString CurrentPack::onOwnPack(Step step) {
    // If the step throws, play does not move and no change is signalled.
    outsideOwnPack(step);
    const bool moved = !samePath(m_places.playing, m_places.own);
    if (moved)
        playFrom(m_places.own);
    changed(allItems());
    return moved ? native(m_places.own) : QString();
}

QString CurrentPack::install(const PackContents &contents) {
    return onOwnPack([&](const PackInstall &install) {
        // The pack played is still the earlier one here, since onOwnPack() moves play only after
        // this step.
        install.install(contents, {m_places.playing, m_places.sample});
    });
}

QString CurrentPack::undoInstall() {
    return onOwnPack([](const PackInstall &install) { install.undo(); });
}

bool CurrentPack::canUndoInstall() const {
    return PackInstall(m_places.own).canUndo();
}

void CurrentPack::recover() {
    // Without onOwnPack(), so play stays where it is and nothing is signalled.
    outsideOwnPack([](const PackInstall &install) { install.recover(); });
}

CurrentPack::Seen CurrentPack::seen(const QString &item) const {
    const QFileInfo file(playingPath(item));
    return file.exists() ? Seen{file.size(), file.lastModified()} : Seen{};
}

// The first call only records the files and reports nothing. Later calls compare size and
// modification time, without reading contents.
void CurrentPack::refresh() {
    const bool first = m_seen.isEmpty();
    QStringList differ;
    for (const QString &item : allItems()) {
        const Seen now = seen(item);
        if (!first && m_seen.value(item) != now)
            differ << item;
        m_seen.insert(item, now);
    }
    // Emitted once everything is recorded, so that a refresh() called from a slot does not report
    // the same change again.
    if (!differ.isEmpty())
        emit itemsChanged(differ);
}

void CurrentPack::changed(const QStringList &items) {
    // Before the first refresh() the record must stay empty: with one item in it, that refresh
    // would no longer count as the first and would report the other files present as changed.
    if (!m_seen.isEmpty())
        for (const QString &item : items)
            m_seen.insert(item, seen(item));
    emit itemsChanged(items);
}
