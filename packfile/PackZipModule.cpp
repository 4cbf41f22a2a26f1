/*
 * Offers zip writing and unpacking as a Qt plugin, passing the calls on to zipEntries and
 * ZipEntries::read. Running out of memory is caught in both and returned as a failure or refusal.
 */
#include "PackZipModule.h"

#include <new>

// The pack-file module: libzip behind the program's interface.
class LibzipModule : public QObject, public PackZipModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PackZipModule_iid)
    Q_INTERFACES(PackZipModule)

public:
    ZipWriting zip(const QList<ZipEntry> &entries) override {
        try {
            return zipEntries(entries);
        } catch (const std::bad_alloc &) {
            // The bytes stay empty, and packFileBytes turns the failure text into a PlatformError
            // on its own side of the module.
            return {{}, QStringLiteral("Cannot write the pack: there is not enough memory")};
        }
    }

    ZipEntries unzip(const QByteArray &file, const ZipLimits &limits) override {
        try {
            return ZipEntries::read(file, limits);
        } catch (const std::bad_alloc &) {
            return ZipEntries::refused(
                QStringLiteral("not a pack: there is not enough memory to unpack it"));
        }
    }
};

#include "PackZipModule.moc"
