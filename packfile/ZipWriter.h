#pragma once

#include "ZipEntries.h"

// The bytes of a zip of `entries` in their order (each entry's name, bytes,
// and whether it is deflated or stored), or why libzip could not make it
// ("Cannot write the pack: ...").
struct ZipWriting {
    QByteArray bytes;
    QString failure; // empty: written
};
ZipWriting zipEntries(const QList<ZipEntry> &entries);
