#pragma once

#include <QByteArray>
#include <QString>

// One edit of the pack as the windows make it: the pack made writable first
// (the player's own pack made and played from when the folder played from
// cannot be written, and the player told once, in a plain message box, where
// it now is), then the item replaced whole. Throws PlatformError.
void replacePackItem(const QString &item, const QByteArray &bytes);
void restorePackItem(const QString &item);

// The line that tells the player where their own pack now is.
QString packMovedMessage(const QString &folder);
