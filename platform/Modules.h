#pragma once

#include <QObject>
#include <QStringList>

// The program's own modules: libraries it loads on first use, so that it starts
// without them (the sound output with SDL, the sound converter with the audio
// decoders, the pack-file module with libzip). Each is a Qt plugin offering one
// interface, declared with Q_DECLARE_INTERFACE beside the code that uses it;
// the program asks for the interface by its type, and nothing else crosses.
// A build may link a module into the program instead (KRAVIX_LINKED_MODULES):
// it is then found among Qt's static plugins, and no file is looked for.

// The folders the program looks in for its modules: the module folder beside
// the program's own (lib/games/kravix-dice next to games on Linux,
// lib/kravix-dice next to bin elsewhere), then the program's own folder. Never
// the working folder, which holds the player's files.
QStringList moduleFolders();

// The instance of the module `name` (without the platform's suffix) that
// offers the interface `iid`: linked into the program, or loaded from the first
// of `folders` that holds one that loads. Null, with every reason in `error`
// (each file tried, in the loader's words), when there is none. A module once
// loaded stays loaded for the life of the process: what it made lives in it.
QObject *loadModuleInstance(const QStringList &folders, const QString &name, const char *iid,
                            QString &error);

// The same, typed: the module's `Interface`.
template <class Interface>
Interface *loadModule(const QStringList &folders, const QString &name, QString &error) {
    return qobject_cast<Interface *>(
        loadModuleInstance(folders, name, qobject_interface_iid<Interface *>(), error));
}
