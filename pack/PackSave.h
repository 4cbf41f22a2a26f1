#pragma once

#include "PackFormat.h"

#include <QImage>

// The preview of a pack: its faces as the overview shows them, a row per
// colour (yellow, red, blue, green), faces 1 to 6, PreviewFaceSize pixels
// each; a face the pack does not hold is left grey.
QImage packPreview(const QMap<QString, QByteArray> &items);

// The pack in `folder` (its dice/ and wav/), with `info` and its preview.
// Items the folder does not hold are left out. Throws PlatformError naming the
// file when an item cannot be read or fails the program's own checks, or when
// the folder holds no item at all.
PackContents packFromFolder(const QString &folder, const PackInfo &info);

// How many of `items` differ from the pack in `folder`, byte for byte: faces, then sounds.
std::pair<int, int> differingItems(const QMap<QString, QByteArray> &items, const QString &folder);
