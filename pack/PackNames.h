#pragma once

#include <QString>

// The names a pack file may hold: its three own entries and the 66 items.
enum class PackEntryKind { Unexpected, Mimetype, Manifest, Preview, Face, Sound };

PackEntryKind packEntryKind(const QString &name);

// One of the 24 face or 42 sound items ("dice/red_side_4.jpg", "wav/imp1.wav").
bool isPackItemName(const QString &name);

// The most bytes an entry of `kind` may unpack to.
qint64 maxEntryBytes(PackEntryKind kind);
