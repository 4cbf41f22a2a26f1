#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>

// One entry of a zip: as unpacked, or to be written (ZipWriter.h).
struct ZipEntry {
    QString name;
    qint64 index = 0;        // its place in the archive, as unpacked
    bool compressed = false; // deflated rather than stored
    QByteArray bytes;
};

// What the entries of a zip may be and unpack to. The pack-file reader fills
// it in (packEntryLimits(), PackFileReader.h): the unpacking knows zips, not packs.
struct ZipLimits {
    QHash<QString, qint64> entryBytes; // every name a pack may hold, and the most it unpacks to
    qint64 packBytes = 0;              // every entry together
    int expansion = 0;                 // unpacked bytes per packed byte
    int entries = 0;                   // past this not even named one by one
    QSet<QString> folders; // folder entries, as zip tools write them ("dice/"): empty, skipped
};

// The entries of a zip that pass the checks on names, kinds and sizes, unpacked
// by libzip: only expected names, each once whatever its case; links, folders,
// encrypted entries and unknown compression refused; the bytes each entry
// actually unpacks to counted and bounded; overlapping entries refused. Each
// entry refused is refused by name, once.
class ZipEntries {
public:
    // Unpacks with libzip: in the pack-file module (PackZipModule.h), in the
    // fuzzer, and in the tests that link the unpacking itself.
    static ZipEntries read(const QByteArray &file, const ZipLimits &limits);
    // None read, and `reason` the one refusal.
    static ZipEntries refused(const QString &reason) {
        ZipEntries entries;
        entries.m_refusals << reason;
        return entries;
    }

    // Every entry was looked at, and taken or refused by name: the archive
    // could be read, and it holds no more entries than a pack may.
    bool examined() const { return m_examined; }
    const QList<ZipEntry> &read() const { return m_entries; }
    const QStringList &refusals() const { return m_refusals; }
    const ZipEntry *find(const QString &name) const {
        for (const ZipEntry &entry : m_entries)
            if (entry.name == name)
                return &entry;
        return nullptr;
    }
    bool holds(const QString &name) const { return m_names.contains(name); } // refused or not

private:
    bool m_examined = false;
    QList<ZipEntry> m_entries;
    QStringList m_refusals;
    QSet<QString> m_names;
};
