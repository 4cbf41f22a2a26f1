#include "SoundModule.h"

#include "Modules.h"

#include <cstdio>
#include <utility>

QStringList soundModuleFolders() {
    return moduleFolders();
}

std::unique_ptr<SoundOutput> loadSoundModule(const QStringList &folders, QString &error) {
    using Entry = SoundOutput *(*)(); // SdlSoundModule.cpp
    const auto entry = reinterpret_cast<Entry>(resolveModuleEntry(
        folders, QStringLiteral(KRAVIX_SOUND_MODULE_NAME), "kravix_dice_sound_output", error));
    return entry ? std::unique_ptr<SoundOutput>(entry()) : nullptr;
}

void DeferredSoundOutput::open() {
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
