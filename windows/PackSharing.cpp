/*
 * Leads a pack from questions to a file, and from a file to the preview dialog. Saving asks for
 * the details, then for the file name, and writes nothing when either is cancelled; opening reads
 * the file first and shows a preview only if nothing was refused. Both ask through the packdialogs
 * hooks when these are set and through real dialogs otherwise. Drops reach the same opening
 * function through one filter on the application, which points to the pack to install into.
 */
#include "PackSharing.h"

#include "CurrentPack.h"
#include "Dialogs.h"
#include "HandlerGuard.h"
#include "PackFileReader.h"
#include "PackFileWriter.h"
#include "PackPreviewDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFormLayout>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>

namespace {
const QString FileFilter = QStringLiteral("Kravix dice packs (*.kravixdice)");

// The fields get no parent here: the form layout, set on `dialog`, hands them to it, and they are
// destroyed with it on return. Their texts are therefore copied out first.
std::optional<PackInfo> askInfoInDialog(QWidget *parent) {
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("Save pack"));
    auto *name = new QLineEdit(QStringLiteral("My dice"));
    auto *author = new QLineEdit;
    auto *licence = new QComboBox;
    licence->setEditable(true);
    licence->addItems({QStringLiteral("CC0-1.0"), QStringLiteral("CC-BY-4.0")});
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto *form = new QFormLayout(&dialog);
    form->addRow(QStringLiteral("&Name:"), name);
    form->addRow(QStringLiteral("&Author:"), author);
    form->addRow(QStringLiteral("&Licence:"), licence);
    form->addRow(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return PackInfo{name->text(), author->text(), licence->currentText(), {}};
}

QString askFileInDialog(QWidget *parent, bool save) {
    return save ? QFileDialog::getSaveFileName(parent, QStringLiteral("Save pack"), QString(),
                                               FileFilter)
                : QFileDialog::getOpenFileName(parent, QStringLiteral("Open pack"), QString(),
                                               FileFilter);
}

// Gives the first local file with the pack suffix, in upper or lower case; of several packs
// dropped together, the others are ignored. Empty means that the drop holds no pack file.
QString packFileOf(const QMimeData *data) {
    if (!data || !data->hasUrls())
        return {};
    for (const QUrl &url : data->urls())
        if (url.isLocalFile() &&
            url.toLocalFile().endsWith(QLatin1String(PackSuffix), Qt::CaseInsensitive))
            return url.toLocalFile();
    return {};
}

// Takes the drops of pack files on every window; any other drop goes on to
// the window as before. A window that took no drops takes them from its first
// showing, and ignores all but pack files.
class PackDropFilter : public QObject {
public:
    using QObject::QObject;
    QPointer<CurrentPack> pack; // where a dropped pack is installed

    // Installed on the application, so it also meets objects that are no widgets and lets them
    // pass. True ends the event here; false sends it on to its receiver.
    bool eventFilter(QObject *watched, QEvent *event) override {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (!widget)
            return false;
        switch (event->type()) {
        case QEvent::Show:
            if (widget->isWindow() && !widget->acceptDrops())
                widget->setAcceptDrops(true);
            return false;
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto *drag = static_cast<QDragMoveEvent *>(event);
            if (packFileOf(drag->mimeData()).isEmpty())
                return false;
            drag->acceptProposedAction();
            return true;
        }
        case QEvent::Drop: {
            auto *drop = static_cast<QDropEvent *>(event);
            const QString file = packFileOf(drop->mimeData());
            if (file.isEmpty() || !pack)
                return false;
            drop->acceptProposedAction();
            // Opened from the message loop: the drop ends before the preview shows.
            QMetaObject::invokeMethod(
                widget->window(),
                [pack = pack, window = widget->window(), file] {
                    // The pack is checked again because it may be destroyed between the drop and
                    // this call. The window needs no check: it is the call's context object, and
                    // Qt discards the call if it is destroyed first.
                    if (pack)
                        openPackInteractive(window, *pack, file);
                },
                Qt::QueuedConnection);
            return true;
        }
        default:
            return false;
        }
    }
};
} // namespace

void savePackInteractive(QWidget *parent, CurrentPack &pack) {
    const std::optional<PackInfo> asked =
        packdialogs::askInfo ? packdialogs::askInfo() : askInfoInDialog(parent);
    if (!asked)
        return;
    QString file =
        packdialogs::askFile ? packdialogs::askFile(true) : askFileInDialog(parent, true);
    if (file.isEmpty())
        return;
    // Another ending is kept, not replaced: "mine.zip" gets the suffix after ".zip".
    if (!file.endsWith(QLatin1String(PackSuffix), Qt::CaseInsensitive))
        file += QLatin1String(PackSuffix);
    PackInfo info = *asked;
    info.made = QDateTime::currentDateTimeUtc();
    // The contents are collected inside the guard too, so that a failure there is handled like a
    // failed write.
    guarded([&] { writePackFile(file, pack.contents(info)); });
}

void openPackInteractive(QWidget *parent, CurrentPack &pack, const QString &file) {
    const QString chosen = !file.isEmpty()        ? file
                           : packdialogs::askFile ? packdialogs::askFile(false)
                                                  : askFileInDialog(parent, false);
    if (chosen.isEmpty())
        return;
    const PackReading reading = readPackFile(chosen);
    if (!reading.ok()) {
        // Both values go in with one arg() call: with two, a "%2" within the path would be filled
        // with the refusals.
        dialogs::showErrorBox(
            QStringLiteral("The pack \"%1\" cannot be installed:\n%2")
                .arg(QDir::toNativeSeparators(chosen), reading.refusals.join(QLatin1Char('\n'))));
        return;
    }
    PackPreviewDialog preview(chosen, reading.contents, pack, parent);
    if (packdialogs::runPreview)
        packdialogs::runPreview(preview);
    else
        preview.exec();
}

// The filter is made once and belongs to the application object, which must exist by now. A later
// call only changes the pack.
void acceptPackDrops(CurrentPack &pack) {
    static PackDropFilter *filter = nullptr;
    if (!filter) {
        filter = new PackDropFilter(qApp);
        qApp->installEventFilter(filter);
        // Windows already on the screen may get no further Show event, so they are set here; later
        // ones are set by the filter.
        for (QWidget *window : QApplication::topLevelWidgets())
            window->setAcceptDrops(true);
    }
    filter->pack = &pack;
}
