#pragma once

#include <QByteArray>
#include <QString>

// The checks an item of a pack passes before it is installed, with the
// program's own rules. Each returns an empty string, or why the item cannot
// be used, in words that follow the item's name.

// The face decodes through the program's own loader, as a die shows it.
QString faceFault(const QByteArray &jpeg);

// The sound is a RIFF WAVE file of integer PCM (8, 16, 24 or 32 bits) or float
// (32 or 64 bits), one to eight channels, with a format chunk and samples,
// within the program's bound on samples. The sound output itself lives in a
// module loaded after the first painting, so this is checked here, from the
// header, without SDL; SDL's reader takes every file this passes.
QString soundFault(const QByteArray &wav);

// faceFault or soundFault, by the kind of item `name` is ("dice/red_side_4.jpg",
// "wav/imp1.wav").
QString itemFault(const QString &name, const QByteArray &bytes);

// The preview is a PNG of a sensible size that decodes.
QString previewFault(const QByteArray &png);
