#pragma once

#include <QStringList>

// The names a pack holds. Its items, by their paths inside the pack: the 24
// faces ("dice/yellow_side_1.jpg" .. "dice/green_side_6.jpg") and the 42
// sounds ("wav/zombie1.wav" .. "wav/keen.wav"), each once; and a pack file's
// three entries of its own (PackFormat.h).
QStringList faceItems();
QStringList soundItems();
QStringList allItems(); // the faces, then the sounds

enum class PackEntryKind { Unexpected, Mimetype, Manifest, Preview, Face, Sound };

PackEntryKind packEntryKind(const QString &name);

// One of the 24 face or 42 sound items.
bool isPackItemName(const QString &name);
bool isFaceItem(const QString &name);

// The most bytes an entry of `kind` may hold (Limits.h): a face's as the
// program reads a face, a sound's as it plays one.
qint64 maxEntryBytes(PackEntryKind kind);
// The same for an item by its name.
qint64 maxItemBytes(const QString &item);
