#pragma once

#include "PackFormat.h"
#include "ScopedHook.h"

#include <QStringList>
#include <functional>

// Installs packs into the player's own pack folder as one step. The new pack
// is built beside it ("<pack>.new"), every face and sound in it checked, a
// mark written in it, and only then swapped in by renames:
//   "<pack>.previous" -> "<pack>.discard"   (the pack kept before, if any)
//   "<pack>"          -> "<pack>.previous"  (kept for undo)
//   "<pack>.new"      -> "<pack>"
// then the mark and "<pack>.discard" are removed. A process that stops at any
// point leaves a state recover() finishes: without the mark the new pack is
// removed and the old one stays; with it the renames are carried to the end.
// Either way one whole pack is there. The process must not be working in the
// pack folder meanwhile (CurrentPack steps out of it).
class PackInstall {
public:
    explicit PackInstall(QString packFolder);

    // Finishes or undoes a swap that was interrupted. Cheap when there is none.
    void recover() const;

    // Replaces the pack's items by those of `contents`; the rest of the pack
    // stays as it was. With no pack yet, each item `contents` lacks is taken
    // from the first of `basesWhenNone` that holds it. Throws PlatformError,
    // the pack unchanged.
    void install(const PackContents &contents, const QStringList &basesWhenNone) const;

    // Test seam, set for the life of a ScopedHook: called with the name of each
    // step as it is done ("checked", "ready", "discarded", "kept", "swapped"),
    // so that a test can stop the process there, as a power cut would.
    using StepHook = std::function<void(const char *step)>;
    static inline StepHook stepHook;

    // Whether a replaced pack is kept, and brings it back (keeping the one it replaces).
    bool canUndo() const;
    void undo() const;

    QString previousFolder() const { return m_pack + QStringLiteral(".previous"); }

private:
    QString staging() const { return m_pack + QStringLiteral(".new"); }
    QString discarded() const { return m_pack + QStringLiteral(".discard"); }
    QString mark() const { return staging() + QStringLiteral("/.kravix-install-ready"); }
    // Makes the new pack in staging(): `wholeFolder` copied, or else each item
    // from the first of `bases` that holds it; `items` written over it,
    // everything checked, the mark written.
    void build(const QMap<QString, QByteArray> &items, const QString &wholeFolder,
               const QStringList &bases) const;
    void swap() const;
    void swapOrRollBack() const;

    QString m_pack;
};
