// The generator's subcommands. Each returns the process exit status and throws
// std::runtime_error when a file cannot be produced.
#pragma once

#include <QList>
#include <QString>

namespace artgen {

int writeCards(const QString &outDir);
// One PNG for each of `sizes` (pixels), and the .ico.
int writeIcon(const QString &outDir, const QList<int> &sizes);
int writeFaces(const QString &outDir);
int writeSounds(const QString &outDir);
int writePackList(const QString &outFile);
int writePhoto(const QString &outFile, int width, int height);
int writeVariant(const QString &kind, const QString &outFile);

} // namespace artgen
