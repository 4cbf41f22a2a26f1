/*
 * Turns the bytes of a pack file into its contents or a list of reasons for refusing it. The bytes
 * go to the unpacking module together with the limits from packEntryLimits, the module fills a
 * PackEntries, and readingOf judges the result as a whole. Faults are gathered rather than thrown,
 * so one reading can report several. Contents are handed out only when there is no refusal.
 */
#include "PackReading.h"

#include "Modules.h"
#include "PackFileModule.h"
#include "PackItemChecks.h"
#include "PackItems.h"
#include "PackManifest.h"
#include "PackNames.h"
#include "RegularFile.h"

namespace {
// Whether the entries as read make a pack: the mimetype first, a manifest that
// lists exactly the items there are with their checksums, every item usable.
void checkWhole(const PackEntries &entries, PackReading &reading) {
    const PackEntry *mimetype = entries.find(QString::fromLatin1(MimetypeEntry));
    // A wrong mimetype does not end the check, so faults in the manifest and the items are
    // reported along with it.
    if (!mimetype || mimetype->index != 0 || mimetype->compressed ||
        mimetype->bytes != PackMimeType)
        reading.refusals << QStringLiteral("mimetype: not a pack: the first entry must be "
                                           "\"mimetype\", stored, holding \"%1\"")
                                .arg(QString::fromLatin1(PackMimeType));
    const PackEntry *manifestEntry = entries.find(QString::fromLatin1(ManifestEntry));
    if (!manifestEntry) {
        reading.refusals << QStringLiteral("manifest.json: missing");
        return;
    }
    QStringList manifestFaults;
    const PackManifest manifest = parseManifest(manifestEntry->bytes, manifestFaults);
    reading.refusals << manifestFaults;
    // Items compared with a manifest that was not fully understood would be blamed for its faults,
    // so the check stops here.
    if (!manifestFaults.isEmpty())
        return;
    reading.contents.info = manifest.info;
    if (const PackEntry *preview = entries.find(QString::fromLatin1(PreviewEntry))) {
        if (const QString fault = previewFault(preview->bytes); !fault.isEmpty())
            reading.refusals << QStringLiteral("preview.png: %1").arg(fault);
        reading.contents.previewPng = preview->bytes;
    }
    for (const PackEntry &entry : entries.read()) {
        if (!isPackItemName(entry.name))
            continue;
        // The first fault that applies is the one reported: an unlisted item is not compared, and
        // itemFault, which may have to decode a picture, runs only on bytes whose checksum
        // matches.
        const QString fault = !manifest.sha256.contains(entry.name)
                                  ? QStringLiteral("not listed in manifest.json")
                              : manifest.sha256.value(entry.name) != sha256Hex(entry.bytes)
                                  ? QStringLiteral("its checksum does not match manifest.json")
                                  : itemFault(entry.name, entry.bytes);
        if (!fault.isEmpty())
            reading.refusals << QStringLiteral("%1: %2").arg(entry.name, fault);
        // Refused items are inserted too; readingOf empties the contents afterwards if anything
        // was refused.
        reading.contents.items.insert(entry.name, entry.bytes);
    }
    // The loop above finds items that are held but not listed, this one those listed but not held.
    // Passing both means the two sets are equal.
    for (const QString &listed : manifest.sha256.keys())
        if (!entries.holds(listed))
            reading.refusals << QStringLiteral("manifest.json: lists %1, which the pack does not "
                                               "hold")
                                    .arg(listed);
    // A pack with no items and an empty list would pass both loops, so it needs a refusal of its
    // own.
    if (manifest.sha256.isEmpty())
        reading.refusals << QStringLiteral("manifest.json: the pack holds no face and no sound");
}
} // namespace

PackEntryLimits packEntryLimits() {
    // The empty first member is the table of names, filled below. Its limits come from
    // packEntryKind, so a name and its limit cannot disagree with the later checks.
    PackEntryLimits limits{{}, MaxPackBytes, MaxPackExpansion, MaxPackEntries};
    for (const char *own : {MimetypeEntry, ManifestEntry, PreviewEntry}) {
        const QString name = QString::fromLatin1(own);
        limits.entryBytes.insert(name, maxEntryBytes(packEntryKind(name)));
    }
    for (const QString &item : faceItems() + soundItems())
        limits.entryBytes.insert(item, maxEntryBytes(packEntryKind(item)));
    return limits;
}

PackReading readingOf(const PackEntries &entries) {
    PackReading reading;
    reading.refusals = entries.refusals();
    // An archive that opened is checked further even when some entries were refused, so that the
    // remaining faults are listed as well.
    if (reading.refusals.isEmpty() || entries.opened())
        checkWhole(entries, reading);
    if (!reading.ok())
        reading.contents = {};
    return reading;
}

PackReading readPackBytes(const QByteArray &bytes) {
    return readPackBytes(bytes, moduleFolders());
}

PackReading readPackBytes(const QByteArray &bytes, const QStringList &folders) {
    // libzip lives in a module, loaded on the first pack file written or read
    // and kept: the program starts without it.
    QString error;
    // The cast checks nothing: PackUnzipFunction and the signature of the module's function have
    // to change together.
    const auto unzip = reinterpret_cast<PackUnzipFunction>(resolveModuleEntry(
        folders, QStringLiteral(KRAVIX_PACKFILE_MODULE_NAME), PackUnzipEntryPoint, error));
    if (!unzip) {
        PackReading reading;
        reading.refusals << QStringLiteral("Cannot read the pack: the pack-file module cannot be "
                                           "loaded (%1)")
                                .arg(error);
        return reading;
    }
    PackEntries entries;
    unzip(bytes, packEntryLimits(), entries);
    return readingOf(entries);
}

PackReading readPackFile(const QString &path) {
    const RegularFileRead file = readRegularFile(path, MaxPackFileBytes);
    if (!file.failure.isEmpty()) {
        PackReading reading;
        reading.refusals
            << QStringLiteral("Cannot open the pack \"%1\": %2").arg(path, file.failure);
        return reading;
    }
    return readPackBytes(file.bytes);
}
