/*
 * Makes pack contents out of a folder and compares contents with a folder. packFromFolder reads
 * and checks the items first and draws the preview last, from the bytes it has just accepted, so
 * the preview shows what the pack holds even if the files change meanwhile.
 */
#include "PackSave.h"

#include "JpegPicture.h"
#include "PackItemChecks.h"
#include "PackItems.h"
#include "PackNames.h"
#include "PlatformError.h"
#include "RegularFile.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPainter>

QImage packPreview(const QMap<QString, QByteArray> &items) {
    constexpr int Columns = 6;
    const QStringList faces = faceItems();
    // Six columns give 24 faces 4 rows. Row and column follow from the place in faceItems(), so
    // its order fixes the layout.
    QImage preview(PreviewFaceSize * Columns, PreviewFaceSize * int(faces.size() / Columns),
                   QImage::Format_RGB32);
    preview.fill(Qt::lightGray);
    QPainter painter(&preview);
    for (qsizetype i = 0; i < faces.size(); ++i) {
        if (!items.contains(faces[i]))
            continue;
        try {
            const QImage face = JpegPicture::fromData(items.value(faces[i]))
                                    .decode(QSize(PreviewFaceSize, PreviewFaceSize));
            // Face 8, counting from 0, lands in column 8 % 6 = 2 and row 8 / 6 = 1.
            painter.drawImage(int(i % Columns) * PreviewFaceSize,
                              int(i / Columns) * PreviewFaceSize, face);
        } catch (const PlatformError &) {
            // Checked before it gets here; a face that fails stays grey.
        }
    }
    return preview;
}

PackContents packFromFolder(const QString &folder, const PackInfo &info) {
    PackContents contents;
    contents.info = info;
    for (const QString &item : faceItems() + soundItems()) {
        const QString path = folder + QLatin1Char('/') + item;
        // An absent item is left out, while one that exists but cannot be read or used ends the
        // whole call with an exception.
        if (!QFileInfo::exists(path))
            continue;
        const RegularFileRead read = readRegularFile(path, maxEntryBytes(packEntryKind(item)));
        const QString fault = !read.failure.isEmpty()
                                  ? QStringLiteral("cannot be read (%1)").arg(read.failure)
                                  : itemFault(item, read.bytes);
        if (!fault.isEmpty())
            throw PlatformError(QStringLiteral("Cannot put \"%1\" in the pack: it %2")
                                    .arg(QDir::toNativeSeparators(path), fault));
        contents.items.insert(item, read.bytes);
    }
    if (contents.items.isEmpty())
        throw PlatformError(QStringLiteral("\"%1\" holds no faces (dice/) and no sounds (wav/)")
                                .arg(QDir::toNativeSeparators(folder)));
    // The buffer writes straight into contents.previewPng, so contents must outlive it and needs
    // no copy afterwards.
    QBuffer png(&contents.previewPng);
    png.open(QIODevice::WriteOnly);
    packPreview(contents.items).save(&png, "PNG");
    return contents;
}

std::pair<int, int> differingItems(const QMap<QString, QByteArray> &items, const QString &folder) {
    int faces = 0, sounds = 0;
    for (auto item = items.cbegin(); item != items.cend(); ++item) {
        const QString path = folder + QLatin1Char('/') + item.key();
        const RegularFileRead current = readRegularFile(path, MaxPackFaceBytes);
        // A file that is missing or unreadable counts as different, so an empty folder reports
        // every item.
        if (!current.failure.isEmpty() || current.bytes != item.value())
            ++(packEntryKind(item.key()) == PackEntryKind::Face ? faces : sounds);
    }
    return {faces, sounds};
}
