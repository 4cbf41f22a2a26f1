#pragma once

#include "SoundOutput.h"

#include <QStringList>
#include <memory>

// The folders the program looks in for its sound module, which holds the
// SDL2_mixer output: those of every module of the program (Modules.h).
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
