#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QMap>
#include <QString>

// A pack file, "<name>.kravixdice": a zip whose first entry, "mimetype", is
// stored uncompressed and holds PackMimeType, so that desktops know the file
// by its first bytes (a pack read may hold it anywhere); then "manifest.json" (PackManifest.h),
// "preview.png" (PackPreview.h) and the items under their own names ("dice/red_side_4.jpg",
// "wav/imp1.wav": PackItems.h). What a pack may unpack to is in Limits.h.
inline constexpr char PackMimeType[] = "application/x-kravix-dice-pack";
inline constexpr char PackSuffix[] = ".kravixdice";
inline constexpr int PackFormatVersion = 1; // newer packs are refused as made by a newer version
inline constexpr char MimetypeEntry[] = "mimetype";
inline constexpr char ManifestEntry[] = "manifest.json";
inline constexpr char PreviewEntry[] = "preview.png";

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
