/*
 * Reads a pack file in stages, each run only if the one before gave it something to work on: the
 * file is read up to a size limit, the module unpacks it within packEntryLimits, and readingOf
 * checks the entries against the manifest. Every stage reports through the refusals of a
 * PackReading. A caller gets either the full contents or the reasons with empty contents, not a
 * part of a pack.
 */
#include "PackFileReader.h"

#include "Limits.h"
#include "Modules.h"
#include "PackItemChecks.h"
#include "PackItems.h"
#include "PackManifest.h"
#include "PackZipModule.h"
#include "RegularFile.h"

namespace {
// Whether the entries as read make a pack: the mimetype, a manifest that lists
// exactly the items there are with their checksums, every item usable. The
// mimetype is written first and stored, so that desktops know a pack by its
// first bytes, but a pack is taken wherever it stands: zip tools that sort
// their entries (7-Zip) cannot put it first.
void checkWhole(const ZipEntries &entries, PackReading &reading) {
    // An entry of its own that was refused is refused by name already: what
    // depends on it is not checked again.
    const QString mimetypeName = QString::fromLatin1(MimetypeEntry);
    const QString manifestName = QString::fromLatin1(ManifestEntry);
    const ZipEntry *mimetype = entries.find(mimetypeName);
    // An entry that is held but not found is one that was refused while unpacking. Without this
    // distinction an oversized mimetype would be reported twice, the second time as if it were
    // absent.
    const bool mimetypeRefused = !mimetype && entries.holds(mimetypeName);
    if (!mimetypeRefused && (!mimetype || mimetype->bytes != PackMimeType))
        reading.refusals << QStringLiteral("mimetype: not a pack: it must hold an entry "
                                           "\"mimetype\" that says \"%1\"")
                                .arg(QString::fromLatin1(PackMimeType));
    const ZipEntry *manifestEntry = entries.find(manifestName);
    if (!manifestEntry) {
        // Whether refused or absent, the manifest cannot be used, and without it no item can be
        // checked; only the message differs.
        if (!entries.holds(manifestName))
            reading.refusals << QStringLiteral("manifest.json: missing");
        return;
    }
    QStringList manifestFaults;
    const PackManifest manifest = parseManifest(manifestEntry->bytes, manifestFaults);
    reading.refusals << manifestFaults;
    // A manifest with faults may list too little, and sound items would then be reported as
    // unlisted.
    if (!manifestFaults.isEmpty())
        return;
    reading.contents.info = manifest.info;
    if (const ZipEntry *preview = entries.find(QString::fromLatin1(PreviewEntry))) {
        if (const QString fault = previewFault(preview->bytes); !fault.isEmpty())
            reading.refusals << QStringLiteral("preview.png: %1").arg(fault);
        reading.contents.previewPng = preview->bytes;
    }
    for (const ZipEntry &entry : entries.read()) {
        if (!isPackItemName(entry.name))
            continue;
        // The tests run from cheap to costly and stop at the first fault. An item altered after
        // packing is thus reported for its checksum, and its picture or sound is not examined.
        const QString fault = !manifest.sha256.contains(entry.name)
                                  ? QStringLiteral("not listed in manifest.json")
                              : manifest.sha256.value(entry.name) != sha256Hex(entry.bytes)
                                  ? QStringLiteral("its checksum does not match manifest.json")
                                  : itemFault(entry.name, entry.bytes);
        if (!fault.isEmpty())
            reading.refusals << QStringLiteral("%1: %2").arg(entry.name, fault);
        reading.contents.items.insert(entry.name, entry.bytes);
    }
    // Asking holds() rather than find() keeps an item that was refused while unpacking from also
    // being called missing.
    for (const QString &listed : manifest.sha256.keys())
        if (!entries.holds(listed))
            reading.refusals << QStringLiteral("manifest.json: lists %1, which the pack does not "
                                               "hold")
                                    .arg(listed);
    // Nothing above objects to an empty list when there are no items, yet such a pack would have
    // nothing to install.
    if (manifest.sha256.isEmpty())
        reading.refusals << QStringLiteral("manifest.json: the pack holds no face and no sound");
}
} // namespace

ZipLimits packEntryLimits() {
    // The names and the folders start empty and are filled below; the three numbers between them
    // bound the pack as a whole.
    ZipLimits limits{{}, MaxPackBytes, MaxPackExpansion, MaxPackEntries, {}};
    for (const char *own : {MimetypeEntry, ManifestEntry, PreviewEntry}) {
        const QString name = QString::fromLatin1(own);
        limits.entryBytes.insert(name, maxEntryBytes(packEntryKind(name)));
    }
    for (const QString &item : allItems())
        limits.entryBytes.insert(item, maxItemBytes(item));
    // A zip may hold an entry for a folder itself, its name ending in a slash. These two are kept
    // apart from entryBytes, which gives sizes for files.
    limits.folders = {QStringLiteral("dice/"), QStringLiteral("wav/")};
    return limits;
}

PackReading readingOf(const ZipEntries &entries) {
    PackReading reading;
    reading.refusals = entries.refusals();
    // Entries that were refused do not prevent this check, so their refusals and those found here
    // come out in one list.
    if (entries.examined())
        checkWhole(entries, reading);
    // checkWhole fills the contents as it goes, including items it refuses, so they are emptied
    // here once the verdict is known.
    if (!reading.ok())
        reading.contents = {};
    return reading;
}

PackReading readPackBytes(const QByteArray &bytes) {
    return readPackBytes(bytes, moduleFolders());
}

PackReading readPackBytes(const QByteArray &bytes, const QStringList &folders) {
    // Answered before the module is loaded, so an empty file gets this reason even where the
    // module cannot be loaded.
    if (bytes.isEmpty())
        return {{}, {QStringLiteral("not a pack: the file is empty")}};
    QString error;
    auto *zip = loadModule<PackZipModule>(folders, QStringLiteral("kravix-dice-packfile"), error);
    if (!zip) {
        PackReading reading;
        reading.refusals << QStringLiteral("Cannot read the pack: the pack-file module cannot be "
                                           "loaded (%1)")
                                .arg(error);
        return reading;
    }
    return readingOf(zip->unzip(bytes, packEntryLimits()));
}

PackReading readPackFile(const QString &path) {
    // The limit applies to the packed file; what it may unpack to is bounded separately by
    // packEntryLimits.
    const RegularFileRead file = readRegularFile(path, MaxPackFileBytes);
    if (!file.failure.isEmpty()) {
        PackReading reading;
        reading.refusals
            << QStringLiteral("Cannot open the pack \"%1\": %2").arg(path, file.failure);
        return reading;
    }
    return readPackBytes(file.bytes);
}
