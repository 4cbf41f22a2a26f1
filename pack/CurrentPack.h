#pragma once

#include "PackFormat.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <utility>

// The pack being played: the folders dice/ and wav/ under the working
// directory, from which the dice read their faces and the cues their sounds by
// relative name. One object, made once at start, owns it, and it alone changes
// the working directory. It knows the three places a pack lies, makes the
// player's own pack at the first change when the folder played from cannot be
// written, installs pack files into the player's own pack and undoes that, and
// announces with one signal which items changed, for every window to follow.
// An item is named by its path in the pack ("dice/red_side_4.jpg", "wav/imp1.wav").
class CurrentPack : public QObject {
    Q_OBJECT
public:
    struct Places {
        QString playing; // the folder played from: the working directory
        QString sample;  // the sample pack the program came with (installed, or the build's own)
        QString own;     // the player's own pack: $XDG_DATA_HOME/kravix-dice, %APPDATA%/Kravix Dice
    };
    // The three places for this process, from its working directory, its own
    // location and the desktop's folders.
    static Places placesForThisProcess();

    explicit CurrentPack(Places places, QObject *parent = nullptr);

    const Places &places() const { return m_places; }
    // The absolute path of `item` in the pack played from, and in the sample pack.
    QString playingPath(const QString &item) const;
    QString samplePath(const QString &item) const;

    // Where `item` stands against the sample pack's.
    enum class ItemState { Missing, Own, Sample };
    ItemState itemState(const QString &item) const;
    // Whether `item` differs from the sample pack's, byte for byte.
    bool differsFromSample(const QString &item) const;

    // A pack file double-clicked starts the program in any folder (Windows
    // passes no working folder): unless the folder played from holds a pack,
    // the program plays from the player's own pack, or else the sample pack.
    void playSomePackIfNone();

    // Edits. Each makes the pack writable first: when the folder played from
    // cannot be written (found out by making a file there), the player's own
    // pack is made, every item of the pack played is copied into it (items it
    // holds already, from an earlier start, are the player's and stay), and the
    // program plays from it from now on. Each returns that folder then, for
    // the player to be told once, else an empty string. Throws PlatformError
    // when neither can be written.
    QString prepareForEdit();
    // Replaces `item` whole: written beside it, then renamed over it, so that a
    // reader sees the old file or the new one, never a part.
    QString replace(const QString &item, const QByteArray &bytes);
    // Puts the sample pack's own file back in the same way.
    QString restoreSample(const QString &item);

    // Pack files. The pack played, as a pack file's contents with `info` and a
    // preview; items it does not hold are left out. Throws PlatformError naming
    // the file when an item cannot be read or fails the program's own checks,
    // or when the folder holds no item at all.
    PackContents contents(const PackInfo &info) const;
    // How many of `items` differ from the pack played, byte for byte: faces, then sounds.
    std::pair<int, int> differingItems(const QMap<QString, QByteArray> &items) const;
    // Installs `contents` into the player's own pack as one step (PackInstall.h)
    // and plays from it from then on. With no own pack yet, it is made first:
    // the items `contents` lacks come from the pack played, and those that pack
    // lacks from the sample pack, so that the own pack is whole. Returns the own
    // pack's folder when the program moved there, else an empty string. Throws
    // PlatformError, the pack unchanged.
    QString install(const PackContents &contents);
    // Brings back the pack the last install replaced, in the same way.
    QString undoInstall();
    bool canUndoInstall() const;
    // Finishes or undoes an install that a stopped process left half done.
    void recover();

    // Looks at the items on disk again, for changes made outside the program
    // (a file manager, another copy of the program), and announces those that
    // changed since the last look. The first look only takes note.
    void refresh();

signals:
    // Items of the pack played changed: replaced, restored, installed, or the
    // program now plays from another folder.
    void itemsChanged(const QStringList &items);

private:
    void playFrom(const QString &folder);
    template <class Step> void outsideOwnPack(Step step);
    template <class Step> QString onOwnPack(Step step);
    void changed(const QStringList &items);

    Places m_places;
    struct Seen {
        qint64 size = -1;
        QDateTime modified;
        bool operator==(const Seen &) const = default;
    };
    Seen seen(const QString &item) const;
    QHash<QString, Seen> m_seen; // each item as last looked at; empty before the first look
};
