#pragma once

#include <QByteArray>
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

// The entries of a pack file that pass the checks on names, kinds and sizes,
// unpacked by libzip. Each entry refused is refused by name, once.
class PackEntries {
public:
    static PackEntries read(const QByteArray &file);

    bool opened() const { return m_opened; } // libzip could read the archive at all
    const QList<PackEntry> &read() const { return m_entries; }
    const QStringList &refusals() const { return m_refusals; }
    const PackEntry *find(const QString &name) const;
    bool holds(const QString &name) const { return m_names.contains(name); } // refused or not

private:
    bool m_opened = false;
    QList<PackEntry> m_entries;
    QStringList m_refusals;
    QSet<QString> m_names;
};
