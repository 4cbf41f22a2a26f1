/*
 * Supplies the file dialog, buttons and wording shared by the windows that edit pack items. The
 * item's path decides the kind of file asked for, and the state or folder passed in decides the
 * text; nothing is kept between calls.
 */
#include "ItemControls.h"

#include "Dialogs.h"
#include "PackItems.h"

#include <QDir>
#include <QImageReader>
#include <QPushButton>
#include <QStandardPaths>

namespace {

// The file dialog's filters: every picture format this Qt reads, or the
// recordings the sound import decodes.
QString fileFilter(const QString &item) {
    // An item that is not a face is treated as a sound.
    if (!isFaceItem(item))
        return QStringLiteral("Recordings (*.wav *.flac *.ogg *.oga *.opus *.mp3);;All files (*)");
    // Each format becomes a pattern, as "png" gives "*.png"; joined by spaces they form one
    // filter, and ";;" parts it from the next.
    QStringList patterns;
    for (const QByteArray &format : QImageReader::supportedImageFormats())
        patterns.append(QStringLiteral("*.") + QString::fromLatin1(format));
    return QStringLiteral("Pictures (%1);;All files (*)").arg(patterns.join(QLatin1Char(' ')));
}

// Where the file dialog starts: the player's pictures or music, else their home.
QString startFolder(const QString &item) {
    const QString folder = QStandardPaths::writableLocation(
        isFaceItem(item) ? QStandardPaths::PicturesLocation : QStandardPaths::MusicLocation);
    // The standard folder may be named by the system yet not exist on disk.
    return QDir(folder).exists() ? folder : QDir::homePath();
}

} // namespace

QString choosePackItemFile(QWidget *parent, const QString &item, const QString &caption) {
    return dialogs::chooseFileToOpen(parent, caption, fileFilter(item), startFolder(item));
}

QPushButton *itemButton(const QString &caption, const QString &accessibleName,
                        const QString &description, QWidget *parent) {
    auto *button = new QPushButton(caption, parent);
    button->setAccessibleName(accessibleName);
    button->setAccessibleDescription(description);
    // Inside a QDialog a push button is auto-default unless told otherwise, and Enter would press
    // it.
    button->setAutoDefault(false);
    return button;
}

QString itemStateText(CurrentPack::ItemState state) {
    switch (state) {
    case CurrentPack::ItemState::Missing:
        return QStringLiteral("Missing");
    case CurrentPack::ItemState::Own:
        return QStringLiteral("Your own");
    // Leaves the switch for the final return, so the function returns a text on every path.
    case CurrentPack::ItemState::Sample:
        break;
    }
    return QStringLiteral("Sample");
}

QString packMovedMessage(const QString &folder) {
    return QStringLiteral(
               "Your own faces and sounds are now kept in \"%1\"; the program plays from there.")
        .arg(folder);
}

void tellWhenPackMoved(const QString &folder) {
    // Empty means the pack stayed where it was, so an edit's result can be passed here untested.
    if (!folder.isEmpty())
        dialogs::showPlainMessage(packMovedMessage(folder));
}
