/*
 * Both open() and play() go through the one loading attempt; play() then forwards to the loaded
 * output or drops the sound.
 */
#include "DeferredSoundOutput.h"

#include "SoundModule.h"

#include <cstdio>

DeferredSoundOutput::DeferredSoundOutput(QStringList moduleFolders)
    : m_folders(std::move(moduleFolders)) {
}

DeferredSoundOutput::~DeferredSoundOutput() = default;

void DeferredSoundOutput::open() {
    if (m_tried)
        return;
    // Set before loading, so that a failed attempt counts too.
    m_tried = true;
    QString error;
    m_output = loadSoundModule(m_folders, &error);
    if (!m_output)
        std::fprintf(stderr, "kravix-dice: no sound: %s\n", qPrintable(error));
}

void DeferredSoundOutput::play(const QString &path, PlayMode mode) {
    open();
    if (m_output)
        m_output->play(path, mode);
}
