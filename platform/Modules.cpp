#include "Modules.h"

#include <QCoreApplication>
#include <QDir>
#include <QPluginLoader>

QStringList moduleFolders() {
    const QString own = QCoreApplication::applicationDirPath();
    return {QDir::cleanPath(own + QStringLiteral("/" KRAVIX_MODULE_FOLDER)), own};
}

QObject *loadModuleInstance(const QStringList &folders, const QString &name, const char *iid,
                            QString &error) {
    for (QObject *linked : QPluginLoader::staticInstances())
        if (linked->qt_metacast(iid))
            return linked;
    QStringList reasons;
    for (const QString &folder : folders) {
        // The loader adds the platform's suffix (.so, .dll) to the name. It
        // reads the module's metadata before it loads the library, and never
        // unloads it.
        const QString file = QDir(folder).filePath(name);
        QPluginLoader module(file);
        QObject *instance = module.instance();
        if (instance && instance->qt_metacast(iid))
            return instance;
        reasons << (instance ? QStringLiteral("%1: offers no %2").arg(file, QLatin1String(iid))
                             : QStringLiteral("%1: %2").arg(file, module.errorString()));
    }
    error = reasons.isEmpty() ? QStringLiteral("no folder to look for %1 in").arg(name)
                              : reasons.join(QStringLiteral("; "));
    return nullptr;
}
