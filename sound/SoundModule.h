#pragma once

#include "SoundOutput.h"

#include <QObject>
#include <QStringList>
#include <memory>

// What the sound module offers (SdlSoundModule.cpp): the SDL2_mixer output.
// The program loads it once its window has been painted, so that SDL and the
// forty-odd libraries it brings are neither loaded nor relocated before the
// first sight of the window.
class SoundOutputModule {
public:
    virtual ~SoundOutputModule() = default;
    // Makes the output, which opens the device.
    virtual std::unique_ptr<SoundOutput> openOutput() = 0;
};
#define SoundOutputModule_iid "kravix-dice.SoundOutputModule/1"
Q_DECLARE_INTERFACE(SoundOutputModule, SoundOutputModule_iid)

// The folders the program looks in for its sound module: those of every
// module of the program (Modules.h).
QStringList soundModuleFolders();

// Loads the sound module from the first of `folders` that holds it and makes
// its output. Returns null, with the reason in `error`, when no folder holds a
// module that loads.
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
