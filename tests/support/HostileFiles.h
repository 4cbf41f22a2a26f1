#pragma once

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QString>

// What is put at a file's place: its bytes, nothing, or something that is no
// regular file.
enum class Placed { Bytes, Missing, Directory, NamedPipe, CharDevice, LinkToZero, Socket };

// Puts a named pipe, a device (/dev/zero's own; without root, a link to it),
// a link to /dev/zero, a socket or a directory at `path`; returns whether it did.
bool placeSpecial(Placed kind, const QString &path);

// A sound file that is no good, or only just.
struct HostileWav {
    QString name;
    Placed placed = Placed::Bytes;
    QByteArray bytes; // when placed as bytes
    bool playable = false;
};
Q_DECLARE_METATYPE(HostileWav)

// The hostile sound files every suite that plays sounds goes through.
QList<HostileWav> hostileWavs();

// Puts `wav` at `path` (relative to the working folder); returns whether it did.
bool placeHostileWav(const HostileWav &wav, const QString &path);
