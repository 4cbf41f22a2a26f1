#pragma once

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// Pack files as the tests make them: with libzip directly, then edited byte
// by byte where libzip will not write what a hostile pack holds.

// The 24 face and 42 sound names of a pack, written out here.
QStringList testFaceNames();
QStringList testSoundNames();

// A small face (a JPEG of one colour) and a short sound (a 16-bit PCM WAV tone).
QByteArray testFace(QColor colour);
QByteArray testSound(int hertz);

// Every item of a pack, each face and sound different with `variant`.
QMap<QString, QByteArray> testItems(int variant);
// Writes `items` into `folder` under their names.
void writeItems(const QString &folder, const QMap<QString, QByteArray> &items);

// The manifest.json of `items`, as a pack of format `format` holds it.
QByteArray testManifest(const QMap<QString, QByteArray> &items, int format = 1);

struct TestZipEntry {
    QByteArray name;
    QByteArray bytes;
    bool deflate = false;
    quint32 unixMode = 0100644; // the high half of the external attributes
};
// The entries of a well-made pack of `items`: mimetype, manifest, items.
QList<TestZipEntry> packEntries(const QMap<QString, QByteArray> &items);
// A zip of `entries` in this order, written by libzip.
QByteArray zipOf(const QList<TestZipEntry> &entries);
// Writes zipOf(entries) to the file `path`.
void writeZip(const QString &path, const QList<TestZipEntry> &entries);

// Byte edits of a zip: the central directory record and the local header of
// the entry `name`, by their offsets in the file (-1 when not found).
struct ZipHeaders {
    qsizetype central = -1;
    qsizetype local = -1;
};
ZipHeaders findHeaders(const QByteArray &zip, const QByteArray &name);
// Writes a little-endian value of `bytes` bytes at `at`.
void poke(QByteArray &zip, qsizetype at, quint32 value, int bytes);
quint32 peek(const QByteArray &zip, qsizetype at, int bytes);
quint32 crc32Of(const QByteArray &bytes);

// A checksum of every file under `folder` and of every path under `root`, to
// see that nothing changed or appeared.
QMap<QString, QByteArray> treeState(const QString &root);
