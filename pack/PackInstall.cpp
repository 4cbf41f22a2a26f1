/*
 * Replaces a pack folder by way of a second one: build() fills and checks staging, then writes the
 * mark, and swap() turns staging into the pack with folder renames, keeping the old pack as the
 * previous one. install() and undo() both run build() and then swapOrRollBack(), and differ in
 * what staging is filled from. The folders on disk are the record of progress, so recover(), which
 * build() calls first, can carry on or clear up after a stopped process.
 */
#include "PackInstall.h"

#include "Limits.h"
#include "PackItemChecks.h"
#include "PackItems.h"
#include "PlatformError.h"
#include "RegularFile.h"
#include "WholeFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace {
void stepDone(const char *step) {
    if (PackInstall::stepHook)
        PackInstall::stepHook(step);
}

QString native(const QString &path) {
    return QDir::toNativeSeparators(path);
}

void rename(const QString &from, const QString &to) {
    if (!QDir().rename(from, to))
        throw PlatformError(
            QStringLiteral("Cannot rename \"%1\" to \"%2\"").arg(native(from), native(to)));
}

// Copies every regular file under `from` to the same place under `to`, links not followed.
void copyFolder(const QString &from, const QString &to) {
    QDirIterator files(from, QDir::Files | QDir::Hidden | QDir::NoSymLinks,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        writeWholeFile(to + QLatin1Char('/') + QDir(from).relativeFilePath(path),
                       readWholeFile(path, MaxPackBytes));
    }
}
} // namespace

PackInstall::PackInstall(QString packFolder) : m_pack(QDir::cleanPath(packFolder)) {
}

void PackInstall::recover() const {
    // The mark is written only after the checks, so with it swap() carries on from where it
    // stopped: after "kept", no pack is in place and staging's rename is the next step. Without it
    // staging may be half filled and is thrown away.
    if (QFileInfo::exists(mark()))
        swap();
    else if (QFileInfo::exists(staging()))
        QDir(staging()).removeRecursively();
    // swap() removes this after its last rename, so a stop between the two leaves it in the pack.
    QFile::remove(m_pack + QStringLiteral("/.kravix-install-ready"));
    if (QFileInfo::exists(discarded()))
        QDir(discarded()).removeRecursively();
}

void PackInstall::build(const QMap<QString, QByteArray> &items, const QString &wholeFolder,
                        const QStringList &bases) const {
    recover();
    try {
        if (!QDir().mkpath(staging()))
            throw PlatformError(QStringLiteral("Cannot make \"%1\"").arg(native(staging())));
        if (!wholeFolder.isEmpty())
            copyFolder(wholeFolder, staging());
        for (const QString &item : allItems()) {
            if (items.contains(item))
                continue;
            // The first base that has the item wins: with bases A and B, an item in both comes
            // from A.
            for (const QString &base : bases) {
                const QString path = base + QLatin1Char('/') + item;
                if (!QFileInfo::exists(path))
                    continue;
                writeWholeFile(staging() + QLatin1Char('/') + item,
                               readWholeFile(path, maxItemBytes(item)));
                break;
            }
        }
        // Only the pack's own names become paths.
        for (auto item = items.cbegin(); item != items.cend(); ++item) {
            if (!isPackItemName(item.key()))
                throw PlatformError(QStringLiteral("\"%1\" is no file of a pack").arg(item.key()));
            writeWholeFile(staging() + QLatin1Char('/') + item.key(), item.value());
        }
        // Every face and sound of the new pack, as written.
        for (const QString &item : allItems()) {
            // Copied items are checked too, so a faulty one that `items` does not replace stops
            // the build; a missing one is passed over.
            const QString path = staging() + QLatin1Char('/') + item;
            if (!QFileInfo::exists(path))
                continue;
            const RegularFileRead read = readRegularFile(path, maxItemBytes(item));
            const QString fault =
                !read.failure.isEmpty() ? read.failure : itemFault(item, read.bytes);
            if (!fault.isEmpty())
                throw PlatformError(QStringLiteral("%1: %2").arg(item, fault));
        }
        stepDone("checked");
        writeWholeFile(mark(), QByteArrayLiteral("ready\n"));
    } catch (...) {
        QDir(staging()).removeRecursively();
        throw;
    }
    stepDone("ready");
}

void PackInstall::swap() const {
    if (QFileInfo(m_pack).isDir()) {
        if (QFileInfo::exists(previousFolder())) {
            QDir(discarded()).removeRecursively();
            rename(previousFolder(), discarded());
            stepDone("discarded");
        }
        rename(m_pack, previousFolder());
        stepDone("kept");
    }
    rename(staging(), m_pack);
    stepDone("swapped");
    QFile::remove(m_pack + QStringLiteral("/.kravix-install-ready"));
    QDir(discarded()).removeRecursively();
}

void PackInstall::swapOrRollBack() const {
    try {
        swap();
    } catch (const PlatformError &) {
        // A rename refused (on Windows, a folder another program has open):
        // the old pack goes back in place, and nothing is left to finish later.
        if (!QFileInfo(m_pack).isDir() && QFileInfo(previousFolder()).isDir())
            QDir().rename(previousFolder(), m_pack);
        // With no pack in place, staging stays so that recover() can still finish.
        if (QFileInfo(m_pack).isDir())
            QDir(staging()).removeRecursively();
        // Say A is kept and B in place when staging's rename is refused: A has gone to discarded
        // and B to previous. Once B is back as the pack, A returns here, so that undo still finds
        // it.
        if (!QFileInfo::exists(previousFolder()) && QFileInfo::exists(discarded()))
            QDir().rename(discarded(), previousFolder());
        throw;
    }
}

void PackInstall::install(const PackContents &contents, const QStringList &basesWhenNone) const {
    const bool made = QFileInfo(m_pack).isDir();
    build(contents.items, made ? m_pack : QString(), made ? QStringList() : basesWhenNone);
    swapOrRollBack();
}

bool PackInstall::canUndo() const {
    return QFileInfo(previousFolder()).isDir();
}

// The pack undone is kept in its turn: with A kept and B in place, A comes back and B becomes the
// kept one, so a second undo brings B back.
void PackInstall::undo() const {
    if (!canUndo())
        throw PlatformError(QStringLiteral("There is no installed pack to undo"));
    // The kept pack, copied whole, goes through the same steps as a new one.
    build({}, previousFolder(), {});
    swapOrRollBack();
}
