#pragma once

#include "ZipWriter.h"

#include <QObject>

// What the pack-file module offers (PackZipModule.cpp): libzip, writing and
// unpacking zips. The program loads it on the first pack file written or read,
// so that libzip and what it brings (zlib, bzip2, liblzma, libcrypto) never load
// with the program. Nothing thrown crosses back: a failure comes back as a
// refusal or in `failure`.
class PackZipModule {
public:
    virtual ~PackZipModule() = default;
    virtual ZipWriting zip(const QList<ZipEntry> &entries) = 0;
    virtual ZipEntries unzip(const QByteArray &file, const ZipLimits &limits) = 0;
};
#define PackZipModule_iid "kravix-dice.PackZipModule/1"
Q_DECLARE_INTERFACE(PackZipModule, PackZipModule_iid)
