/*
 * Sorts the entry names of a pack file into kinds through one table, and gives each kind its size
 * limit. Names must match exactly, including case, so "dice/Red_side_4.jpg" is Unexpected and may
 * unpack to 0 bytes.
 */
#include "PackNames.h"

#include "PackFormat.h"
#include "PackItems.h"

#include <QHash>

namespace {
const QHash<QString, PackEntryKind> &entryKinds() {
    // Built on the first call and kept; the language makes this initialisation run once even when
    // threads race for it.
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

PackEntryKind packEntryKind(const QString &name) {
    return entryKinds().value(name, PackEntryKind::Unexpected);
}

bool isPackItemName(const QString &name) {
    const PackEntryKind kind = packEntryKind(name);
    return kind == PackEntryKind::Face || kind == PackEntryKind::Sound;
}

qint64 maxEntryBytes(PackEntryKind kind) {
    // There is no default label, so that a compiler can warn when a new kind is added without a
    // limit.
    switch (kind) {
    case PackEntryKind::Mimetype:
        return sizeof(PackMimeType);
    case PackEntryKind::Manifest:
        return MaxPackManifestBytes;
    case PackEntryKind::Preview:
        return MaxPackPreviewBytes;
    case PackEntryKind::Face:
        return MaxPackFaceBytes;
    case PackEntryKind::Sound:
        return MaxPackSoundBytes;
    case PackEntryKind::Unexpected:
        break;
    }
    return 0;
}
