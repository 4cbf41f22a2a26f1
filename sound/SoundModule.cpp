#include "SoundModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace {
using Entry = SoundOutput *(*)();
} // namespace

QStringList soundModuleFolders() {
    const QString own = QCoreApplication::applicationDirPath();
    return {QDir::cleanPath(own + QLatin1Char('/') + QStringLiteral(KRAVIX_SOUND_MODULE_FOLDER)),
            own};
}

std::unique_ptr<SoundOutput> loadSoundModule(const QStringList &folders, QString *error) {
    QStringList reasons;
    for (const QString &folder : folders) {
        // QLibrary adds the platform's suffix (.so, .dll) to the name.
        const QString path = QDir(folder).filePath(QStringLiteral(KRAVIX_SOUND_MODULE_NAME));
        QLibrary module(path);
        if (!module.load()) {
            reasons << module.errorString();
            continue;
        }
        const auto entry = reinterpret_cast<Entry>(module.resolve(SoundModuleEntry));
        if (!entry) {
            reasons << module.errorString();
            continue;
        }
        // The library is never unloaded: the output's code lives in it.
        return std::unique_ptr<SoundOutput>(entry());
    }
    if (error)
        *error = reasons.isEmpty() ? QStringLiteral("no folder to look for the sound module in")
                                   : reasons.join(QStringLiteral("; "));
    return nullptr;
}
