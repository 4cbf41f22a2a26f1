// The generator's subcommands. Each returns the process exit status and throws
// std::runtime_error when a file cannot be produced.
#pragma once

#include <QString>

namespace artgen {

int writeCards(const QString &outDir);
int writeIcon(const QString &outDir);
int writeFaces(const QString &outDir);
int writeSounds(const QString &outDir);
int writePhoto(const QString &outFile, int width, int height);
int writeVariant(const QString &kind, const QString &outFile);

} // namespace artgen
