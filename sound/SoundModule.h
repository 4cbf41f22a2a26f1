#pragma once

#include "SoundOutput.h"

#include <QStringList>
#include <memory>

// The folders the program looks in for its sound module, which holds the
// SDL2_mixer output: the module folder beside the program's own
// (lib/games/kravix-dice next to games on Linux, lib/kravix-dice next to bin
// elsewhere), then the program's own folder. Never the working folder, which
// holds the user's files.
QStringList soundModuleFolders();

// Loads the sound module from the first of `folders` that holds it and makes
// its output, which opens the device. Returns null, with the reason in
// `error`, when no folder holds a module that loads. The module stays loaded
// for the life of the process.
std::unique_ptr<SoundOutput> loadSoundModule(const QStringList &folders, QString &error);

// The program's sound output: the module's, loaded and its device opened on the
// first `open()` or sound, never again. Without a module that loads, it says
// why on stderr once and stays silent.
class DeferredSoundOutput : public SoundOutput {
public:
    explicit DeferredSoundOutput(QStringList moduleFolders) : m_folders(std::move(moduleFolders)) {}

    void open();
    void play(const QString &path, PlayMode mode) override;

private:
    QStringList m_folders;
    bool m_tried = false;
    std::unique_ptr<SoundOutput> m_output;
};
