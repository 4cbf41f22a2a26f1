#pragma once

#include <QLibrary>
#include <QStringList>

// The folders the program looks in for its own modules (the sound output, the
// sound converter): the module folder beside the program's own
// (lib/games/kravix-dice next to games on Linux, lib/kravix-dice next to bin
// elsewhere), then the program's own folder. Never the working folder, which
// holds the player's files.
QStringList moduleFolders();

// Loads the module `name` (without the platform's suffix) from the first of
// `folders` that holds one that loads, and returns its entry point `entry`.
// Returns null, with the reason in `error` (what was tried, in the loader's
// words), when none does. A module once loaded stays loaded for the life of
// the process: the code of what it made lives in it.
QFunctionPointer resolveModuleEntry(const QStringList &folders, const QString &name,
                                    const char *entry, QString &error);
