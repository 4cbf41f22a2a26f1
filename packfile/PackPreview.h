#pragma once

#include <QByteArray>
#include <QImage>
#include <QMap>
#include <QString>

// The preview of a pack, "preview.png": its faces as the overview shows them, a
// row per colour (yellow, red, blue, green), faces 1 to 6 left to right.
inline constexpr int PreviewFaceSize = 48; // pixels a side

// The preview of `items`; a face the pack does not hold is left grey.
QImage packPreview(const QMap<QString, QByteArray> &items);
// The same as a PNG file's bytes.
QByteArray packPreviewPng(const QMap<QString, QByteArray> &items);
