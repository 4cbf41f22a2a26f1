#pragma once

#include "JpegPicture.h"
#include "WavChunks.h"

#include <QByteArray>
#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>

// A pack file, "<name>.kravixdice": a zip whose first entry, "mimetype", is
// stored uncompressed and holds PackMimeType, so that desktops know the file
// by its first bytes; then "manifest.json", "preview.png" and the items under
// their own names ("dice/red_side_4.jpg", "wav/imp1.wav").
inline constexpr char PackMimeType[] = "application/x-kravix-dice-pack";
inline constexpr char PackSuffix[] = ".kravixdice";
inline constexpr int PackFormatVersion = 1; // newer packs are refused as made by a newer version
inline constexpr char MimetypeEntry[] = "mimetype";
inline constexpr char ManifestEntry[] = "manifest.json";
inline constexpr char PreviewEntry[] = "preview.png";

// What a pack may unpack to, counted in the bytes actually produced.
inline constexpr qint64 MaxPackFaceBytes = MaxPictureFileBytes; // as the program reads a face
inline constexpr qint64 MaxPackSoundBytes = MaxSoundFileBytes;  // as the program plays a sound
inline constexpr qint64 MaxPackManifestBytes = 1LL << 20;
inline constexpr qint64 MaxPackPreviewBytes = 4LL << 20;
inline constexpr qint64 MaxPackBytes = 256LL << 20;                     // every entry together
inline constexpr qint64 MaxPackFileBytes = MaxPackBytes + (16LL << 20); // the file itself
inline constexpr int MaxPackExpansion = 200; // unpacked bytes per packed byte
inline constexpr int MaxPackEntries = 1000;  // past this not even named one by one

// The preview: the 24 faces as the overview shows them, a row per colour
// (yellow, red, blue, green), faces 1 to 6 left to right.
inline constexpr int PreviewFaceSize = 48; // pixels a side

// Who made a pack, and when.
struct PackInfo {
    QString name;
    QString author;
    QString licence; // free text; "CC0-1.0" and "CC-BY-4.0" are offered
    QDateTime made;
};

// A pack as saved or as read: its items by name, each the file's bytes.
struct PackContents {
    PackInfo info;
    QMap<QString, QByteArray> items;
    QByteArray previewPng; // empty when the pack has none
};
