#pragma once

#include "PackEntries.h"

#include <QByteArray>
#include <QList>
#include <QString>

// An entry of a pack file as written: its name in the zip, its bytes, and
// whether it is deflated or stored.
struct PackFileEntry {
    QByteArray name;
    QByteArray bytes;
    bool deflate = false;
};

// The bytes of a zip of `entries` in their order, or why libzip could not make
// it ("Cannot write the pack: ...").
struct PackFileWriting {
    QByteArray bytes;
    QString failure; // empty: written
};
PackFileWriting zipPackEntries(const QList<PackFileEntry> &entries);

// The pack-file module's entry points (PackFileModule.cpp): the program loads
// the module on the first pack file written or read and calls these by name,
// so that libzip never loads with the program. Nothing thrown crosses into the
// program; a failure comes back as a refusal or in `failure`.
inline constexpr char PackZipEntryPoint[] = "kravix_dice_zip_pack";
using PackZipFunction = void (*)(const QList<PackFileEntry> &entries, PackFileWriting &result);
inline constexpr char PackUnzipEntryPoint[] = "kravix_dice_unzip_pack";
using PackUnzipFunction = void (*)(const QByteArray &file, const PackEntryLimits &limits,
                                   PackEntries &result);
