/*
 * Works out what an item of the pack is and how it stands against the sample, and makes the dialog
 * and buttons used to edit it. isFaceItem() steers the dialog's filter and starting folder, while
 * itemState() feeds itemStateText() with the state to word.
 */
#include "PackItemParts.h"

#include "Dialogs.h"
#include "PackFolder.h"
#include "PackNames.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QPushButton>
#include <QStandardPaths>

namespace {

// The file dialog's filters: every picture format this Qt reads, or the
// recordings the sound import decodes.
QString fileFilter(const QString &item) {
    // Anything but a face gets the recordings filter.
    if (!isFaceItem(item))
        return QStringLiteral("Recordings (*.wav *.flac *.ogg *.oga *.opus *.mp3);;All files (*)");
    QStringList patterns;
    // The list comes from the image plugins present at run time, so the patterns follow what can
    // be read here.
    for (const QByteArray &format : QImageReader::supportedImageFormats())
        patterns.append(QStringLiteral("*.") + QString::fromLatin1(format));
    return QStringLiteral("Pictures (%1);;All files (*)").arg(patterns.join(QLatin1Char(' ')));
}

// Where the file dialog starts: the player's pictures or music, else their home.
QString startFolder(const QString &item) {
    const QString folder = QStandardPaths::writableLocation(
        isFaceItem(item) ? QStandardPaths::PicturesLocation : QStandardPaths::MusicLocation);
    // Falls back to the home folder when the pictures or music folder is not on disk.
    return QDir(folder).exists() ? folder : QDir::homePath();
}

} // namespace

bool isFaceItem(const QString &item) {
    return packEntryKind(item) == PackEntryKind::Face;
}

QString choosePackItemFile(QWidget *parent, const QString &item, const QString &caption) {
    return dialogs::chooseFileToOpen(parent, caption, fileFilter(item), startFolder(item));
}

QPushButton *itemButton(const QString &caption, const QString &accessibleName,
                        const QString &description, QWidget *parent) {
    auto *button = new QPushButton(caption, parent);
    button->setAccessibleName(accessibleName);
    button->setAccessibleDescription(description);
    // Set explicitly because a push button within a QDialog is auto-default by itself.
    button->setAutoDefault(false);
    return button;
}

ItemState itemState(const QString &item, const PackFolder &pack) {
    // Existence is tested first, so a file that is gone is reported as missing and never compared
    // with the sample.
    if (!QFileInfo::exists(pack.playingPath(item)))
        return ItemState::Missing;
    return pack.differsFromSample(item) ? ItemState::Own : ItemState::Sample;
}

QString itemStateText(ItemState state) {
    switch (state) {
    case ItemState::Missing:
        return QStringLiteral("Missing");
    case ItemState::Own:
        return QStringLiteral("Your own");
    // Shares the return after the switch, which also covers a value outside the listed ones.
    case ItemState::Sample:
        break;
    }
    return QStringLiteral("Sample");
}
