/*
 * Holds the fixed set of names a pack may contain, and the kind and size limit that go with each.
 * Faces and sounds are derived from the program's own tables, and entryKinds joins them with the
 * format's three entries in one hash, from which packEntryKind and the functions built on it
 * answer. Matching is exact, case included; a name not in the hash is Unexpected and may hold 0
 * bytes.
 */
#include "PackItems.h"

#include "FacePath.h"
#include "Limits.h"
#include "PackFormat.h"
#include "ThrowTable.h"

#include <QHash>

namespace {
const QHash<QString, PackEntryKind> &entryKinds() {
    // Built on the first call and constant afterwards; C++ makes the initialisation of a local
    // static thread-safe.
    static const QHash<QString, PackEntryKind> kinds = [] {
        QHash<QString, PackEntryKind> all{
            {QString::fromLatin1(MimetypeEntry), PackEntryKind::Mimetype},
            {QString::fromLatin1(ManifestEntry), PackEntryKind::Manifest},
            {QString::fromLatin1(PreviewEntry), PackEntryKind::Preview},
        };
        for (const QString &face : faceItems())
            all.insert(face, PackEntryKind::Face);
        for (const QString &sound : soundItems())
            all.insert(sound, PackEntryKind::Sound);
        return all;
    }();
    return kinds;
}
} // namespace

QStringList faceItems() {
    return allFacePaths();
}

QStringList soundItems() {
    QStringList items;
    // A sound met again in a later cue is skipped, so each keeps the place where it first appears
    // in Throws, and those only AboutCue uses come last.
    const auto addCue = [&items](const SoundCue &cue) {
        for (std::string_view name : cueSounds(cue))
            if (!items.contains(soundPath(name)))
                items.append(soundPath(name));
    };
    for (const ThrowRow &row : Throws)
        addCue(row.sound);
    addCue(AboutCue);
    return items;
}

QStringList allItems() {
    static const QStringList items = faceItems() + soundItems();
    return items;
}

PackEntryKind packEntryKind(const QString &name) {
    return entryKinds().value(name, PackEntryKind::Unexpected);
}

bool isPackItemName(const QString &name) {
    const PackEntryKind kind = packEntryKind(name);
    return kind == PackEntryKind::Face || kind == PackEntryKind::Sound;
}

bool isFaceItem(const QString &name) {
    return packEntryKind(name) == PackEntryKind::Face;
}

qint64 maxEntryBytes(PackEntryKind kind) {
    switch (kind) {
    case PackEntryKind::Mimetype:
        // sizeof counts the array's terminating zero, so this is one more than the length of the
        // text.
        return sizeof(PackMimeType);
    case PackEntryKind::Manifest:
        return MaxPackManifestBytes;
    case PackEntryKind::Preview:
        return MaxPackPreviewBytes;
    case PackEntryKind::Face:
        return MaxPictureFileBytes;
    case PackEntryKind::Sound:
        return MaxSoundFileBytes;
    case PackEntryKind::Unexpected:
        break;
    }
    return 0;
}

qint64 maxItemBytes(const QString &item) {
    return maxEntryBytes(packEntryKind(item));
}
