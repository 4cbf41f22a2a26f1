#pragma once

#include <QByteArray>
#include <QString>

// The pack the program plays from, the sample pack it came with, and every
// write into the pack. A pack is the two folders dice/ and wav/ under one
// folder; the program plays from those under its working directory.
class PackFolder {
public:
    struct Places {
        QString playing; // the folder played from: the working directory
        QString sample;  // the sample pack the program came with (installed, or the build's own)
        QString own;     // the player's own pack: $XDG_DATA_HOME/kravix-dice, %APPDATA%/Kravix Dice
    };
    // The three places for this process, from its working directory, its own
    // location and the desktop's folders.
    static Places placesForThisProcess();

    explicit PackFolder(Places places);

    const Places &places() const { return m_places; }

    // Makes the pack writable before the first edit. When the folder played
    // from can be written (found out by making a file there), nothing happens.
    // Otherwise the player's own pack is made, every item of the current pack
    // is copied into it (items it holds already, from an earlier start, are
    // the player's and stay), and the program plays from it from now on (it
    // becomes the working directory); returns the folder's path then, so that
    // the player can be told once. Otherwise an empty string. Throws
    // PlatformError when neither can be written.
    QString prepareForEdit();

    // Replaces the pack's file `item` ("dice/red_side_4.jpg", "wav/imp1.wav")
    // whole: written beside it, then renamed over it, so that a reader sees the
    // old file or the new one, never a part. Throws PlatformError.
    void replace(const QString &item, const QByteArray &bytes);

    // Puts the sample pack's own file `item` back in the same way.
    void restoreSample(const QString &item);

    // Whether `item` in the pack differs from the sample pack's, byte for byte.
    bool differsFromSample(const QString &item) const;

    // The absolute path of `item` in the pack played from, and in the sample pack.
    QString playingPath(const QString &item) const;
    QString samplePath(const QString &item) const;

private:
    Places m_places;
};
