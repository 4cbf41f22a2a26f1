#include "Modules.h"

#include <QCoreApplication>
#include <QDir>

QStringList moduleFolders() {
    const QString own = QCoreApplication::applicationDirPath();
    return {QDir::cleanPath(own + QStringLiteral("/" KRAVIX_MODULE_FOLDER)), own};
}

QFunctionPointer resolveModuleEntry(const QStringList &folders, const QString &name,
                                    const char *entry, QString &error) {
    QStringList reasons;
    for (const QString &folder : folders) {
        // QLibrary adds the platform's suffix (.so, .dll) to the name, and
        // loads the library to resolve the entry point. It is never unloaded.
        QLibrary module(QDir(folder).filePath(name));
        if (const QFunctionPointer found = module.resolve(entry))
            return found;
        reasons << module.errorString();
    }
    error = reasons.isEmpty() ? QStringLiteral("no folder to look for %1 in").arg(name)
                              : reasons.join(QStringLiteral("; "));
    return nullptr;
}
