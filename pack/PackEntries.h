#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>

// One entry of a pack file as unpacked.
struct PackEntry {
    QString name;
    qint64 index = 0;        // its place in the archive
    bool compressed = false; // deflated rather than stored
    QByteArray bytes;
};

// What the entries of a pack file may be and unpack to. The program fills it
// in (packEntryLimits(), PackReading.h): the unpacking knows zips, not packs.
struct PackEntryLimits {
    QHash<QString, qint64> entryBytes; // every name a pack may hold, and the most it unpacks to
    qint64 packBytes = 0;              // every entry together
    int expansion = 0;                 // unpacked bytes per packed byte
    int entries = 0;                   // past this not even named one by one
};

// The entries of a pack file that pass the checks on names, kinds and sizes,
// unpacked by libzip. Each entry refused is refused by name, once.
class PackEntries {
public:
    // Unpacks with libzip: in the pack-file module (PackFileModule.h), in the
    // fuzzer, and in the tests that link the unpacking itself.
    static PackEntries read(const QByteArray &file, const PackEntryLimits &limits);
    // None read, and `reason` the one refusal.
    static PackEntries refused(const QString &reason) {
        PackEntries entries;
        entries.m_refusals << reason;
        return entries;
    }

    bool opened() const { return m_opened; } // libzip could read the archive at all
    const QList<PackEntry> &read() const { return m_entries; }
    const QStringList &refusals() const { return m_refusals; }
    const PackEntry *find(const QString &name) const {
        for (const PackEntry &entry : m_entries)
            if (entry.name == name)
                return &entry;
        return nullptr;
    }
    bool holds(const QString &name) const { return m_names.contains(name); } // refused or not

private:
    bool m_opened = false;
    QList<PackEntry> m_entries;
    QStringList m_refusals;
    QSet<QString> m_names;
};
