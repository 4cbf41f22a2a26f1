#pragma once

#include "PackFormat.h"

// Installs packs into the player's own pack folder as one step. The new pack
// is built beside it ("<pack>.new"), every face and sound in it checked, a
// mark written in it, and only then swapped in by renames:
//   "<pack>.previous" -> "<pack>.discard"   (the pack kept before, if any)
//   "<pack>"          -> "<pack>.previous"  (kept for undo)
//   "<pack>.new"      -> "<pack>"
// then the mark and "<pack>.discard" are removed. A process that stops at any
// point leaves a state recover() finishes: without the mark the new pack is
// removed and the old one stays; with it the renames are carried to the end.
// Either way one whole pack is there.
class PackInstall {
public:
    explicit PackInstall(QString packFolder);

    // Finishes or undoes a swap that was interrupted. Cheap when there is none.
    void recover() const;

    // Replaces the pack's items by those of `contents`; the rest of the pack
    // stays as it was. With no pack yet, it is made from the items of
    // `baseWhenNone` first. Throws PlatformError, the pack unchanged.
    void install(const PackContents &contents, const QString &baseWhenNone) const;

    // Whether a replaced pack is kept, and brings it back (keeping the one it replaces).
    bool canUndo() const;
    void undo() const;

    QString previousFolder() const { return m_pack + QStringLiteral(".previous"); }

private:
    QString staging() const { return m_pack + QStringLiteral(".new"); }
    QString discarded() const { return m_pack + QStringLiteral(".discard"); }
    QString mark() const { return staging() + QStringLiteral("/.kravix-install-ready"); }
    // Makes the new pack in staging(): `from` copied (the whole folder, or only
    // its items), `items` written over it, everything checked, the mark written.
    void build(const QMap<QString, QByteArray> &items, const QString &from, bool wholeFolder) const;
    void swap() const;
    void swapOrRollBack() const;

    QString m_pack;
};
