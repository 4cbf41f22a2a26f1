#include "SoundModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <cstdio>

QStringList soundModuleFolders() {
    const QString own = QCoreApplication::applicationDirPath();
    return {QDir::cleanPath(own + QStringLiteral("/" KRAVIX_SOUND_MODULE_FOLDER)), own};
}

std::unique_ptr<SoundOutput> loadSoundModule(const QStringList &folders, QString &error) {
    QStringList reasons;
    for (const QString &folder : folders) {
        // QLibrary adds the platform's suffix (.so, .dll) to the name, and
        // loads the library to resolve the entry point (SdlSoundModule.cpp).
        QLibrary module(QDir(folder).filePath(QStringLiteral(KRAVIX_SOUND_MODULE_NAME)));
        using Entry = SoundOutput *(*)();
        // The library is never unloaded: the output's code lives in it.
        if (const auto entry = reinterpret_cast<Entry>(module.resolve("kravix_dice_sound_output")))
            return std::unique_ptr<SoundOutput>(entry());
        reasons << module.errorString();
    }
    error = reasons.isEmpty() ? QStringLiteral("no folder to look for the sound module in")
                              : reasons.join(QStringLiteral("; "));
    return nullptr;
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
