#pragma once

#include "PackFormat.h"

// manifest.json: the format version, who made the pack and when, and the
// SHA-256 of every item it holds.
struct PackManifest {
    int format = PackFormatVersion;
    PackInfo info;
    QMap<QString, QByteArray> sha256; // item name -> lowercase hex digest
};

// The manifest of `contents`, checksums computed from its items.
PackManifest manifestFor(const PackContents &contents);

QByteArray manifestJson(const PackManifest &manifest);

// Reads manifest.json. Every fault found is added to `refusals`, each starting
// with "manifest.json: "; a newer format is refused as "made by a newer version".
PackManifest parseManifest(const QByteArray &json, QStringList &refusals);

// The lowercase hex SHA-256 of `bytes`.
QByteArray sha256Hex(const QByteArray &bytes);
