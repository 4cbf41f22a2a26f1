/*
 * Loads the sound module on first use and passes each sound on to the output it made.
 */
#include "SoundModule.h"

#include "Modules.h"

#include <cstdio>
#include <utility>

QStringList soundModuleFolders() {
    return moduleFolders();
}

std::unique_ptr<SoundOutput> loadSoundModule(const QStringList &folders, QString &error) {
    auto *module =
        loadModule<SoundOutputModule>(folders, QStringLiteral("kravix-dice-sound"), error);
    return module ? module->openOutput() : nullptr;
}

void DeferredSoundOutput::open() {
    // The flag is set before loading, so a failed load is not tried again at the next sound and
    // its message isn't repeated.
    if (std::exchange(m_tried, true))
        return;
    QString error;
    m_output = loadSoundModule(m_folders, error);
    if (!m_output)
        std::fprintf(stderr, "kravix-dice: no sound: %s\n", qPrintable(error));
}

void DeferredSoundOutput::play(const QString &path, PlayMode mode) {
    open();
    if (m_output)
        m_output->play(path, mode);
}
